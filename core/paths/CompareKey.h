#pragma once
// The compare key: the text of one comparison request, the first path, " *** " and
// the second path. It is a document's path name and a recent-list entry. The two paths
// of a request travel as two strings; a key is split only where nothing else is known
// (a stored recent entry), and since a name may hold the separator too, it is split
// where both parts name existing paths.

#include <string>
#include <string_view>

namespace vel {

constexpr std::string_view kCompareKeySeparator = " *** ";

std::string JoinCompareKey(std::string_view first, std::string_view second);

// Splits at the first " *** " at which both parts exist (PathExists), else at the
// first " *** ". A second path that begins with one backslash (not two)
// gets a second one back: a network path whose leading pair was reduced to one.
// Returns false, leaving both paths empty, when the key has no separator.
bool SplitCompareKey(std::string_view key, std::string& first, std::string& second);

// Each path of the key in its full form (NormalizeFullPath against workingFolder). A
// well-formed key comes out unchanged; a key that does not split is returned as it is.
std::string NormalizeCompareKey(std::string_view key, std::string_view workingFolder);
// The same against the process's working folder.
std::string NormalizeCompareKey(std::string_view key);

} // namespace vel
