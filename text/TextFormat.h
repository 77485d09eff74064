#pragma once
// Small text formatting helpers shared by the line dialogs, the folder panes, the
// reports and printing. Texts are in the internal code page.

#include <string>
#include <string_view>

namespace vel {

// Replaces every tab by `fill` characters up to the next column that is a multiple of
// `tabWidth` (a tab standing on such a column gives a whole tab width). Columns count
// from the start of the result in display columns of the internal code page (bytes
// under CP932). A tab width below 1 is taken as 1. `out` is replaced.
void ExpandTabsInto(std::string_view text, int tabWidth, char fill, std::string& out);
std::string ExpandTabs(std::string_view text, int tabWidth, char fill);

// Inserts "," between groups of `group` digits counted from the right ("1234567", 3
// gives "1,234,567"). A group size below 1 leaves the text as it is.
std::string GroupDigits(std::string_view digits, int group);

} // namespace vel
