#pragma once
// Text for the HTML pages: every text from a file, a file name or a setting goes in as
// character data that can add no element and no attribute, in UTF-8 whatever the
// internal code page. Control characters show as their pictures, and the controls of
// the bidirectional algorithm show as their names instead of reordering the page.

#include <cstdint>
#include <string>
#include <string_view>

namespace vel {

// Appends `text` (in the internal code page) as UTF-8 character data or attribute
// value: &, <, >, " and ' as references, a C0 control or DEL as its control picture, a
// byte that does not decode as U+FFFD, and a bidirectional control (U+061C, U+200E,
// U+200F, U+202A..U+202E, U+2066..U+2069) as a marked span with its abbreviation (only
// when `spans` is set; an attribute value gets the abbreviation in angle brackets).
void AppendHtmlText(std::string_view text, std::string& out, bool spans = true);
std::string HtmlText(std::string_view text, bool spans = true);
// True when AppendHtmlText gives `text` unchanged: TAB and printable ASCII only, none
// of it a character that has a reference.
bool IsPlainHtmlText(std::string_view text);

// A colour of the settings (0x00BBGGRR) as CSS "#rrggbb".
std::string CssColor(std::uint32_t colorRef);

} // namespace vel
