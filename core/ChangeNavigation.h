#pragma once
// Moving between the blocks of differences of a comparison, files or folders, on the
// rows in the order the panes show them. A block is a run of rows where either side
// differs.

#include <functional>

namespace vel {

// Whether display row r (0 <= r < n) differs on either side.
using RowDiffers = std::function<bool(int row)>;

// Next Change from first visible row t of n rows: the row just above the start of the
// next block after the one that row t + 1 may be in (one row of context), or -1 when
// there is none.
int NextChangeTopRow(const RowDiffers& differs, int t, int n);
// Prev. Change from first visible row t: the row just above the start of the current
// or previous block, row 0 when that block starts at the top, or -1 when nothing moves.
int PrevChangeTopRow(const RowDiffers& differs, int t, int n);

} // namespace vel
