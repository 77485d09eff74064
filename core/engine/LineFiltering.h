#pragma once
// The line filters of a run applied to one loaded file: each line marked ignored,
// reduced to what the part filters leave, or left as it is, and its hash taken from what
// the comparison will see. Runs on the loading thread of its side, once per run.

#include "core/engine/CompareOptions.h"
#include "core/text/LineList.h"

#include <atomic>
#include <cstddef>
#include <string>

namespace vel {

// Lines filtered between two looks at the abort flag.
constexpr int kFilterAbortBlock = 4096;

enum class FilterOutcome { Done, Aborted, TooComplex };

struct FilterResult {
    FilterOutcome outcome = FilterOutcome::Done;
    int line = -1;          // with TooComplex: the line (0-based)
    std::size_t filter = 0; // and the filter that reached the limit there
};

// Precondition: o.filtersLines(). Sets every line's hash (hashReady) as LineHash gives
// it afterwards.
FilterResult FilterLines(LineList& list, const CompareOptions& o, const std::atomic<bool>* abort);

// The message of a run that ends on a filter too complex for a line of a side (1 or 2):
// "Abort Compare : line filter 2 needs too much work on line 17 of [1]."
std::string FilterLimitMessage(const FilterResult& r, int sideNumber);
// The message of a run whose list of filters does not compile.
std::string FilterErrorMessage(const LineFilterError& e);

} // namespace vel
