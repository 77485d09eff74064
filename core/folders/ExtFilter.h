#pragma once
// The extension filter of the folder comparison: a list of extensions (without the
// dot) parsed from a filter text such as "c;h". An empty list means no filter. The
// filter applies to files only.

#include <string>
#include <vector>

namespace vel {

using ExtFilterList = std::vector<std::string>;

// Fills `list` from a filter text: pieces between ";" that hold none of "; \?./",
// trimmed; an empty piece before a ";" counts, an empty last piece does not; any "*"
// entry empties the list.
void ParseExtFilter(const std::string& filterText, ExtFilterList& list);

// 1 when `ext` equals an entry of the list, ignoring ASCII letter case, else 0.
int IsExtInFilter(const std::string& ext, const ExtFilterList& list);

// How a file without "." is treated by an active filter.
enum class ExtFilterRule {
    OneLevel,  // takes part only when the list holds an empty entry
    Recursive, // never takes part
};

// True when a file of this name takes part under the list and rule.
bool PassesExtFilter(const std::string& fileName, const ExtFilterList& list, ExtFilterRule rule);

} // namespace vel
