#pragma once
// The worker of a folder comparison. It reports its progress and its end to its
// context and polls the context's abort flag between entries and while a pair is read.
// The windows run it on their worker thread, holding their comparison lock around it;
// the headless mode runs it on a thread of its own.

#include "core/jobs/JobContext.h"

namespace vel {

class CDirComparison;
struct VelSettings;

// The job's message when the memory (or a thread) it needs cannot be had.
extern const char* const kNotEnoughMemoryFoldersText;

// Compares doc.path1 with doc.path2 under the settings (read once, at the start).
// Returns the end it reported: finished, aborted when the abort flag stopped it (the
// rows so far stay in the lists; nothing is counted), or failed when memory or a
// reader thread could not be had (the lists emptied, the message given to the
// context). With `wholeTree` every level of both trees is listed and judged, whatever
// the settings.
JobEnd RunFolderJob(CDirComparison& doc, const VelSettings& settings, const JobContext& job,
                    bool wholeTree = false);

} // namespace vel
