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

} // namespace vel
