#pragma once
// Tab expansion, shared by the line dialogs and the reports. Texts are in the
// internal code page.

#include <string>
#include <string_view>

namespace vel {

// Replaces every tab by `fill` characters up to the next column that is a multiple of
// `tabWidth` (a tab standing on such a column gives a whole tab width). Columns count
// from the start of the result in display columns of the internal code page (bytes
// under CP932). A tab width below 1 is taken as 1. `out` is replaced.
void ExpandTabsInto(std::string_view text, int tabWidth, char fill, std::string& out);
std::string ExpandTabs(std::string_view text, int tabWidth, char fill);

} // namespace vel
