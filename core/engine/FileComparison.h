#pragma once
// The data of one file comparison and what the views and commands ask of it: the two
// loaded files, the result rows and blocks, the bookmarks, the counts and the texts of
// the status bar and the title, and the moves between changes and bookmarks. The file
// document of the windows owns one of these; the headless mode uses one directly.

#include "core/engine/CompareOptions.h"
#include "core/engine/ResultRows.h"
#include "core/text/LineList.h"

#include <cstdint>
#include <string>
#include <vector>

namespace vel {

class FileComparison {
public:
    FileComparison() = default;
    FileComparison(const FileComparison&) = delete;
    FileComparison& operator=(const FileComparison&) = delete;

    // Drops the result and both loaded files (the rows borrow their texts and bytes).
    void clear();

    int rowCount() const { return result.rowCount(); }
    int lineCount(Side side) const { return result.lineCounts[side]; }

    // " Same File" or " Defferent File", followed by the title suffix.
    std::string statusText() const;

    // The row that becomes the top row for the previous / next change block or
    // bookmark seen from top row `row`, or -1 when nothing moves.
    int prevChange(int row) const;
    int nextChange(int row) const;
    int prevMark(int row) const;
    int nextMark(int row) const;
    // The first row of `side` showing line `lineNo`, or -1.
    int findRowByLineNo(Side side, int lineNo) const;

    bool isChanged(int row) const;

    // What the last run left.
    PerSide<std::string> paths;
    PerSide<LineList> lists;
    ResultArrays result;
    std::vector<std::uint16_t> bookmarks; // one per row, nonzero = bookmarked
    ChangeCounts counts;
    bool binary = false;
    PerSide<std::uint64_t> fileSizes{};
    int columnStart = 0, columnEnd = 0;
    CompareOptions options; // what the last run compared under
    bool noDifference = false;
    int differenceCount = 0;
    std::string titleSuffix;
};

} // namespace vel
