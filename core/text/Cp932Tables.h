#pragma once
// Conversion between CP932 and UTF-8 through the C library's CP932 table (iconv),
// read once into lookup tables on first use: a per-character table walk instead of
// iconv calls per line, and an exact policy for what does not convert. A byte that
// does not decode, or a character CP932 cannot hold, is copied unchanged, so that no
// two different texts become equal and nothing is dropped.

#include <cstdint>
#include <string>
#include <string_view>

namespace vel {

// Appends to `out`. Thread-safe: the tables are built once and only read afterwards.
void Cp932ToUtf8(std::string_view sjis, std::string& out);
void Utf8ToCp932(std::string_view utf8, std::string& out);

// The Unicode code point of the CP932 character `code` (a byte, or lead << 8 | trail);
// 0 when it has none.
std::uint32_t Cp932CodePoint(unsigned code);
// The CP932 code (a byte, or lead << 8 | trail) of the code point `cp`; 0 when CP932
// does not hold it (and for U+0000, which is the byte 0).
unsigned Cp932CodeOf(std::uint32_t cp);
// True when the Shift_JIS an XML parser reads (the C library's SHIFT_JIS table: JIS X
// 0201 and JIS X 0208) holds the CP932 character `code` as the same character. False
// for the CP932 extensions (NEC and IBM rows, the user-defined area) and for the codes
// the two tables map differently (0x815F, 0x8160, ...).
bool ShiftJisHolds(unsigned code);

} // namespace vel
