#include "core/paths/OpenFailure.h"

#include "core/paths/CompareKey.h"
#include "core/paths/PathHelpers.h"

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

std::string CompareFailureText(const std::string& path1, const std::string& path2) {
    return path1 + "\n  or\n" + path2 + "\n\n" + kFailedToOpenDocument + "\n";
}

} // namespace vel
