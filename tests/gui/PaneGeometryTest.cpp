// The file pane's arithmetic on its own: the row under a point, the scroll targets,
// the drag spans, the automatic scroll, the grid, the numbers and the tabbed layout.

#include "gui/views/PaneGeometry.h"
#include "core/text/CodePage.h"
#include "gui/views/TabbedText.h"

#include <gtest/gtest.h>

#include <string>

namespace vel {
namespace {

PaneMetrics Pane(int height = 200) {
    PaneMetrics m;
    m.cw = 8;
    m.lh = 16;
    m.numWidth = 5;
    m.width = 400;
    m.height = height;
    return m;
}

TEST(PaneGeometryTest, TheRowUnderAPoint) {
    const PaneMetrics m = Pane(200); // rows from y 20, 16 high; v = 13
    const struct {
        int y;
        bool clamp;
        int row;
    } cases[] = {
        {20, false, 5},
        {35, false, 5},
        {36, false, 6},
        {19, false, kHitHeader},
        {0, false, kHitHeader},
        {-30, false, kHitNothing},
        {5, true, 5},
        {20 + 14 * 16, false, 19},
        {20 + 15 * 16, false, kHitNothing},
        {20 + 15 * 16, true, m.LastVisibleRow(5)},
        {-500, true, 5},
    };
    for (const auto& c : cases)
        EXPECT_EQ(RowAtY(m, 5, c.y, c.clamp), c.row) << c.y << " clamp " << c.clamp;
    EXPECT_EQ(m.LastVisibleRow(5), 5 + 11) << "(200 - 20 + 15) / 16 rows stand in the pane";
}

TEST(PaneGeometryTest, ScrollTargets) {
    EXPECT_EQ(VerticalTarget(ScrollAction::LineBack, 1, 3, 10, 50, 0), 0);
    EXPECT_EQ(VerticalTarget(ScrollAction::LineForward, 49, 3, 10, 50, 0), 50);
    EXPECT_EQ(VerticalTarget(ScrollAction::PageForward, 5, 1, 10, 50, 0), 15);
    EXPECT_EQ(VerticalTarget(ScrollAction::PageBack, 5, 1, 10, 50, 0), 0);
    EXPECT_EQ(VerticalTarget(ScrollAction::Track, 5, 1, 10, 50, 33), 33);
    EXPECT_EQ(VerticalTarget(ScrollAction::Other, 5, 1, 10, 50, 33), 5);
    EXPECT_EQ(VerticalPage(200, 16), 11);
    EXPECT_EQ(VerticalPage(20, 16), 1);
    EXPECT_EQ(HorizontalTarget(ScrollAction::PageForward, 90, 100, 0), 100);
    EXPECT_EQ(HorizontalTarget(ScrollAction::PageBack, 10, 100, 0), 0);
    EXPECT_EQ(HorizontalTarget(ScrollAction::LineForward, 10, 100, 0), 11);
}

TEST(PaneGeometryTest, DragSpansAndAutomaticScrolling) {
    const struct {
        int anchor, r, count, first, last;
    } spans[] = {{10, 14, 100, 10, 13}, {10, 7, 100, 8, 10}, {0, -1, 100, 0, 0},
                 {3, 3, 100, 0, -1},    {5, 50, 8, 5, 7},    {5, 9, 0, 5, -1}};
    for (const auto& s : spans) {
        const RowSpan span = DragSelection(s.anchor, s.r, s.count);
        EXPECT_EQ(span.first, s.first) << s.anchor << "->" << s.r;
        EXPECT_EQ(span.last, s.last) << s.anchor << "->" << s.r;
    }
    EXPECT_TRUE(DragSelection(5, 9, 0).empty());
    const struct {
        int y, step;
    } steps[] = {{-65, kScrollPageUp},
                 {-64, -3},
                 {-33, -3},
                 {-32, -1},
                 {-1, -1},
                 {0, 0},
                 {100, 0},
                 {101, 1},
                 {132, 1},
                 {133, 3},
                 {164, 3},
                 {165, kScrollPageDown}};
    for (const auto& s : steps)
        EXPECT_EQ(AutoScrollStep(s.y, 0, 100), s.step) << s.y;
}

TEST(PaneGeometryTest, GridLinesFollowTheHorizontalPosition) {
    PaneMetrics m = Pane();
    m.width = 100;
    EXPECT_EQ(GridLineXs(m, 4), (std::vector<int>{80, 112, 144, 176}));
    m.hpos = 3; // 36 pixels
    EXPECT_EQ(GridLineXs(m, 4), (std::vector<int>{76, 108, 140, 172}));
    EXPECT_TRUE(GridLineXs(m, 0).empty());
    EXPECT_EQ(m.TextOriginX(), 49 - 36);
}

TEST(PaneGeometryTest, RowNumbers) {
    EXPECT_EQ(FormatRowNumber(12, 5, false), "00012");
    EXPECT_EQ(FormatRowNumber(12, 1, false), "12");
    EXPECT_EQ(FormatRowNumber(123456, 8, false), "00123456");
    EXPECT_EQ(FormatRowNumber(16, 3, true), "00010");
    EXPECT_EQ(FormatRowNumber(0x7FFFFFF0, 5, true), "7FFFFFF0");
    EXPECT_EQ(FormatRowNumber(static_cast<int>(0x80000010u), 5, true), "80000010")
        << "offsets past 2^31 are shown as unsigned";
    EXPECT_EQ(FormatRowNumber(999990, 6, false), "999990");
}

TEST(PaneGeometryTest, TheNumberAreaWidensToTheLargestNumber) {
    struct Case {
        int lineNumWidth, largest;
        bool binary;
        int digits;
    } const cases[] = {
        {5, 99999, false, 5},   {5, 100000, false, 6},
        {5, 1000000, false, 7}, {8, 1000000, false, 8},
        {0, 1000000, false, 0}, {2, 7, false, 2},
        {5, 0xFFFFF, true, 5},  {5, 0x100000, true, 6},
        {3, 0x10, true, 5},     {5, static_cast<int>(0x80000010u), true, 8},
    };
    for (const Case& c : cases)
        EXPECT_EQ(NumberAreaDigits(c.lineNumWidth, c.largest, c.binary), c.digits)
            << c.lineNumWidth << " " << c.largest << " " << c.binary;
}

// Every byte is one 8-pixel column.
int Columns(std::string_view s) {
    return static_cast<int>(s.size()) * 8;
}

TEST(TabbedTextTest, SegmentsStartAtTheNextTabStopAfterTheirPredecessor) {
    TabbedLayout layout{10, 32, 400};
    const auto pieces = LayoutTabbedText("ab\tc\tdefg\t\th", layout, Utf8CodePage(), Columns);
    ASSERT_EQ(pieces.size(), 4u);
    EXPECT_EQ(pieces[0].x, 10);
    EXPECT_EQ(pieces[1].x, 10 + 32); // "c" at the first stop
    EXPECT_EQ(pieces[2].x, 10 + 64);
    EXPECT_EQ(pieces[3].x, 10 + 160) << "defg ends on a stop: each tab goes a whole stop on";
    EXPECT_EQ(pieces[3].offset, 11u);
}

TEST(TabbedTextTest, OnlyWhatReachesIntoThePaneIsLaidOut) {
    const std::string huge(1 << 20, 'x');
    std::size_t measured = 0;
    const auto count = [&measured](std::string_view s) {
        measured += s.size();
        return Columns(s);
    };
    TabbedLayout layout{50, 32, 432};
    auto pieces = LayoutTabbedText(huge, layout, Utf8CodePage(), count);
    ASSERT_EQ(pieces.size(), 1u);
    EXPECT_LT(measured, 80u) << "a megabyte line costs the pane's width";
    EXPECT_GE(50 + Columns(huge.substr(0, pieces[0].length)), 432);
    // Scrolled far right: the part left of the pane is skipped, not drawn.
    measured = 0;
    layout.originX = -8000;
    pieces = LayoutTabbedText(huge, layout, Utf8CodePage(), count);
    ASSERT_EQ(pieces.size(), 1u);
    EXPECT_GE(pieces[0].x, -16 * 8);
    EXPECT_LE(pieces[0].x, 0);
    EXPECT_LT(measured, 1200u);
    // Characters the font draws without width still end the walk.
    measured = 0;
    layout.originX = 0;
    const std::string nul(1 << 20, '\0');
    LayoutTabbedText(nul, layout, Utf8CodePage(), [&](std::string_view s) {
        measured += s.size();
        return 0;
    });
    EXPECT_LT(measured, 600u);
}

TEST(TabbedTextTest, APieceNeverEndsInsideACharacter) {
    // 20 three-byte characters: a 16-byte step would end inside the sixth.
    std::string text;
    for (int i = 0; i < 20; ++i)
        text += "\xE3\x81\x82";
    std::vector<std::size_t> steps;
    TabbedLayout layout{0, 64, 30};
    const auto pieces = LayoutTabbedText(text, layout, Utf8CodePage(), [&](std::string_view s) {
        steps.push_back(s.size());
        return static_cast<int>(s.size() / 3) * 16;
    });
    ASSERT_EQ(pieces.size(), 1u);
    for (std::size_t n : steps)
        EXPECT_EQ(n % 3, 0u);
    EXPECT_EQ(pieces[0].length % 3, 0u);
    // An invalid sequence and a lone lead byte at the end stay inside the text.
    const std::string bad = "ab\xE3\x81";
    const auto cut = LayoutTabbedText(bad, TabbedLayout{0, 64, 400}, Utf8CodePage(), Columns);
    ASSERT_EQ(cut.size(), 1u);
    EXPECT_EQ(cut[0].offset + cut[0].length, bad.size());
}

} // namespace
} // namespace vel
