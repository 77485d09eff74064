// The changed characters inside changed rows, as the panes paint them: a marked
// character stands on Inline1 / Inline2, the rest of the row on Def1 / Def2.

#include "FilePaneSupport.h"

#include "gui/views/ViewFont.h"

#include <QFontMetricsF>

namespace vel::test {
namespace {

class InlineMarksTest : public FilePaneTest {
protected:
    void SetUp() override {
        FilePaneTest::SetUp();
        VelSettings& s = app->settings;
        s.Font.Name = "DejaVu Sans Mono"; // a face every test machine has
        s.Font.Size = 12;
        s.Inline1 = 0x0080C0;
        s.Inline2 = 0xC08000;
    }
    // The background under character `column` of `line` in row k, read at the top of
    // the row where no glyph reaches; the character's place is measured in the pane's
    // font (its advance need not be a whole number of pixels).
    QColor Cell(const QImage& image, const PaneMetrics& m, const QString& line, int column,
                int k) const {
        const QFontMetricsF fm(GetViewFont(app->settings).font);
        const qreal x0 = fm.horizontalAdvance(line.left(column));
        const qreal x1 = fm.horizontalAdvance(line.left(column + 1));
        return image.pixelColor(m.TextOriginX() + static_cast<int>((x0 + x1) / 2), m.RowY(k) + 1);
    }
};

TEST_F(InlineMarksTest, AChangedNumberIsMarkedAndTheRestOfTheRowIsNot) {
    // Column 8 holds the number that changed, column 0 a character both lines share.
    ASSERT_TRUE(Open("same\nvalue = 30 end\n", "same\nvalue = 45 end\n"));
    const int row = FindRow(Side::Left, kRowOnly1);
    ASSERT_EQ(row, 1);
    ASSERT_EQ(doc->Rows().status(Side::Right, 1), kRowOnly2);
    for (int inlineDiff : {1, 0}) {
        SCOPED_TRACE(inlineDiff ? "marks on" : "marks off");
        app->settings.InlineDiff = inlineDiff;
        const PaneMetrics m = pane1->Metrics();
        const QImage left = Shot(pane1, "inline-marks-left");
        const QImage right = Shot(pane2, "inline-marks-right");
        const QString a = QStringLiteral("value = 30 end"), b = QStringLiteral("value = 45 end");
        EXPECT_EQ(Cell(left, m, a, 0, row), Rgb(0x00FFFF));
        EXPECT_EQ(Cell(right, m, b, 0, row), Rgb(0xFFFF00));
        EXPECT_EQ(Cell(left, m, a, 8, row), Rgb(inlineDiff ? 0x0080C0 : 0x00FFFF));
        EXPECT_EQ(Cell(left, m, a, 9, row), Rgb(inlineDiff ? 0x0080C0 : 0x00FFFF));
        EXPECT_EQ(Cell(right, m, b, 9, row), Rgb(inlineDiff ? 0xC08000 : 0xFFFF00));
        EXPECT_EQ(Cell(left, m, a, 10, row), Rgb(0x00FFFF)) << "the blank after the number";
        EXPECT_EQ(Cell(left, m, a, 8, 0), Rgb(0xFFFFFF)) << "a same row has no marks";
    }
}

TEST_F(InlineMarksTest, TheNumberAreaWidensSoThatNoNumberRunsIntoTheText) {
    std::string text;
    for (int i = 0; i < 100001; ++i)
        text += "x\n";
    ASSERT_TRUE(Open(text, text + "y\n"));
    const PaneMetrics m = pane1->Metrics();
    EXPECT_EQ(m.numWidth, 6) << "line 100,002 has six digits";
    // The number is drawn from x = 3; the text starts after it, measured in the font.
    const QFontMetricsF fm(GetViewFont(app->settings).font);
    EXPECT_LE(3 + fm.horizontalAdvance(QStringLiteral("100002")), m.TextOriginX());
}

} // namespace
} // namespace vel::test
