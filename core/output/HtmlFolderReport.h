#pragma once
// The HTML page of a finished folder comparison: the rows in the panes' order as one
// table, each side's name, size and time in the state colours of the settings, under
// the header that the file page has (paths, options, counts).

#include <string>

namespace vel {

class ReportOutput;
struct DirCounters;
struct FolderReportInput;
struct VelSettings;

// Writes the page and commits it; under onlyDiff the rows whose two sides are the same
// are left out. `same` is the comparison's verdict.
bool WriteFolderResultsHtml(const FolderReportInput& in, const VelSettings& s, bool onlyDiff,
                            const DirCounters& counters, bool same, ReportOutput& out);
bool SaveFolderResultsHtml(const FolderReportInput& in, const VelSettings& s, bool onlyDiff,
                           const DirCounters& counters, bool same, const std::string& path);

} // namespace vel
