#pragma once
// The worker of a folder comparison. It holds g_csCompare for its whole run, posts
// its progress and its end to g_hwndProgress and polls g_bAbortCompare between
// entries. The windows run it on their worker thread; the headless mode calls it
// directly.

#include "core/settings/CompareState.h"

namespace vel {

class CDirComparison;
struct VelSettings;

// Compares doc.path1 with doc.path2 under the settings (read once, at the start).
// Returns the end code it posted: kCompareFinished, or kCompareAborted when the abort
// flag stopped it (the rows so far stay in the lists; nothing is counted).
CompareEnd RunFolderJob(CDirComparison& doc, const VelSettings& settings);

} // namespace vel
