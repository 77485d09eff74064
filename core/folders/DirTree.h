#pragma once
// Where each row of a folder comparison stands in the two trees. The rows of the top
// level come first, in the order the one-level comparison makes them; a sub-folder's
// rows are appended, all at once and in the same order, when its level is listed, so
// the rows of one level are always consecutive and come after their folder's row.

#include "core/Side.h"

#include <cstdint>
#include <string>
#include <vector>

namespace vel {

class CDirComparison;

// What is known below a row.
enum class DirLevel : std::uint8_t {
    None,       // a file, a folder on one side only, "..": nothing below to compare
    NotListed,  // a pair of folders whose level has not been read yet
    Listed,     // its rows are firstChild .. firstChild + childCount - 1
    Unreadable, // either folder could not be read (a problem names it); never the same
    Loop,       // a link back to a folder above it on either side: not entered
};

struct DirTreeLink {
    std::int32_t parent = -1; // the row of the folder this row is in; -1 at the top
    std::int32_t depth = 0;   // 0 at the top
    std::uint32_t firstChild = 0;
    std::uint32_t childCount = 0;
    DirLevel level = DirLevel::None;
};

// The links of the top rows (rows 0 .. doc.left.size() - 1): pairs of folders, ".."
// aside, can be listed.
void LinkTopRows(CDirComparison& doc);

// The path of a row's entry on one side (1, 2) relative to that side's compared
// folder, with "/" separators; a placeholder side takes the other side's names.
std::string RelativeRowPath(const CDirComparison& doc, int row, Side side);
// The full path of a row's entry on one side.
std::string FullRowPath(const CDirComparison& doc, int row, Side side);
// The folder a row's entry is in, on one side.
std::string RowFolderPath(const CDirComparison& doc, int row, Side side);

// Sets the statuses of a row whose entry is on both sides: same (0, 0) or different
// (1, 2).
void SetPairVerdict(CDirComparison& doc, int row, bool same);

// Decides the folder rows from what is listed below them, deepest first: with
// sub-folders judged (CheckNestDir) a listed pair is the same only when every row of
// its level is; an unreadable level is never the same.
void DecideFolderRows(CDirComparison& doc);

// True when the row or a row anywhere listed below it differs.
std::vector<char> RowsHoldingDifferences(const CDirComparison& doc);

} // namespace vel
