// Detection of a file's character set from its first block, for the read mode <Auto>.

#include "core/text/CodePage.h"
#include "core/text/Encoding.h"

#include <cstdint>
#include <cstring>

namespace vel {

namespace {

constexpr unsigned char kEsc = 0x1b;
constexpr unsigned char kSo = 0x0e;

inline bool IsSjisLead(unsigned c) {
    return (c >= 0x81 && c <= 0x9f) || (c >= 0xe0 && c <= 0xfc);
}
inline bool IsSjisTrail(unsigned c) {
    return (c >= 0x40 && c <= 0x7e) || (c >= 0x80 && c <= 0xfc);
}
inline bool IsEucByte(unsigned c) {
    return c >= 0xa1 && c <= 0xfe;
}

inline bool IsSpace(char c) {
    return c == ' ' || (c >= '\t' && c <= '\r');
}

inline bool IsSurrogateHigh(unsigned u) {
    return u >= 0xd800 && u <= 0xdbff;
}
inline bool IsSurrogateLow(unsigned u) {
    return u >= 0xdc00 && u <= 0xdfff;
}

// A unit that a text may hold: no NUL, no control other than TAB, LF, FF and CR, no
// C1 control, and not U+FFFE (a reversed byte-order mark) or U+FFFF.
bool IsTextUnit(unsigned u) {
    if (u < 0x20)
        return u == 0x09 || u == 0x0a || u == 0x0c || u == 0x0d;
    return !(u >= 0x80 && u <= 0x9f) && u != 0xfffe && u != 0xffff;
}

// The Japanese 8-bit scan over a block whose last byte counts as NUL; it stops at the
// first NUL. Returns 0 Shift-JIS, 1 EUC, 2 JIS or -1.
int ScanJapanese(const unsigned char* p, std::size_t len) {
    enum { kNone = -1, kSjis = 0, kEuc = 1, kJis = 2 } verdict = kNone;
    auto at = [&](std::size_t i) -> unsigned { return i + 1 >= len ? 0 : p[i]; };
    for (std::size_t i = 0; i + 1 < len; ++i) {
        unsigned x = at(i), y = at(i + 1);
        if (x == 0 || y == 0)
            break;
        if (x <= 0x20 && x != kEsc && x != kSo)
            continue;
        if (x == kSo && y > 0x20 && y < 0x60)
            return kJis;
        if (x == kEsc && y == '$' && (at(i + 2) == 'B' || at(i + 2) == '@'))
            return kJis;
        if (x == 0x8e) {
            if (y >= 0xa0 && y <= 0xdf) {
                verdict = kEuc;
                ++i;
                continue;
            }
            if (IsSjisTrail(y))
                return kSjis;
            continue;
        }
        if (IsSjisLead(x) && IsSjisTrail(y))
            return kSjis;
        if (x == 0xa0)
            return kJis;
        if (IsEucByte(x) && IsEucByte(y))
            return kEuc;
    }
    return verdict;
}

} // namespace

// The UTF-16 plausibility test (little-endian, no byte-order mark). It accepts a block
// when
//   1. every unit is one a text holds (IsTextUnit), surrogates come in pairs (a high
//      surrogate cut by the block's end is allowed) and an odd last byte, cut by the
//      block's end, is ignored; and
//   2. at least one unit has a zero high byte (ASCII, Latin-1, a line break), and more
//      units have a zero high byte than a zero low byte.
// Why: text in an 8-bit encoding (Shift-JIS, EUC, JIS, UTF-8) never holds a zero byte,
// so it never shows a unit with a zero high byte, while UTF-16 text nearly always does,
// if only in its line breaks. Big-endian text has those zeros in the low byte and is
// refused, because the loader reads what this test accepts as little-endian. Binary
// data fails test 1 on its NUL units and control codes. A text of only non-Latin
// characters with no line break in its first block is not recognised; a byte-order
// mark is what such files carry.
bool LooksLikeUtf16Le(const char* block, std::size_t len) {
    const unsigned char* p = reinterpret_cast<const unsigned char*>(block);
    std::size_t units = len / 2;
    std::size_t zeroHigh = 0, zeroLow = 0;
    for (std::size_t k = 0; k < units; ++k) {
        unsigned u = p[2 * k] | (p[2 * k + 1] << 8);
        if (IsSurrogateHigh(u)) {
            if (k + 1 == units)
                break;
            unsigned v = p[2 * k + 2] | (p[2 * k + 3] << 8);
            if (!IsSurrogateLow(v))
                return false;
            ++k;
            continue;
        }
        if (IsSurrogateLow(u) || !IsTextUnit(u))
            return false;
        zeroHigh += (u >> 8) == 0;
        zeroLow += (u & 0xff) == 0;
    }
    return zeroHigh > 0 && zeroHigh > zeroLow;
}

namespace {

// How many of the block's whole units are code points, and how many are not U+0000,
// read in one byte order.
void CountUtf32(const unsigned char* p, std::size_t units, bool bigEndian, std::size_t& valid,
                std::size_t& nonZero) {
    valid = nonZero = 0;
    for (std::size_t k = 0; k < units; ++k) {
        const unsigned char* b = p + 4 * k;
        const std::uint32_t u =
            bigEndian ? (std::uint32_t(b[0]) << 24) | (b[1] << 16) | (b[2] << 8) | b[3]
                      : (std::uint32_t(b[3]) << 24) | (b[2] << 16) | (b[1] << 8) | b[0];
        valid += u <= 0x10ffff && (u < 0xd800 || u > 0xdfff);
        nonZero += u != 0;
    }
}

} // namespace

bool LooksLikeUtf32(const char* block, std::size_t len, bool& bigEndian) {
    const std::size_t units = len / 4;
    if (units < 2)
        return false;
    const unsigned char* p = reinterpret_cast<const unsigned char*>(block);
    for (bool be : {false, true}) {
        std::size_t valid, nonZero;
        CountUtf32(p, units, be, valid, nonZero);
        if (valid == units && nonZero > 0) {
            bigEndian = be;
            return true;
        }
    }
    return false;
}

bool Utf32LooksBigEndian(const char* block, std::size_t len) {
    const unsigned char* p = reinterpret_cast<const unsigned char*>(block);
    std::size_t le, be, zero;
    CountUtf32(p, len / 4, false, le, zero);
    CountUtf32(p, len / 4, true, be, zero);
    return be > le;
}

bool IsMultibyteUtf8(const char* block, std::size_t len) {
    const unsigned char* p = reinterpret_cast<const unsigned char*>(block);
    bool multibyte = false;
    for (std::size_t i = 0; i < len;) {
        unsigned c = p[i];
        if (c < 0x80) {
            ++i;
            continue;
        }
        if (c < 0xc2 || c > 0xf4)
            return false;
        std::size_t n = c < 0xe0 ? 2 : c < 0xf0 ? 3 : 4;
        // The second byte's range excludes overlong forms, surrogates and code points
        // above U+10FFFF.
        unsigned lo = c == 0xe0 ? 0xa0 : c == 0xf0 ? 0x90 : 0x80;
        unsigned hi = c == 0xed ? 0x9f : c == 0xf4 ? 0x8f : 0xbf;
        for (std::size_t k = 1; k < n; ++k) {
            if (i + k >= len)
                return true; // cut by the block's end
            unsigned t = p[i + k];
            if (k == 1 ? (t < lo || t > hi) : (t & 0xc0) != 0x80)
                return false;
        }
        multibyte = true;
        i += n;
    }
    return multibyte;
}

bool IsUtf8Text(const char* block, std::size_t len) {
    std::size_t n = len < 512 ? len : 512;
    const void* nul = std::memchr(block, 0, n);
    if (nul)
        n = static_cast<std::size_t>(static_cast<const char*>(nul) - block);
    std::string text = Utf8ToAnsi(std::string_view(block, n));
    if (!text.empty())
        InternalCodePage().upperInPlace(&text[0], text.size());
    std::size_t pos = text.find("UTF-8");
    if (pos == std::string::npos || pos <= 8)
        return false;
    while (pos > 0 && IsSpace(text[pos - 1]))
        --pos;
    return pos > 0 && text[pos - 1] == '=';
}

int DetectEncoding(const char* block, std::size_t len) {
    if (!block || len <= 1)
        return -1;
    if (LooksLikeUtf16Le(block, len))
        return kReadUnicode;
    if (IsUtf8Text(block, len))
        return kReadUtf8;
    const unsigned char* p = reinterpret_cast<const unsigned char*>(block);
    if (p[0] == 0)
        return -1;
    // Under UTF-8 a block that is UTF-8 through and through is taken as UTF-8 before the
    // Japanese scan, which would read most UTF-8 sequences as Shift-JIS pairs.
    if (InternalCodePage().id() == CodePageId::Utf8 && IsMultibyteUtf8(block, len))
        return kReadUtf8;
    return ScanJapanese(p, len);
}

} // namespace vel
