#pragma once
// The patch of a folder comparison: every level of both trees, so that applying it
// (patch -p1 or git apply inside a copy of the first folder) turns the first folder's
// files into the second's. A file pair that differs gives its file comparison's patch,
// a file on one side only a whole addition or deletion, a folder on one side only
// every file under it; folders pairs are compared again one level down. An empty
// file that is added or deleted has no lines and gives nothing, as with diff -N.

#include "core/Side.h"
#include "core/jobs/JobContext.h"

#include <string>

namespace vel {

class CDirComparison;
class ReportOutput;
struct VelSettings;

struct FolderPatchRequest {
    const VelSettings* settings = nullptr;
    int context = 3;
    // The two top folders as the headers name them (the paths as given).
    PerSide<std::string> names;
    // The nested comparisons' abort flag and messages; they report no progress.
    JobContext job;
};

// Appends the patch of the compared folders `top` to `out`; sets `changed` when it
// holds a change. Empty on success, else what went wrong.
std::string WriteFolderPatch(const CDirComparison& top, const FolderPatchRequest& request,
                             ReportOutput& out, bool& changed);

} // namespace vel
