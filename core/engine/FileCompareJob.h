#pragma once
// The file comparison as a job without windows: from the copy of the options to the
// end it reports to its context. The windows run it on a worker thread at idle
// priority, holding their comparison lock around it so that nothing reads the
// document meanwhile; the headless mode runs it on a thread of its own.

#include "core/engine/CompareOptions.h"
#include "core/engine/FileComparison.h"
#include "core/engine/LineRanges.h"
#include "core/jobs/JobContext.h"
#include "core/text/FileLoader.h"

#include <cstdint>
#include <functional>
#include <string>

namespace vel {

struct VelSettings;

// What the job needs of the file system: the loader and the byte identity test. Tests
// put lists made in memory in place of files.
struct CompareJobIo {
    std::function<void(int returnMode)> setLineBreakMode;
    std::function<LoadOutcome(const std::string& path, int mode, bool binary,
                              std::uint64_t& fileSize, int lastLine, LineList& out,
                              const JobContext& job)>
        load;
    std::function<int(const std::string& path1, const std::string& path2, int blockBytes,
                      MessageSink* messages)>
        sameContents;
    // For the memory check of binary analysis, which costs a known number of bytes per
    // input byte: a file's size (0 when unknown) and the bytes the system can still
    // give. Either may be empty: no check then.
    std::function<std::uint64_t(const std::string& path)> fileSize;
    std::function<std::uint64_t()> availableMemory;
};

// What binary analysis holds per byte of the two files at its peak: the byte's record,
// its key in the matcher's hash map and the key's cursor or hash.
std::uint64_t BinaryBytesPerInputByte();

// The job's message when the comparison does not fit in memory.
extern const char* const kNotEnoughMemoryText;

// ReadFileLines and IsSameFileContents on real files.
CompareJobIo FileCompareJobIo();

// Runs one comparison of path1 and path2 into `doc` under `settings`, reporting its
// progress, its messages and its end to `job` and stopping early once its abort flag
// is raised. Returns the end it reported: finished; aborted; failed when a file could
// not be opened or read, or the comparison did not fit in memory (with its message).
// Unless finished, the document holds no result and no lines.
JobEnd RunFileCompareJob(FileComparison& doc, const VelSettings& settings, const std::string& path1,
                         const std::string& path2, const JobContext& job, const CompareJobIo& io);
JobEnd RunFileCompareJob(FileComparison& doc, const VelSettings& settings, const std::string& path1,
                         const std::string& path2, const JobContext& job);

// Frees the texts of the lines before the row range start `lineStart` (unsigned
// comparison of line numbers, 0: none); the lines stay in the list.
void ApplyRowRangeStart(LineList& list, int lineStart);

} // namespace vel
