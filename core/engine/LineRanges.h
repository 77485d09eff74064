#pragma once
// Runs of consecutive lines of one file (LineRange), the run lists the matcher cuts a
// file into, and the block kinds that result assembly gives them. A run list is a
// vector in file order; partnerRange is an index into the other file's run list.

#include "core/text/LineList.h"

#include <vector>

namespace vel {

enum RangeKind : int {
    kRangePaired = 1,
    kRangeOnly1 = 7,
    kRangeOnly2 = 8,
    kRangeMoved1 = 9,  // moved, at its place in file 1
    kRangeMoved2 = 10, // moved, at its place in file 2
    kRangeConsumed = 99,
};

struct LineRange {
    int first = kNoLine; // first and last line of the run, both kNoLine when empty
    int last = kNoLine;
    int partnerRange = kNoLine;
    int kind = 0;
    int firstLineNo1 = 0; // filled by result assembly only
    int firstLineNo2 = 0;

    bool empty() const { return first == kNoLine; }
    int lineCount() const { return empty() ? 0 : last - first + 1; }
};

using RangeList = std::vector<LineRange>;

// Cuts a list into runs in file order: diagonals of paired lines (kind 1) and
// stretches of unpaired lines (the given kind, 7 for file 1 and 8 for file 2).
RangeList BuildRanges(const LineList& list, int unpairedKind);
RangeList BuildRanges(const ByteList& list, int unpairedKind);
// The same into `runs`, whose memory is kept: the driver cuts the files again after
// every round, into lists of hundreds of thousands of runs where short blocks moved.
void BuildRanges(const LineList& list, int unpairedKind, RangeList& runs);
void BuildRanges(const ByteList& list, int unpairedKind, RangeList& runs);

} // namespace vel
