#pragma once
// The overview strip's geometry as plain arithmetic over the result arrays: the two
// columns scaled so that the longer file fills the usable height, the difference bars,
// the markers of what the panes show, and the row a click leads to.

#include "core/Side.h"
#include "core/engine/RowSource.h"

#include <vector>

namespace vel {

struct StripBar {
    int x = 0, y = 0, width = 0, height = 0;
};

// One side of the strip: its line count n and the bar height b = n x U / N.
struct StripColumn {
    Side side = Side::Left;
    int lines = 0;
    int barHeight = 0;
};

// The columns of a client height; N = the larger line count, U = height - 8.
StripColumn MakeStripColumn(Side side, int lines, int otherLines, int clientHeight);

// The Same bar of a column, a difference bar of a block, the visible marker.
StripBar ColumnBar(const StripColumn& c);
StripBar DifferenceBar(const StripColumn& c, const ResultBlock& block);
// The marker for the rows the panes show (rows top .. top + visible - 1 of the side):
// from the first to the last row there with a line of this side (status 0 or the
// side's own status). `valid` is false when there is none.
struct StripMarker {
    bool valid = false;
    StripBar bar;
};
StripMarker VisibleMarker(const StripColumn& c, const RowSource& rows, int top,
                          int visibleRows);
// Rows the marker covers for the strip's usable height: ceil(U / lh) - 2.
int StripVisibleRows(int clientHeight, int lh);

// The row a click at y leads to in the column's file, or -1: the block (never the
// ghost of a moved block) that holds the line under y, and the row of that line in it.
int StripClickRow(const StripColumn& c, int y, const RowSource& rows,
                  const std::vector<ResultBlock>& blocks, bool binary);

} // namespace vel
