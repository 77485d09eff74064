#pragma once
// The record comparison by which the folder views sort their rows.

#include "core/folders/DirItem.h"

#include <vector>

namespace vel {

// Columns of the folder views.
enum DirColumn : int {
    kColName = 0,
    kColSize = 1,
    kColType = 2,
    kColCreateTime = 3,
    kColUpdateTime = 4,
    kColAccessTime = 5,
    kColAttributes = 6,
};

// <0, 0 or >0 as a sorts before, with or after b. A folder always sorts before a file,
// whatever the direction; otherwise by the column (names and types ignoring letter
// case, file sizes as 64-bit numbers, times newest first with a century taken from
// the two-digit year, attributes as numbers), negated when not ascending.
int CompareDirItems(const CDirItem& a, const CDirItem& b, int column, bool ascending);

// Sorts row indexes into `records` (stable: equal rows keep their order).
void SortDirRows(std::vector<int>& rows, const std::vector<CDirItem>& records, int column,
                 bool ascending);

} // namespace vel
