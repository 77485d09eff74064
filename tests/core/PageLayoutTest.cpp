// The arithmetic of the printed pages: margins from millimetres and the printer's
// offsets, rows per page, the folder page's columns and which rows each page holds.

#include "core/output/PageLayout.h"

#include <gtest/gtest.h>

#include <vector>

using namespace vel;

namespace {

MarginSettings Margins(int l, int r, int t, int b) {
    MarginSettings m;
    m.Left = l;
    m.Right = r;
    m.Top = t;
    m.Bottom = b;
    return m;
}

PrintDeviceMetrics Device(int dpi, int offsetX = 0, int offsetY = 0) {
    PrintDeviceMetrics d;
    d.dpiX = d.dpiY = dpi;
    d.offsetX = offsetX;
    d.offsetY = offsetY;
    return d;
}

} // namespace

TEST(PageLayoutTest, MarginsComeFromMillimetresThroughTheOffsets) {
    struct Case {
        MarginSettings mm;
        PrintDeviceMetrics device;
        int left, right, top, bottom;
    } cases[] = {
        // 10 mm at 160 dpi: L' = 9, left = 8 x 1600 / 254 = 50.4 -> 50, right 10 x 1600 / 254
        {Margins(10, 10, 10, 10), Device(160), 50, 62, 62, 50},
        // at 600 dpi the same settings give wider margins: 188.97 rounds to 189
        {Margins(10, 10, 10, 10), Device(600), 189, 236, 236, 188},
        // odd millimetres halve with truncation; left rounds (3 x 6000 / 254 = 70.87)
        {Margins(1, 3, 0, 21), Device(600), 71, 141, 118, 307},
        // an offset of 100 pixels at 600 dpi is 4 mm (4.23 truncated) on that axis
        {Margins(10, 10, 10, 10), Device(600, 100, 0), 94, 141, 236, 188},
        {Margins(10, 10, 10, 10), Device(600, 0, 100), 189, 236, 141, 94},
        // an offset larger than the margin leaves L' = 0: left and bottom 0, right 1 mm
        {Margins(0, 0, 0, 0), Device(600, 1200, 1200), 0, 23, 23, 0},
    };
    for (const Case& c : cases) {
        PageGeometry g = ComputePageGeometry(c.mm, c.device, 1322, 1870, 15, 8);
        EXPECT_EQ(g.left, c.left) << c.mm.Left;
        EXPECT_EQ(g.right, c.right) << c.mm.Right;
        EXPECT_EQ(g.top, c.top) << c.mm.Top;
        EXPECT_EQ(g.bottomMargin, c.bottom) << c.mm.Bottom;
        EXPECT_EQ(g.U, 1322 - c.left - c.right);
        EXPECT_EQ(g.V, 1870 - c.top - c.bottom);
        EXPECT_EQ(g.mid, c.left + g.U / 2);
    }
}

TEST(PageLayoutTest, RowsPerPageAndUsablePages) {
    const MarginSettings none = Margins(0, 0, 0, 0);
    // Margins 0 at 160 dpi: left 19 (rounded), right 31, top 31, bottom 18.
    struct Case {
        int P, Q, lh;
        int J;
        bool usable;
    } cases[] = {
        {1000, 1049, 10, 97, true}, // V = 1000: (1000 + 9) / 10 - 3
        {1000, 1050, 10, 98, true}, // V = 1001 rounds up to 101 lines
        {1000, 89, 10, 1, true},    // V = 40: one row
        {1000, 79, 10, 0, false},   // V = 30: no room for a row
        {1000, 49, 10, -3, false},  // V = 0
        {50, 1049, 10, 97, false},  // U = 0
        {40, 1049, 10, 97, false},  // U < 0
    };
    for (const Case& c : cases) {
        PageGeometry g = ComputePageGeometry(none, Device(160), c.P, c.Q, c.lh, 6);
        EXPECT_EQ(g.J, c.J) << c.P << "x" << c.Q;
        EXPECT_EQ(g.usable(), c.usable) << c.P << "x" << c.Q;
    }
    EXPECT_FALSE(ComputePageGeometry(none, Device(160), 1000, 1050, 0, 0).usable());
}

TEST(PageLayoutTest, FolderColumnsByCharactersPerHalf) {
    const int cw = 8;
    struct Case {
        int chars; // tw / cw
        bool size, time;
        int nameChars;
    } cases[] = {
        {10, false, false, 10}, {32, false, false, 32}, {33, true, false, 17},
        {36, true, false, 20},  {37, false, true, 17},  {52, false, true, 32},
        {53, true, true, 17},   {80, true, true, 44},
    };
    for (const Case& c : cases) {
        // a remainder below one character does not count
        FolderPageColumns cols = ComputeFolderColumns(c.chars * cw + cw - 1, cw);
        EXPECT_EQ(cols.sizeWidth, c.size ? 16 * cw : 0) << c.chars;
        EXPECT_EQ(cols.timeWidth, c.time ? 20 * cw : 0) << c.chars;
        EXPECT_EQ(cols.chars, c.nameChars) << c.chars;
        EXPECT_EQ(cols.nameWidth, c.nameChars * cw) << c.chars;
    }
}

TEST(PageLayoutTest, PagesHoldConsecutiveRows) {
    RowPager pager(10, 4);
    EXPECT_EQ(pager.PageCount(), 3);
    EXPECT_EQ(pager.Rows(1), (std::vector<int>{0, 1, 2, 3}));
    EXPECT_FALSE(pager.IsLastPage(1));
    EXPECT_EQ(pager.Rows(3), (std::vector<int>{8, 9}));
    EXPECT_TRUE(pager.IsLastPage(3));
    EXPECT_EQ(pager.Rows(2), (std::vector<int>{4, 5, 6, 7}));
    EXPECT_TRUE(pager.Rows(4).empty());

    RowPager exact(8, 4);
    EXPECT_EQ(exact.PageCount(), 2);
    RowPager none(0, 4);
    EXPECT_EQ(none.PageCount(), 1);
    EXPECT_TRUE(none.Rows(1).empty());
    EXPECT_TRUE(none.IsLastPage(1));
}

TEST(PageLayoutTest, OnlyDifferingRowsInAnyPageOrder) {
    // rows 1, 2, 5, 6, 7, 11, 12 differ
    const std::vector<bool> differs = {false, true,  true,  false, false, true, true,
                                       true,  false, false, false, true,  true, false};
    auto filter = [&differs](int row) { return differs[static_cast<std::size_t>(row)]; };
    const std::vector<std::vector<int>> expected = {{1, 2, 5}, {6, 7, 11}, {12}};
    RowPager inOrder(14, 3, filter);
    EXPECT_EQ(inOrder.PrintedRows(), 7);
    EXPECT_EQ(inOrder.PageCount(), 3);
    for (int p = 1; p <= 3; ++p)
        EXPECT_EQ(inOrder.Rows(p), expected[p - 1]) << p;
    RowPager jumping(14, 3, filter);
    for (int p : {3, 2, 2, 1, 3})
        EXPECT_EQ(jumping.Rows(p), expected[p - 1]) << p;
    EXPECT_TRUE(jumping.Rows(4).empty());

    RowPager nothing(5, 3, [](int) { return false; });
    EXPECT_EQ(nothing.PrintedRows(), 0);
    EXPECT_EQ(nothing.PageCount(), 1);
    EXPECT_TRUE(nothing.Rows(1).empty());
}
