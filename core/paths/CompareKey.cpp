#include "core/paths/CompareKey.h"

#include "core/paths/PathHelpers.h"
#include "core/text/CodePage.h"

namespace vel {
namespace {

// The first occurrence of the separator at or after `from` that starts on a character
// boundary (`from` must be one).
std::size_t FindSeparator(std::string_view key, std::size_t from = 0) {
    const CodePage& cp = InternalCodePage();
    for (std::size_t i = from; i < key.size();) {
        if (key.compare(i, kCompareKeySeparator.size(), kCompareKeySeparator) == 0)
            return i;
        i += static_cast<std::size_t>(cp.charLength(key.data() + i, key.data() + key.size()));
    }
    return std::string_view::npos;
}

void RepairNetworkPath(std::string& second) {
    if (!second.empty() && !InternalCodePage().isLeadByte(static_cast<unsigned char>(second[0])) &&
        second[0] == '\\' && (second.size() < 2 || second[1] != '\\'))
        second.insert(second.begin(), '\\');
}

// A key holds the separator once, unless a name holds it too: then the key is split
// where both parts name existing paths (the first such place), else at the first.
bool SplitAtSeparator(std::string_view key, bool repair, std::string& first, std::string& second) {
    first.clear();
    second.clear();
    const std::size_t at = FindSeparator(key);
    if (at == std::string_view::npos)
        return false;
    std::size_t chosen = at;
    const std::size_t step = kCompareKeySeparator.size();
    if (FindSeparator(key, at + step) != std::string_view::npos)
        for (std::size_t i = at; i != std::string_view::npos; i = FindSeparator(key, i + step)) {
            std::string a(key.substr(0, i)), b(key.substr(i + step));
            if (repair)
                RepairNetworkPath(b);
            if (PathExists(a) && PathExists(b)) {
                chosen = i;
                break;
            }
        }
    first.assign(key.substr(0, chosen));
    second.assign(key.substr(chosen + step));
    if (repair)
        RepairNetworkPath(second);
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
    return SplitAtSeparator(key, true, first, second);
}

std::string NormalizeCompareKey(std::string_view key, std::string_view workingFolder) {
    // The paths as they are: the network-path repair belongs to the reader of the key.
    std::string first, second;
    if (!SplitAtSeparator(key, false, first, second))
        return std::string(key);
    return JoinCompareKey(NormalizeFullPath(first, workingFolder),
                          NormalizeFullPath(second, workingFolder));
}

std::string NormalizeCompareKey(std::string_view key) {
    return NormalizeCompareKey(key, CurrentFolder());
}

} // namespace vel
