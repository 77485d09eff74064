#pragma once
// The finished result of a file comparison as plain values: the rows of both sides
// (one record a row in text analysis, runs of rows over the files' bytes in binary
// analysis) and two block arrays. The views, the reports and the printing read the
// rows through RowSource (RowSource.h) and nothing else of the engine.

#include "core/Side.h"

#include <cstdint>
#include <string_view>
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

// The status of a row (and the kind of a block) only in the file of `side`.
constexpr int OwnRowStatus(Side side) {
    return side == Side::Left ? kRowOnly1 : kRowOnly2;
}

// 24 bytes: a large comparison holds two of these per row, and the status, the break
// kind and the selection flag each fit in a byte.
struct ResultRow {
    const char* text = nullptr; // borrowed from the line list; null for fillers and absent lines
    std::int32_t length = 0;    // bytes of text
    std::int32_t lineNo = -1;   // text: 1-based line number; binary: offset of the first byte
    std::int32_t lineIndex = -1;
    std::int8_t status = 0;     // a RowStatus
    std::uint8_t breakKind = 0; // 0 none, 1 CR LF, 2 CR, 3 LF
    std::uint8_t selected = 0;

    // The row's bytes; empty for a filler or an absent line.
    std::string_view view() const {
        return text && length > 0 ? std::string_view(text, static_cast<std::size_t>(length))
                                  : std::string_view();
    }
};
static_assert(sizeof(ResultRow) <= 24, "two rows per compared line");

struct ResultBlock {
    std::int32_t startLine = 0;
    std::int32_t firstRow = 0;
    std::int32_t count = 0;
    std::int32_t kind = 0;
};

// Binary analysis shows the bytes 16 a row, as a 65-character text made from them when
// the row is read (FormatBinaryRow): a record and a text per row would cost several
// times the files themselves.
constexpr int kBinaryRowBytes = 16;
constexpr int kBinaryRowChars = 65;

// Consecutive rows of one side of a binary result that one block made: every row but
// the last shows 16 bytes, and row k of the run shows the bytes from firstByte + 16 k
// of file `file`, with lineNo + 16 k and lineIndex + k. A filler run shows nothing.
struct BinaryRowRun {
    std::int32_t firstRow = 0;
    std::int32_t count = 0;
    std::int32_t firstByte = 0;
    std::int32_t lineNo = -1;    // the first row's offset (-1 for fillers)
    std::int32_t lineIndex = -1; // the first row's number among the side's shown rows
    std::int8_t status = 0;      // a RowStatus
    std::int8_t file = 0;        // 0: the first file's bytes, 1: the second's
    std::uint8_t lastBytes = 0;  // bytes of the last row, 1..16 (0 for fillers)
};

// The rows of a binary result: per side the runs in row order, covering every row.
struct BinaryRows {
    PerSide<std::vector<BinaryRowRun>> runs;
    const unsigned char* files[2] = {nullptr, nullptr}; // the packed bytes the runs show
    int rowCount = 0;
    PerSide<std::vector<bool>> selected; // per row once a row of the side was selected
};

// The rows and blocks of one finished comparison, with the line counts.
struct ResultArrays {
    PerSide<std::vector<ResultRow>> rows; // text analysis; equal length: the row count
    BinaryRows binaryRows;                // binary analysis (`rows` stay empty)
    bool binary = false;
    PerSide<std::vector<ResultBlock>> blocks;
    PerSide<int> lineCounts{};

    int rowCount() const {
        return binary ? binaryRows.rowCount : static_cast<int>(rows[Side::Left].size());
    }
    void clear() { *this = ResultArrays(); }
    // The selection flags of the rows (rows out of range are ignored).
    void setSelected(Side side, int row, bool on);
    void clearSelection(Side side);
    bool hasSelection(Side side) const;
};

// How the change blocks of a result begin (the status bar and reports show them).
struct ChangeCounts {
    int changed = 0;  // first row left 1 and right 2
    int deleted = 0;  // first row left 1, right not 2
    int added = 0;    // first row right 2, left not 1
    int sameRuns = 0; // runs of rows with both statuses 0
};

// The number of change blocks (maximal runs of rows with a nonzero status on either
// side); fills `counts`.
int CountChangeBlocks(const ResultArrays& result, ChangeCounts& counts);

} // namespace vel
