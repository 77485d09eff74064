#pragma once
// From the block list to the two row-aligned arrays of display rows: filler rows where
// one side has nothing to show, ghost rows for moved blocks, and in binary analysis
// the bytes folded into rows of 16 in hexadecimal and character form.

#include "core/engine/LineRanges.h"
#include "core/engine/ResultRows.h"
#include "core/text/LineList.h"

namespace vel {

// Fills `out` from the blocks. The rows borrow their texts from the two lists (text)
// or the lists' bytes, which binary analysis packs here (one byte each) and formats
// when a row is read; the lists must outlive `out`. Computes the line counts, and in
// binary analysis numbers the rows by their offsets.
void BuildResultRows(const RangeList& blocks, LineList& list1, LineList& list2, bool binary,
                     ResultArrays& out);

// The 65-character row of up to 16 bytes: hexadecimal part padded to 48, a blank,
// then the bytes as characters (0x20..0x7D, else ".") padded to 16; the second form
// writes the 65 characters (no terminator) to `out`.
std::string FormatBinaryRow(const unsigned char* bytes, int count);
void FormatBinaryRowInto(char* out, const unsigned char* bytes, int count);

} // namespace vel
