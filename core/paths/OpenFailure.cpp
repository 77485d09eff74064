#include "core/paths/OpenFailure.h"

#include "core/Side.h"
#include "core/paths/CompareKey.h"
#include "core/paths/PathHelpers.h"
#include "core/paths/SystemNames.h"
#include "core/text/VisibleText.h"

#include "core/folders/DirProblem.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <initializer_list>
#include <sys/stat.h>
#include <unistd.h>

namespace vel {

const char* const kFailedToOpenDocument = "Failed to open document.";

std::string OpenFailureText(const std::string& key, const std::string& prompt) {
    std::string missing;
    std::string path1, path2;
    if (SplitCompareKey(key, path1, path2)) {
        if (!PathExists(path1))
            missing += "Invalidate Path! : " + path1 + "\n";
        if (!PathExists(path2))
            missing += "Invalidate Path! : " + path2;
    }
    return key + "\n\n" + prompt + "\n\n" + missing;
}

std::string PathProblem(const std::string& path, bool reading) {
    const std::string system = NameToSystem(path);
    struct stat st;
    if (::stat(system.c_str(), &st) != 0)
        return std::strerror(errno);
    if (!S_ISREG(st.st_mode) && !S_ISDIR(st.st_mode))
        return DirProblemReason(ProblemKindOfMode(st.st_mode));
    if (reading && S_ISREG(st.st_mode)) {
        const int fd = ::open(system.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
        if (fd < 0)
            return std::strerror(errno);
        ::close(fd);
    }
    return std::string();
}

bool IsComparableFile(const std::string& path) {
    struct stat st;
    return ::stat(NameToSystem(path).c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

std::string SideProblemLines(const std::string& path1, const std::string& path2, bool reading) {
    std::string lines;
    const PerSide<const std::string*> paths{{&path1, &path2}};
    for (Side side : kBothSides) {
        const std::string& path = *paths[side];
        const std::string problem = PathProblem(path, reading);
        if (!problem.empty())
            lines += (lines.empty() ? "[" : "\n[") + std::to_string(SideNumber(side)) + "] " +
                     VisibleText(path) + ": " + problem;
    }
    return lines;
}

std::string OpenFailureReasons(const std::string& path1, const std::string& path2) {
    std::string lines = SideProblemLines(path1, path2, false);
    if (lines.empty())
        lines = VisibleText(path1) + (IsExistingFolder(path1) ? " is a folder, " : " is a file, ") +
                VisibleText(path2) + (IsExistingFolder(path2) ? " a folder" : " a file");
    return lines;
}

std::string CompareFailureText(const std::string& path1, const std::string& path2) {
    return path1 + "\n  or\n" + path2 + "\n\n" + kFailedToOpenDocument + "\n";
}

} // namespace vel
