#pragma once
// The character marks of the changed rows of one result, made when a row is first
// asked for (the rows being painted or printed) and kept, so that a result of millions
// of rows costs nothing until it is shown and a scroll recomputes nothing.

#include "core/engine/CompareOptions.h"
#include "core/engine/ResultRows.h"
#include "core/text/CharDiff.h"

#include <cstddef>
#include <unordered_map>

namespace vel {

// True for a text row whose two sides are a line only in file 1 beside a line only in
// file 2, as the rows pair them: the rows that get marks.
bool RowHasCharMarks(const ResultRow& r1, const ResultRow& r2);

class RowMarkCache {
public:
    // Rows kept at most; past it the cache starts again (a pane shows a few dozen).
    static constexpr std::size_t kMaxRows = 8192;

    // The marks of row `row` (r1 and r2 its two sides) under `o`, or null when the row
    // gets none. A kept entry is used only while the row still holds the same texts,
    // told by their addresses: text rows only (a binary row's text is in its reader's
    // buffer, the same address for every row).
    const CharDiff* Marks(int row, const ResultRow& r1, const ResultRow& r2,
                          const CompareOptions& o);
    void Clear() { rows_.clear(); }

private:
    struct Entry {
        const char* text1;
        const char* text2;
        CharDiff marks;
    };
    std::unordered_map<int, Entry> rows_;
};

} // namespace vel
