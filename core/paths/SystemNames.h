#pragma once
// File names at the boundary with the file system. The file system holds names as
// bytes in the locale's codeset (Shift-JIS for a Shift_JIS / SJIS / CP932 locale, UTF-8
// otherwise and when it is unknown); Vel holds them in the internal code page. Every
// name read from the system (a command-line path, a folder entry) is converted in,
// every path handed to the system (open, stat, opendir) is converted out.
//
// The conversion is lossless: a byte that has no form in the other encoding (a UTF-8
// character that CP932 lacks, a byte that does not decode) is written as 0xFF and two
// upper-case hexadecimal digits, which converts back to that byte. 0xFF is neither a
// character of either encoding nor a CP932 lead byte, so an escape never hides a "/"
// and never appears otherwise. When both encodings are the same, names pass unchanged.

#include "core/text/CodePage.h"

#include <string>
#include <string_view>

namespace vel {

// The encoding of names on the file system: chosen once from the locale.
CodePageId SystemNameCodePage();
// For tests: the file system's encoding as if the locale named it.
void SetSystemNameCodePage(CodePageId id);

// A name as the system holds it, into the internal code page.
std::string NameFromSystem(std::string_view systemBytes);
// A name in the internal code page, as the system holds it.
std::string NameToSystem(std::string_view name);

} // namespace vel
