#include "core/engine/FileCompareJob.h"

#include "core/folders/FileIdentity.h"

namespace vel {

CompareJobIo FileCompareJobIo() {
    CompareJobIo io;
    io.setLineBreakMode = SetLineBreakMode;
    io.load = ReadFileLines;
    io.sameContents = IsSameFileContents;
    return io;
}

int RunFileCompareJob(FileComparison& doc, const VelSettings& settings, const std::string& path1,
                      const std::string& path2) {
    return RunFileCompareJob(doc, settings, path1, path2, FileCompareJobIo());
}

} // namespace vel
