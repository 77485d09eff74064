#pragma once
// The UTF-8 steps that the converters share.

#include <cstddef>
#include <cstdint>
#include <string>

namespace vel {

// Length of the well-formed UTF-8 sequence at p (no overlong forms, nothing above
// U+10FFFF) and its code point; 0 when there is none. The three-byte forms of the
// surrogates (which UTF-16 input with a lone surrogate leaves) count only when
// `surrogates` is set.
std::size_t DecodeUtf8(const unsigned char* p, std::size_t left, std::uint32_t& cp,
                       bool surrogates = false);

// Appends the UTF-8 form of a code point (surrogates included, as three bytes).
void AppendUtf8(std::uint32_t cp, std::string& out);

// The UTF-8 of `cp` (surrogates as three bytes) at `o`, which has room for four bytes.
inline char* StoreUtf8(std::uint32_t cp, char* o) {
    if (cp < 0x80) {
        *o++ = static_cast<char>(cp);
    } else if (cp < 0x800) {
        *o++ = static_cast<char>(0xc0 | (cp >> 6));
        *o++ = static_cast<char>(0x80 | (cp & 0x3f));
    } else if (cp < 0x10000) {
        *o++ = static_cast<char>(0xe0 | (cp >> 12));
        *o++ = static_cast<char>(0x80 | ((cp >> 6) & 0x3f));
        *o++ = static_cast<char>(0x80 | (cp & 0x3f));
    } else {
        *o++ = static_cast<char>(0xf0 | (cp >> 18));
        *o++ = static_cast<char>(0x80 | ((cp >> 12) & 0x3f));
        *o++ = static_cast<char>(0x80 | ((cp >> 6) & 0x3f));
        *o++ = static_cast<char>(0x80 | (cp & 0x3f));
    }
    return o;
}

} // namespace vel
