// The overview strip in a real window: its columns scaled to the longer file, the
// clicks that scroll the panes (never to the ghost of a moved block), the keys it
// hands to the file pane; and the strip's arithmetic on its own.

#include "FilePaneSupport.h"

#include "gui/views/StripGeometry.h"

#include <QPainter>
#include <QTest>

namespace vel::test {
namespace {

std::string MovedBlockFirst() {
    std::string text;
    for (int i = 1; i <= 5; ++i)
        text += "moved " + std::to_string(i) + "\n";
    for (int i = 1; i <= 60; ++i)
        text += "line " + std::to_string(i) + "\n";
    return text;
}

std::string MovedBlockLast() {
    std::string text;
    for (int i = 1; i <= 60; ++i)
        text += "line " + std::to_string(i) + "\n";
    for (int i = 1; i <= 5; ++i)
        text += "moved " + std::to_string(i) + "\n";
    return text;
}

// The y in the middle of line `index` of a column.
int LineY(const StripColumn& c, int index) {
    return 3 + static_cast<int>((2LL * index + 1) * c.barHeight / (2LL * c.lines));
}

TEST_F(FilePaneTest, AClickOnAMovedBlockScrollsToItsOwnPlaceInThatFile) {
    app->settings.CheckMove = 1;
    ASSERT_TRUE(Open(MovedBlockFirst(), MovedBlockLast()));
    ASSERT_EQ(FindRow(Side::Right, kRowGhost), 0) << "the moved block's ghost stands at the top";
    const int h = strip->height();
    const StripColumn second =
        MakeStripColumn(Side::Right, doc->lineCounts[Side::Right], doc->lineCounts[Side::Left], h);
    strip->OnClick(QPoint(strip->width() - 4, LineY(second, 62)));
    const ResultRow top2 = doc->Rows().rowWithoutText(Side::Right, pane2->TopRow());
    EXPECT_EQ(top2.status, kRowOnly2);
    EXPECT_EQ(top2.lineIndex, 62);
    EXPECT_EQ(pane1->TopRow(), pane2->TopRow());
    const StripColumn first =
        MakeStripColumn(Side::Left, doc->lineCounts[Side::Left], doc->lineCounts[Side::Right], h);
    strip->OnClick(QPoint(3, LineY(first, 2)));
    EXPECT_EQ(pane1->TopRow(), 2);
    SaveShot(strip, "strip-moved-block");
    // Same lines are a block of their own: a click on them scrolls there too.
    strip->OnClick(QPoint(3, LineY(first, 30)));
    EXPECT_EQ(doc->Rows().rowWithoutText(Side::Left, pane1->TopRow()).lineIndex, 30);
}

TEST_F(FilePaneTest, PageDownInTheStripScrollsBothPanesByAPageOfTheFilePane) {
    ASSERT_TRUE(Open(Lines(300), Lines(300, 100)));
    strip->setFocus();
    QTest::keyClick(strip, Qt::Key_PageDown);
    const PaneMetrics m = pane1->Metrics();
    EXPECT_EQ(pane1->TopRow(), VerticalPage(m.height, m.lh));
    EXPECT_EQ(pane2->TopRow(), pane1->TopRow());
    EXPECT_EQ(doc->topRow, pane1->TopRow());
    QTest::keyClick(strip, Qt::Key_Down);
    EXPECT_EQ(pane2->TopRow(), VerticalPage(m.height, m.lh) + 1);
    QTest::keyClick(strip, Qt::Key_PageUp);
    EXPECT_EQ(pane2->TopRow(), 1);
}

TEST_F(FilePaneTest, TenLinesAgainstAThousandScaleToTheLongerFile) {
    ASSERT_TRUE(Open(Lines(10), Lines(1000)));
    const int h = strip->height();
    const int u = h - 8;
    const StripColumn first = MakeStripColumn(Side::Left, 10, 1000, h);
    const StripColumn second = MakeStripColumn(Side::Right, 1000, 10, h);
    EXPECT_EQ(second.barHeight, u);
    EXPECT_EQ(first.barHeight, 10 * u / 1000);
    const QImage image = strip->grab().toImage();
    SaveShot(strip, "strip-10-against-1000");
    const QColor back = ColorFromRef(app->settings.Back);
    EXPECT_NE(image.pixelColor(21, 3 + u - 1), back) << "the second column reaches the bottom";
    EXPECT_EQ(image.pixelColor(21, 3 + u + 1), back);
    EXPECT_NE(image.pixelColor(8, 3), back);
    EXPECT_EQ(image.pixelColor(8, 3 + first.barHeight + 2), back);
    EXPECT_EQ(image.pixelColor(2, 3), ColorFromRef(app->settings.Show)) << "the first marker";
    // Below the first column's bar there is nothing to click.
    strip->OnClick(QPoint(8, 3 + first.barHeight + 20));
    EXPECT_EQ(pane1->TopRow(), 0);
    strip->OnClick(QPoint(22, 3 + u / 2));
    EXPECT_GT(pane1->TopRow(), 400);
}

TEST_F(FilePaneTest, AStripLowerThanNinePixelsShowsOnlyItsBackground) {
    ASSERT_TRUE(Open(Lines(10), Lines(10, 5)));
    QImage image(32, 8, QImage::Format_RGB32);
    QPainter p(&image);
    strip->DrawStrip(p, 32, 8);
    p.end();
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 32; ++x)
            ASSERT_EQ(image.pixelColor(x, y), ColorFromRef(app->settings.Back));
}

TEST(StripGeometryTest, BarsAndMarkersKeepTheirLeastSizes) {
    const StripColumn c = MakeStripColumn(Side::Left, 100000, 100000, 408);
    ASSERT_EQ(c.barHeight, 400);
    ResultBlock one{50000, 50010, 1, 1};
    const StripBar bar = DifferenceBar(c, one);
    EXPECT_EQ(bar.height, 1) << "one line of 100,000 still shows";
    EXPECT_EQ(bar.y, 3 + 49999 * 400 / 100000);
    EXPECT_EQ(bar.x, 5);
    EXPECT_EQ(
        DifferenceBar(MakeStripColumn(Side::Right, 10, 10, 108), ResultBlock{1, 0, 3, 2}).height,
        30);
    // The marker skips rows without a line of its side and is at least 2 pixels.
    std::vector<ResultRow> rows(6);
    for (int i = 0; i < 6; ++i) {
        rows[i].lineIndex = i < 3 ? -1 : 40000 + i;
        rows[i].status = i < 3 ? kRowFiller1 : kRowSame;
    }
    const RowSource source({{rows.data(), rows.data()}}, 6);
    EXPECT_FALSE(VisibleMarker(c, source, 0, 3).valid);
    const StripMarker m = VisibleMarker(c, source, 0, 6);
    ASSERT_TRUE(m.valid);
    EXPECT_EQ(m.bar.height, 2);
    EXPECT_EQ(m.bar.x, 1);
    EXPECT_EQ(m.bar.y, 3 + 40003 * 400 / 100000);
    EXPECT_EQ(StripVisibleRows(408, 16), 23);
}

TEST(StripGeometryTest, BinaryClicksFindTheRowOfTheByteRowUnderThePointer) {
    // A block of 4 rows starting at row 2 whose second row is a ghost.
    std::vector<ResultRow> rows(6);
    const int index[] = {0, 1, 2, -1, 3, 4};
    for (int i = 0; i < 6; ++i) {
        rows[i].lineIndex = index[i];
        rows[i].status = index[i] < 0 ? kRowGhost : kRowOnly1;
    }
    const std::vector<ResultBlock> blocks{{1, 0, 2, 0}, {3, 2, 3, 1}};
    const StripColumn c = MakeStripColumn(Side::Left, 5, 5, 13); // one pixel a line
    const RowSource source({{rows.data(), rows.data()}}, 6);
    EXPECT_EQ(StripClickRow(c, 3 + 3, source, blocks, true), 4);
    EXPECT_EQ(StripClickRow(c, 3 + 3, source, blocks, false), 3);
    EXPECT_EQ(StripClickRow(c, 3 + 9, source, blocks, true), -1) << "below the bar";
    EXPECT_EQ(StripClickRow(MakeStripColumn(Side::Left, 0, 5, 13), 4, source, blocks, true), -1);
}

} // namespace
} // namespace vel::test
