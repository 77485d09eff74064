// Lines the panes must paint whatever they hold, and a document that is emptied
// under a running drag.

#include "FilePaneSupport.h"

#include <QTest>

namespace vel::test {
namespace {

TEST_F(FilePaneTest, ControlCharactersNulBytesInvalidSequencesAndHugeLinesPaint) {
    std::string a = "ctl\x01\x02\x1b\x7f end\n";
    a += std::string("nul\0in\0line\n", 12);
    a += "bad \xff\xfe \xe3\x81 cut\n";
    a += std::string(1 << 20, 'x') + "\n";
    a += "\t\t\t" + std::string(1 << 20, '\t') + "tabs\n";
    a += "last\n";
    std::string b = "other\n" + std::string(1 << 20, 'y') + "\xe3\n";
    ASSERT_TRUE(Open(a, b));
    ASSERT_GE(doc->rowCount, 2);
    for (int hpos : {0, 7, app->settings.HScrollMax}) {
        pane1->HScroll(ScrollAction::Track, hpos);
        pane2->HScroll(ScrollAction::Track, hpos);
        const QImage left = Shot(pane1, "pane-bad-input-left");
        const QImage right = Shot(pane2, "pane-bad-input-right");
        EXPECT_FALSE(left.isNull());
        EXPECT_FALSE(right.isNull());
    }
    // The control characters show as something: the row is not left blank.
    pane1->HScroll(ScrollAction::Track, 0);
    const PaneMetrics m = pane1->Metrics();
    const QImage image = Shot(pane1, "pane-bad-input-left");
    const QColor text = ColorFromRef(app->settings.Text);
    int inked = 0;
    for (int x = m.TextOriginX(); x < m.TextOriginX() + 10 * m.cw; ++x)
        for (int y = m.RowY(0); y < m.RowY(1); ++y)
            inked += image.pixelColor(x, y) == text;
    EXPECT_GT(inked, 10);
}

TEST_F(FilePaneTest, ADocumentEmptiedDuringADragLeavesThePanesUsable) {
    ASSERT_TRUE(Open(Lines(60), Lines(60, 20)));
    const PaneMetrics m = pane1->Metrics();
    QTest::mousePress(pane1->viewport(), Qt::LeftButton, {}, RowPoint(m, 3));
    QTest::mouseMove(pane1->viewport(), QPoint(2, m.height + 100));
    ASSERT_EQ(clock.ActiveTicks(), 1u);
    // The first file becomes a folder: the new comparison cannot read it.
    RemoveTree(dir + "/a.txt");
    MakeFolder(dir + "/a.txt");
    doc->Refresh();
    EXPECT_EQ(doc->rowCount, 0);
    clock.Advance(std::chrono::milliseconds(120));
    QTest::mouseMove(pane1->viewport(), RowPoint(m, 1));
    QTest::mouseRelease(pane1->viewport(), Qt::LeftButton, {}, RowPoint(m, 1));
    EXPECT_EQ(clock.ActiveTicks(), 0u);
    for (int key : {Qt::Key_PageDown, Qt::Key_Return, Qt::Key_Right})
        QTest::keyClick(pane1, Qt::Key(key));
    strip->OnClick(QPoint(3, 40));
    EXPECT_FALSE(Shot(pane1, "pane-emptied").isNull());
    EXPECT_FALSE(strip->grab().isNull());
    Pump(); // the failed comparison closes its window
    EXPECT_TRUE(Documents().empty());
}

TEST_F(FilePaneTest, TheHeaderShowsTheControlCharactersOfAFileName) {
    const struct {
        const char* name;
        const char* shown; // UTF-8
    } cases[] = {
        {"new\nline", "new\u240Aline"},
        {"esc\x1b", "esc\u241B"},
        {"r\xE2\x80\xAEtl", "r\u21FDtl"}, // RIGHT-TO-LEFT OVERRIDE
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.shown);
        const std::string a = dir + "/" + c.name;
        WriteFile(a, "x\n");
        WriteFile(dir + "/b.txt", "y\n");
        ASSERT_TRUE(OpenPaths(a, dir + "/b.txt"));
        const QString name = QString::fromUtf8(c.shown);
        PaneMetrics m = pane1->Metrics();
        const QFontMetrics fm{QFont()};
        // Whole, and shortened in the middle to a width that leaves the file name alone.
        for (int width : {m.width, fm.horizontalAdvance(name) * 3}) {
            m.width = width;
            const QString label = pane1->HeaderLabel(m, fm);
            EXPECT_TRUE(label.endsWith(name)) << label.toStdString();
            EXPECT_FALSE(label.contains(QChar('\n')) || label.contains(QChar(0x1B)) ||
                         label.contains(QChar(0x202E)))
                << label.toStdString();
        }
        // The window's title (the title bar, the Window menu) has no raw control either.
        const QString title = QString::fromStdString(doc->GetTitle());
        EXPECT_FALSE(title.contains(QChar('\n')) || title.contains(QChar(0x1B)) ||
                     title.contains(QChar(0x202E)))
            << title.toStdString();
    }
}

} // namespace
} // namespace vel::test
