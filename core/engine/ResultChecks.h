#pragma once
// Invariants every finished file comparison holds, checked after each run in debug
// builds (VEL_CHECKS) and by the tests on generated pairs.

#include "core/engine/CompareOptions.h"
#include "core/engine/FileComparison.h"

#include <string>

namespace vel {

// An empty string when the result of `doc` (run under `o`, lists still loaded) holds:
// row arrays of equal length; outside filler and ghost rows the left line numbers are
// 1..lineCount1 once each and in order, the same on the right, and lineCount matches
// the list; rows with status 0 on both sides show partners that are equal under `o`.
// In binary analysis the rows' byte offsets run without gap over each side instead.
// Otherwise a description of the first fault.
std::string CheckResultInvariants(FileComparison& doc, const CompareOptions& o);

} // namespace vel
