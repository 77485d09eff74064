#pragma once
// One way to read the rows of a result, whatever holds them: the records of text
// analysis or the runs of binary analysis, whose texts are formatted from the files'
// bytes into a buffer of the caller's when a row is read. A small value that borrows
// from the result; any number of threads may read through copies of it at once.

#include "core/engine/ResultRows.h"

namespace vel {

// Room for the text of one binary row, and where the last row read through it was
// found, so that reading rows in order finds each at once.
struct RowText {
    char chars[kBinaryRowChars + 1];
    int run = 0;
};

class RowSource {
public:
    RowSource() = default;
    // `count` row-aligned records per side (text analysis, or rows made by hand).
    RowSource(PerSide<const ResultRow*> records, int count) : records_(records), count_(count) {}
    explicit RowSource(const ResultArrays& result);

    int count() const { return count_; }
    bool binary() const { return binary_ != nullptr; }

    // The status of a row (0 <= row < count()).
    int status(Side side, int row) const;
    int status(Side side, int row, int& hint) const;
    // Row `row` of `side` (0 <= row < count()); a binary row's text is formatted into
    // `text`, which the row borrows until `text` is used again.
    ResultRow row(Side side, int row, RowText& text) const;
    // The same without the text, which stays null for a binary row; `hint` as
    // RowText::run.
    ResultRow rowWithoutText(Side side, int row) const;
    ResultRow rowWithoutText(Side side, int row, int& hint) const;
    // The largest line number or offset a row of either side shows, as an unsigned
    // value (rows without one left out); the first row of `side` showing `lineNo`, or -1.
    std::uint32_t largestNumber() const;
    int findLineNo(Side side, int lineNo) const;

private:
    const BinaryRowRun& runOf(Side side, int row, int& hint) const;
    ResultRow binaryRow(const BinaryRowRun& run, Side side, int row) const;

    PerSide<const ResultRow*> records_{{nullptr, nullptr}};
    const BinaryRows* binary_ = nullptr;
    int count_ = 0;
};

} // namespace vel
