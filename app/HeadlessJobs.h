#pragma once
// The two kinds of comparison the headless mode runs, behind one interface: the
// worker part (which posts its progress and its end as the windows' jobs do) and
// the report of the finished result.

#include "app/CommandLine.h"

#include <memory>
#include <string>

namespace vel {

class ReportOutput;
struct VelSettings;

class HeadlessComparison {
public:
    virtual ~HeadlessComparison() = default;
    // Runs on the worker thread; ends by posting WM_APP_COMPARE_DONE.
    virtual void run(const VelSettings& settings) = 0;
    // Writes and commits the report of a finished comparison; false when it could not
    // be written (or the width is refused).
    virtual bool writeReport(ReportKind kind, const VelSettings& settings, ReportOutput& out) = 0;
    virtual bool foundDifferences() const = 0;
    // Prints on standard error what the comparison could not read; true when there was
    // anything, which makes the run end in trouble.
    virtual bool reportUnreadable() const { return false; }
};

std::unique_ptr<HeadlessComparison> MakeFileComparison(const std::string& path1,
                                                       const std::string& path2);
std::unique_ptr<HeadlessComparison> MakeFolderComparison(const std::string& path1,
                                                         const std::string& path2);

} // namespace vel
