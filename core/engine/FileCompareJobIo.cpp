#include "core/engine/FileCompareJob.h"

#include "core/folders/FileIdentity.h"
#include "core/io/Memory.h"

#include <sys/stat.h>

namespace vel {

CompareJobIo FileCompareJobIo() {
    CompareJobIo io;
    io.setLineBreakMode = SetLineBreakMode;
    io.load = ReadFileLines;
    io.sameContents = IsSameFileContents;
    io.fileSize = [](const std::string& path) -> std::uint64_t {
        struct stat st;
        return ::stat(path.c_str(), &st) == 0 && st.st_size > 0
                   ? static_cast<std::uint64_t>(st.st_size)
                   : 0;
    };
    io.availableMemory = [] { return AvailableMemoryBytes(); };
    return io;
}

JobEnd RunFileCompareJob(FileComparison& doc, const VelSettings& settings, const std::string& path1,
                         const std::string& path2, const JobContext& job) {
    return RunFileCompareJob(doc, settings, path1, path2, job, FileCompareJobIo());
}

} // namespace vel
