#pragma once

#include <cstdint>
#include <string>

namespace vel {

// Hexadecimal digits for every text that shows a number or a byte in base 16: the
// escapes of the panes and reports, the byte rows of a binary comparison, escaped names,
// attributes and colours. Upper case unless a caller's format says otherwise.
enum class HexCase { Upper, Lower };

// The digit of the low four bits of `value`.
constexpr char HexDigit(unsigned value, HexCase letters = HexCase::Upper) {
    return (letters == HexCase::Upper ? "0123456789ABCDEF" : "0123456789abcdef")[value & 15];
}

// The two digits of a byte written at out[0] and out[1] (a fixed-width row buffer).
inline void PutHexByte(unsigned char byte, char* out, HexCase letters = HexCase::Upper) {
    out[0] = HexDigit(byte >> 4, letters);
    out[1] = HexDigit(byte, letters);
}

// `value` appended in base 16, padded with zeros to at least `minDigits` digits and
// longer when it needs more, as printf's "%0*X" writes it.
inline void AppendHex(std::uint32_t value, int minDigits, std::string& out,
                      HexCase letters = HexCase::Upper) {
    int digits = 1;
    while (digits < 8 && (value >> (4 * digits)) != 0)
        ++digits;
    if (digits < minDigits)
        digits = minDigits;
    for (int shift = (digits - 1) * 4; shift >= 0; shift -= 4)
        out += shift < 32 ? HexDigit(value >> shift, letters) : '0';
}

// The two digits of a byte appended.
inline void AppendHexByte(unsigned char byte, std::string& out, HexCase letters = HexCase::Upper) {
    AppendHex(byte, 2, out, letters);
}

} // namespace vel
