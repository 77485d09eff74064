#pragma once
// The rows of a folder comparison's tree in the order they are shown and reported: a
// folder's row, then the rows of its level (each level sorted on its own), then the
// next row of the folder's own level. Plain values, for the reports of every kind.

#include "core/Side.h"

#include <functional>
#include <string>
#include <vector>

namespace vel {

class CDirComparison;

enum class DirRowVerdict { Same, Different, OnlyInFirst, OnlyInSecond };

struct DirTreeRow {
    int index = 0; // the row in the comparison's lists
    int depth = 0; // 0 at the top
    bool folder = false;
    DirRowVerdict verdict = DirRowVerdict::Same;
    // Relative to each compared folder, "/" between the names; the side an entry is
    // missing from takes the other side's path.
    PerSide<std::string> paths;
};

// The verdict of row `index` from its two statuses.
DirRowVerdict RowVerdict(const CDirComparison& doc, int index);

// How the rows of one level are sorted: by this column and direction on this side's
// records, folders first (the folder panes' sort).
struct LevelSort {
    int column = 0;
    bool ascending = true;
    Side side = Side::Left;
};

// The rows in tree order, below the folder rows for which `open` says yes (null: every
// listed level).
std::vector<int> TreeOrder(const CDirComparison& doc, const LevelSort& sort,
                           const std::function<bool(int row)>& open = nullptr);

// Every listed row in tree order, each level by name on the first side, as the recursive
// reports list them.
std::vector<DirTreeRow> TreeRows(const CDirComparison& doc);

} // namespace vel
