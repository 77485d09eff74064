#pragma once
// The finished result of a file comparison as plain values: two row-aligned arrays of
// display rows and two block arrays. The views, the reports and the printing read
// these and nothing else of the engine.

#include <cstdint>
#include <vector>

namespace vel {

// Row statuses.
enum RowStatus : int {
    kRowSame = 0,
    kRowOnly1 = 1,    // left: only in file 1, or moved at its file-1 place
    kRowOnly2 = 2,    // right: only in file 2, or moved at its file-2 place
    kRowFiller1 = -1, // left filler opposite a right-only row
    kRowFiller2 = -2, // right filler opposite a left-only row
    kRowGhost = -10,  // the partner of a moved block shown at the other file's place
};

struct ResultRow {
    const char* text = nullptr; // borrowed from the line list; null for fillers and absent lines
    std::int32_t length = 0;    // bytes of text
    std::int32_t lineNo = -1;   // text: 1-based line number; binary: offset of the first byte
    std::int32_t lineIndex = -1;
    std::int32_t status = 0;
    std::int32_t breakKind = 0;
    std::int32_t selected = 0;
};

struct ResultBlock {
    std::int32_t startLine = 0;
    std::int32_t firstRow = 0;
    std::int32_t count = 0;
    std::int32_t kind = 0;
};

} // namespace vel
