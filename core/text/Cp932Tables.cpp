#include "core/text/Cp932Tables.h"

#include "core/text/Utf8.h"

#include <cstdint>
#include <iconv.h>
#include <vector>

namespace vel {

namespace {

inline unsigned char U(char c) {
    return static_cast<unsigned char>(c);
}
inline bool IsLead(unsigned c) {
    return (c >= 0x81 && c <= 0x9f) || (c >= 0xe0 && c <= 0xfc);
}

// One conversion of a short text with iconv; false when any of it does not convert.
bool IconvOnce(iconv_t cd, const char* in, std::size_t n, std::string& out) {
    char buf[16];
    char* src = const_cast<char*>(in);
    char* dst = buf;
    std::size_t srcLeft = n, dstLeft = sizeof buf;
    iconv(cd, nullptr, nullptr, nullptr, nullptr);
    if (iconv(cd, &src, &srcLeft, &dst, &dstLeft) == static_cast<std::size_t>(-1) || srcLeft)
        return false;
    out.assign(buf, static_cast<std::size_t>(dst - buf));
    return true;
}

std::size_t PutUtf8(std::uint32_t cp, char* out) {
    if (cp < 0x80) {
        out[0] = static_cast<char>(cp);
        return 1;
    }
    if (cp < 0x800) {
        out[0] = static_cast<char>(0xc0 | (cp >> 6));
        out[1] = static_cast<char>(0x80 | (cp & 0x3f));
        return 2;
    }
    out[0] = static_cast<char>(0xe0 | (cp >> 12));
    out[1] = static_cast<char>(0x80 | ((cp >> 6) & 0x3f));
    out[2] = static_cast<char>(0x80 | (cp & 0x3f));
    return 3;
}

// Every CP932 code (single bytes and lead/trail pairs) with its UTF-8 form, and every
// code point of the Basic Multilingual Plane with its CP932 code, as iconv maps them.
// CP932 holds nothing beyond the BMP.
class Tables {
public:
    Tables() : toUtf8_(65536, 0), fromUnicode_(65536, 0) {
        iconv_t dec = iconv_open("UTF-8", "CP932");
        iconv_t enc = iconv_open("CP932", "UTF-8");
        if (dec == reinterpret_cast<iconv_t>(-1) || enc == reinterpret_cast<iconv_t>(-1))
            return; // no table: everything beyond ASCII is kept as it is
        std::string out;
        for (unsigned code = 0x80; code < 0x10000; ++code) {
            char in[2] = {static_cast<char>(code >> 8), static_cast<char>(code & 0xff)};
            bool pair = code >= 0x100;
            if (pair && !IsLead(code >> 8))
                continue;
            if (IconvOnce(dec, pair ? in : in + 1, pair ? 2 : 1, out) && out.size() <= 3) {
                std::uint32_t packed = static_cast<std::uint32_t>(out.size()) << 24;
                for (std::size_t k = 0; k < out.size(); ++k)
                    packed |= static_cast<std::uint32_t>(U(out[k])) << (8 * k);
                toUtf8_[code] = packed;
            }
        }
        for (std::uint32_t cp = 0x80; cp < 0x10000; ++cp) {
            if (cp >= 0xd800 && cp <= 0xdfff)
                continue;
            char utf8[3];
            std::size_t n = PutUtf8(cp, utf8);
            if (IconvOnce(enc, utf8, n, out) && !out.empty() && out.size() <= 2)
                fromUnicode_[cp] = static_cast<std::uint16_t>(
                    out.size() == 1 ? U(out[0]) : (U(out[0]) << 8) | U(out[1]));
        }
        iconv_close(dec);
        iconv_close(enc);
    }

    // The packed UTF-8 form of a single byte (code < 0x100) or a pair; 0 for none.
    std::uint32_t toUtf8(unsigned code) const { return toUtf8_[code]; }
    // The CP932 code of a BMP code point (< 0x100: one byte); 0 for none.
    std::uint16_t fromUnicode(std::uint32_t cp) const { return fromUnicode_[cp]; }

private:
    std::vector<std::uint32_t> toUtf8_;
    std::vector<std::uint16_t> fromUnicode_;
};

const Tables& Table() {
    static const Tables tables;
    return tables;
}

void PutPacked(std::uint32_t packed, std::string& out) {
    std::size_t n = packed >> 24;
    for (std::size_t k = 0; k < n; ++k)
        out.push_back(static_cast<char>((packed >> (8 * k)) & 0xff));
}

// The CP932 codes that SHIFT_JIS decodes to the same UTF-8 as CP932 does.
class ShiftJisSet {
public:
    ShiftJisSet() : bits_(65536 / 8, 0) {
        iconv_t sjis = iconv_open("UTF-8", "SHIFT_JIS");
        iconv_t cp932 = iconv_open("UTF-8", "CP932");
        if (sjis != reinterpret_cast<iconv_t>(-1) && cp932 != reinterpret_cast<iconv_t>(-1)) {
            std::string a, b;
            for (unsigned code = 0x80; code < 0x10000; ++code) {
                const bool pair = code >= 0x100;
                if (pair && !IsLead(code >> 8))
                    continue;
                char in[2] = {static_cast<char>(code >> 8), static_cast<char>(code & 0xff)};
                const char* p = pair ? in : in + 1;
                const std::size_t n = pair ? 2 : 1;
                if (IconvOnce(sjis, p, n, a) && IconvOnce(cp932, p, n, b) && a == b)
                    bits_[code >> 3] |= static_cast<unsigned char>(1u << (code & 7));
            }
        }
        if (sjis != reinterpret_cast<iconv_t>(-1))
            iconv_close(sjis);
        if (cp932 != reinterpret_cast<iconv_t>(-1))
            iconv_close(cp932);
    }
    bool holds(unsigned code) const {
        return code < 0x10000 && ((bits_[code >> 3] >> (code & 7)) & 1);
    }

private:
    std::vector<unsigned char> bits_;
};

} // namespace

std::uint32_t Cp932CodePoint(unsigned code) {
    if (code < 0x80)
        return code;
    if (code >= 0x10000)
        return 0;
    const std::uint32_t packed = Table().toUtf8(code);
    unsigned char utf8[4];
    const std::size_t n = packed >> 24;
    for (std::size_t k = 0; k < n; ++k)
        utf8[k] = static_cast<unsigned char>((packed >> (8 * k)) & 0xff);
    std::uint32_t cp = 0;
    return n > 0 && DecodeUtf8(utf8, n, cp) == n ? cp : 0;
}

unsigned Cp932CodeOf(std::uint32_t cp) {
    if (cp < 0x80)
        return cp;
    return cp < 0x10000 ? Table().fromUnicode(cp) : 0;
}

bool ShiftJisHolds(unsigned code) {
    if (code < 0x80)
        return true;
    static const ShiftJisSet set;
    return set.holds(code);
}

void Cp932ToUtf8(std::string_view sjis, std::string& out) {
    const Tables& t = Table();
    const unsigned char* p = reinterpret_cast<const unsigned char*>(sjis.data());
    std::size_t n = sjis.size();
    out.reserve(out.size() + n + n / 2);
    for (std::size_t i = 0; i < n;) {
        unsigned c = p[i];
        if (c < 0x80) {
            out.push_back(static_cast<char>(c));
            ++i;
            continue;
        }
        if (IsLead(c) && i + 1 < n) {
            if (std::uint32_t packed = t.toUtf8((c << 8) | p[i + 1])) {
                PutPacked(packed, out);
                i += 2;
                continue;
            }
        }
        std::uint32_t packed = t.toUtf8(c);
        if (packed)
            PutPacked(packed, out);
        else
            out.push_back(static_cast<char>(c));
        ++i;
    }
}

void Utf8ToCp932(std::string_view utf8, std::string& out) {
    const Tables& t = Table();
    const unsigned char* p = reinterpret_cast<const unsigned char*>(utf8.data());
    std::size_t n = utf8.size();
    out.reserve(out.size() + n);
    for (std::size_t i = 0; i < n;) {
        std::uint32_t cp = 0;
        std::size_t len = DecodeUtf8(p + i, n - i, cp);
        if (len == 0) {
            out.push_back(static_cast<char>(p[i]));
            ++i;
            continue;
        }
        std::uint16_t code = cp < 0x80      ? static_cast<std::uint16_t>(cp)
                             : cp < 0x10000 ? t.fromUnicode(cp)
                                            : 0;
        if (cp < 0x80 || code) {
            if (code >= 0x100)
                out.push_back(static_cast<char>(code >> 8));
            out.push_back(static_cast<char>(code & 0xff));
        } else {
            out.append(utf8.data() + i, len);
        }
        i += len;
    }
}

} // namespace vel
