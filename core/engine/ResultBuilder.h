#pragma once
// From the block list to the two row-aligned arrays of display rows: filler rows where
// one side has nothing to show, ghost rows for moved blocks, and in binary analysis
// the bytes folded into rows of 16 in hexadecimal and character form.

#include "core/engine/LineRanges.h"
#include "core/engine/ResultRows.h"
#include "core/text/LineList.h"

namespace vel {

// Fills `out` from the blocks. The rows borrow their texts from the two lists (text)
// or from `rowTexts` (binary, where the folded rows are built); both must outlive
// `out`. Computes the line counts, and in binary analysis renumbers the rows.
void BuildResultRows(const RangeList& blocks, LineList& list1, LineList& list2, bool binary,
                     TextArena& rowTexts, ResultArrays& out);

// The 65-character row of up to 16 bytes: hexadecimal part padded to 48, a blank,
// then the bytes as characters (0x20..0x7D, else ".") padded to 16.
std::string FormatBinaryRow(const unsigned char* bytes, int count);

} // namespace vel
