#pragma once
// Comparing the two sides of a merge again, from memory, with the options in force:
// the comparison job runs as it does on files, its loads taking the sides' lines as
// they stand (their texts stay where they are).

#include "core/engine/FileComparison.h"
#include "core/jobs/JobContext.h"
#include "core/merge/MergeSides.h"

namespace vel {

struct VelSettings;

// Runs the comparison job on the sides of `m` into `doc` under `job`; the document's
// paths stay. Returns the job's end.
JobEnd CompareSidesAgain(FileComparison& doc, const VelSettings& settings, const MergeSides& m,
                         const JobContext& job = JobContext());

// True when the two sides hold the same lines with the same line ends.
bool SidesEqual(const MergeSides& m);

// The row that shows line `lineIndex` of `side`, or the first row
// after it that shows a line of that side; the last row when there is none, -1 when
// there are no rows.
int RowOfLine(const ResultArrays& result, Side side, int lineIndex);

} // namespace vel
