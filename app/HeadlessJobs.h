#pragma once
// The two kinds of comparison the headless mode runs, behind one interface: the
// worker part (which reports its progress and its end to its context as the windows'
// jobs do) and the report of the finished result.

#include "app/CommandLine.h"
#include "core/jobs/JobContext.h"

#include <memory>
#include <string>
#include <vector>

namespace vel {

class ReportOutput;
struct VelSettings;

class HeadlessComparison {
public:
    virtual ~HeadlessComparison() = default;
    // Runs on the worker thread; reports its end to `job` last.
    virtual JobEnd run(const VelSettings& settings, const JobContext& job) = 0;
    // Writes and commits the report that `cl` asks for of a finished comparison; false
    // when it could not be written (or the width is refused).
    virtual bool writeReport(const CommandLine& cl, const VelSettings& settings,
                             ReportOutput& out) = 0;
    // Why the last writeReport failed when it was not the output (a file changed since
    // it was compared, say); empty otherwise.
    virtual std::string reportProblem() const { return {}; }
    virtual bool foundDifferences() const = 0;
    // What the comparison could not read, one text each ("[1] PATH: REASON"); any of
    // them makes the run end in trouble.
    virtual std::vector<std::string> unreadable() const { return {}; }
    // What the user should know that changes no verdict, one text each.
    virtual std::vector<std::string> notes() const { return {}; }
    // What the two files were read as, in one line ("" for folders and binary analysis).
    virtual std::string readNote(const VelSettings&) const { return {}; }
};

std::unique_ptr<HeadlessComparison> MakeFileComparison(const std::string& path1,
                                                       const std::string& path2);
// With `recursive` every level is compared and reported, each row named by its path
// below the compared folder.
std::unique_ptr<HeadlessComparison> MakeFolderComparison(const std::string& path1,
                                                         const std::string& path2, bool recursive);

} // namespace vel
