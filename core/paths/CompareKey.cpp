#include "core/paths/CompareKey.h"

#include "core/paths/PathHelpers.h"
#include "core/text/CodePage.h"

namespace vel {
namespace {

// The first occurrence of the separator that starts on a character boundary.
std::size_t FindSeparator(std::string_view key) {
    const CodePage& cp = InternalCodePage();
    for (std::size_t i = 0; i < key.size();) {
        if (key.compare(i, kCompareKeySeparator.size(), kCompareKeySeparator) == 0)
            return i;
        i += static_cast<std::size_t>(cp.charLength(key.data() + i, key.data() + key.size()));
    }
    return std::string_view::npos;
}

bool SplitAtSeparator(std::string_view key, std::string& first, std::string& second) {
    first.clear();
    second.clear();
    const std::size_t at = FindSeparator(key);
    if (at == std::string_view::npos)
        return false;
    first.assign(key.substr(0, at));
    second.assign(key.substr(at + kCompareKeySeparator.size()));
    return true;
}

} // namespace

std::string JoinCompareKey(std::string_view first, std::string_view second) {
    std::string key(first);
    key.append(kCompareKeySeparator);
    key.append(second);
    return key;
}

bool SplitCompareKey(std::string_view key, std::string& first, std::string& second) {
    if (!SplitAtSeparator(key, first, second))
        return false;
    if (!second.empty() && !InternalCodePage().isLeadByte(static_cast<unsigned char>(second[0])) &&
        second[0] == '\\' && (second.size() < 2 || second[1] != '\\'))
        second.insert(second.begin(), '\\');
    return true;
}

std::string NormalizeCompareKey(std::string_view key, std::string_view workingFolder) {
    // The paths as they are: the network-path repair belongs to the reader of the key.
    std::string first, second;
    if (!SplitAtSeparator(key, first, second))
        return std::string(key);
    return JoinCompareKey(NormalizeFullPath(first, workingFolder),
                          NormalizeFullPath(second, workingFolder));
}

std::string NormalizeCompareKey(std::string_view key) {
    return NormalizeCompareKey(key, CurrentFolder());
}

} // namespace vel
