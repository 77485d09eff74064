#pragma once
// Conversion between CP932 and UTF-8 through the C library's CP932 table (iconv),
// read once into lookup tables on first use: a per-character table walk instead of
// iconv calls per line, and an exact policy for what does not convert. A byte that
// does not decode, or a character CP932 cannot hold, is copied unchanged, so that no
// two different texts become equal and nothing is dropped.

#include <string>
#include <string_view>

namespace vel {

// Appends to `out`. Thread-safe: the tables are built once and only read afterwards.
void Cp932ToUtf8(std::string_view sjis, std::string& out);
void Utf8ToCp932(std::string_view utf8, std::string& out);

} // namespace vel
