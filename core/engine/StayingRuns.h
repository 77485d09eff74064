#pragma once
// Which paired runs stay in place when blocks move: the chain of paired runs that
// stand in the same order in both files and hold the most lines in all. Result
// assembly reports the paired runs outside it as moved, so that one moved block
// shows as moved on its own, however many short runs it jumps over.

#include "core/engine/LineRanges.h"

#include <vector>

namespace vel {

// One flag per run of runs1 (1 when the run is paired and in the chain). Built in
// file-1 order: the best chain ending at a paired run r is r's line count plus the
// best chain ending at a paired run before r in file 1 whose partner comes before r's
// partner in file 2; among equal totals the predecessor that comes first in file 1.
// The chain kept has the largest total; among equal totals the one whose last run
// comes first in file 1. O(runs log runs).
std::vector<char> StayingRuns(const RangeList& runs1, const RangeList& runs2);

} // namespace vel
