#include "core/text/LineEncoder.h"

#include "core/text/CodePage.h"
#include "core/text/Cp932Tables.h"
#include "core/text/Encoding.h"
#include "core/text/Utf8.h"
#include "core/text/WorldCharsets.h"

#include <cstdint>

namespace vel {

namespace {

constexpr std::uint32_t kNoChar = 0xffffffff;
constexpr unsigned char kEsc = 0x1b;
constexpr unsigned char kSo = 0x0e;
constexpr unsigned char kSi = 0x0f;

inline unsigned char U(char c) {
    return static_cast<unsigned char>(c);
}

// One character of the internal text: its bytes, its code point (kNoChar for bytes
// that are none) and, under CP932, its code.
struct Char {
    std::size_t offset, length;
    std::uint32_t cp;
    unsigned code; // CP932 code (byte or pair); 0 when unknown or none
};

bool IsSurrogate(std::uint32_t cp) {
    return cp >= 0xd800 && cp <= 0xdfff;
}

class Chars {
public:
    explicit Chars(std::string_view text)
        : p_(reinterpret_cast<const unsigned char*>(text.data())), n_(text.size()),
          utf8_(InternalCodePage().id() == CodePageId::Utf8) {}

    bool next(Char& ch) {
        if (i_ >= n_)
            return false;
        ch.offset = i_;
        if (utf8_) {
            std::uint32_t cp = 0;
            std::size_t len = DecodeUtf8(p_ + i_, n_ - i_, cp, true);
            ch.length = len ? len : 1;
            ch.cp = len ? cp : kNoChar;
            ch.code = 0;
        } else {
            unsigned c = p_[i_];
            const bool pair =
                Cp932CodePage().isLeadByte(static_cast<unsigned char>(c)) && i_ + 1 < n_;
            ch.length = pair ? 2 : 1;
            ch.code = pair ? (c << 8) | p_[i_ + 1] : c;
            const std::uint32_t cp = Cp932CodePoint(ch.code);
            ch.cp = ch.code == 0 ? 0 : cp ? cp : kNoChar;
        }
        i_ += ch.length;
        return true;
    }

private:
    const unsigned char* p_;
    std::size_t n_, i_ = 0;
    bool utf8_;
};

// The CP932 code of a character, 0x10000 when CP932 does not hold it.
unsigned Cp932Of(const Char& ch, bool internalUtf8) {
    if (!internalUtf8)
        return ch.cp == kNoChar ? 0x10000 : ch.code;
    if (ch.cp == kNoChar || IsSurrogate(ch.cp))
        return 0x10000;
    const unsigned code = Cp932CodeOf(ch.cp);
    // The table's best fits onto ASCII (U+00A5 YEN SIGN to the backslash, U+203E to the
    // tilde) would read back as those ASCII characters, which mean something else in
    // code and paths. The other best fits land on the same JIS X 0208 character
    // (U+301C WAVE DASH on 0x8160) and are kept.
    if (ch.cp >= 0x80 && code < 0x80)
        return 0x10000;
    return code || ch.cp == 0 ? code : 0x10000;
}

void PutUnit(unsigned u, bool bigEndian, std::string& out) {
    const char hi = static_cast<char>(u >> 8), lo = static_cast<char>(u & 0xff);
    out.push_back(bigEndian ? hi : lo);
    out.push_back(bigEndian ? lo : hi);
}

bool Fail(const Char& ch, EncodeFault* fault) {
    if (fault)
        *fault = {ch.offset, ch.length};
    return false;
}

bool ToSjis(std::string_view text, std::string& out, EncodeFault* fault) {
    if (InternalCodePage().id() == CodePageId::Cp932) {
        out.append(text);
        return true;
    }
    Chars chars(text);
    for (Char ch; chars.next(ch);) {
        if (ch.cp == kNoChar) {
            // A byte a Shift-JIS file held and the internal UTF-8 could not: it goes back.
            out.push_back(text[ch.offset]);
            continue;
        }
        const unsigned code = Cp932Of(ch, true);
        if (code > 0xffff)
            return Fail(ch, fault);
        if (code >= 0x100)
            out.push_back(static_cast<char>(code >> 8));
        out.push_back(static_cast<char>(code & 0xff));
    }
    return true;
}

bool ToEuc(std::string_view text, std::string& out, EncodeFault* fault) {
    const bool utf8 = InternalCodePage().id() == CodePageId::Utf8;
    Chars chars(text);
    for (Char ch; chars.next(ch);) {
        const unsigned code = Cp932Of(ch, utf8);
        unsigned char jis[2];
        if (code < 0x80) {
            out.push_back(static_cast<char>(code));
        } else if (code >= 0xa1 && code <= 0xdf) {
            out.push_back(static_cast<char>(0x8e));
            out.push_back(static_cast<char>(code));
        } else if (code >= 0x100 && code <= 0xffff && SjisPairToJis(code, jis)) {
            out.push_back(static_cast<char>(jis[0] | 0x80));
            out.push_back(static_cast<char>(jis[1] | 0x80));
        } else {
            return Fail(ch, fault);
        }
    }
    return true;
}

bool ToJis(std::string_view text, std::string& out, EncodeFault* fault) {
    const bool utf8 = InternalCodePage().id() == CodePageId::Utf8;
    enum { kAscii, kKanji, kKana } state = kAscii;
    auto shift = [&](decltype(state) to) {
        if (state == to)
            return;
        if (state == kKana)
            out.push_back(static_cast<char>(kSi));
        if (to == kKanji)
            out.append("\x1b$B");
        else if (to == kKana)
            out.push_back(static_cast<char>(kSo));
        else if (state == kKanji)
            out.append("\x1b(B");
        state = to;
    };
    Chars chars(text);
    for (Char ch; chars.next(ch);) {
        const unsigned code = Cp932Of(ch, utf8);
        unsigned char jis[2];
        if (code < 0x80) {
            // The reader takes these bytes as shifts of its own.
            if (code == kEsc || code == kSo || code == kSi)
                return Fail(ch, fault);
            shift(kAscii);
            out.push_back(static_cast<char>(code));
        } else if (code >= 0xa1 && code <= 0xdf) {
            shift(kKana);
            out.push_back(static_cast<char>(code & 0x7f));
        } else if (code >= 0x100 && code <= 0xffff && SjisPairToJis(code, jis)) {
            shift(kKanji);
            out.push_back(static_cast<char>(jis[0]));
            out.push_back(static_cast<char>(jis[1]));
        } else {
            return Fail(ch, fault);
        }
    }
    shift(kAscii);
    return true;
}

bool ToUnicode(std::string_view text, Charset c, std::string& out, EncodeFault* fault) {
    const bool utf8 = InternalCodePage().id() == CodePageId::Utf8;
    if (c.mode == kReadUtf8 && utf8) {
        out.append(text);
        return true;
    }
    Chars chars(text);
    for (Char ch; chars.next(ch);) {
        if (ch.cp == kNoChar || (c.mode == kReadUtf8 && IsSurrogate(ch.cp)))
            return Fail(ch, fault);
        if (c.mode == kReadUtf8) {
            AppendUtf8(ch.cp, out);
        } else if (ch.cp >= 0x10000) {
            PutUnit(0xd800 + ((ch.cp - 0x10000) >> 10), c.bigEndian, out);
            PutUnit(0xdc00 + ((ch.cp - 0x10000) & 0x3ff), c.bigEndian, out);
        } else {
            PutUnit(ch.cp, c.bigEndian, out);
        }
    }
    return true;
}

} // namespace

const char* CharsetName(Charset c) {
    switch (c.mode) {
    case kReadSjis:
        return "Shift-JIS";
    case kReadEuc:
        return "EUC-JP";
    case kReadJis:
        return "JIS";
    case kReadUnicode:
        return c.bigEndian ? "UTF-16BE" : "UTF-16LE";
    case kReadUtf8:
        return "UTF-8";
    default: {
        const char* name = WorldCharsetName(c.mode, c.bigEndian);
        return name ? name : "UTF-8";
    }
    }
}

bool SjisPairToJis(unsigned code, unsigned char out[2]) {
    unsigned s1 = code >> 8, s2 = code & 0xff;
    if (s1 < 0x81 || s1 > 0xef || (s1 > 0x9f && s1 < 0xe0))
        return false;
    if (s2 < 0x40 || s2 == 0x7f || s2 > 0xfc)
        return false;
    if (s1 >= 0xe0)
        s1 -= 0x40;
    unsigned j1 = (s1 - 0x81) * 2 + 0x21;
    unsigned j2;
    if (s2 >= 0x9f) {
        ++j1;
        j2 = s2 - 0x7e;
    } else {
        j2 = s2 - (s2 >= 0x80 ? 0x20 : 0x1f);
    }
    out[0] = static_cast<unsigned char>(j1);
    out[1] = static_cast<unsigned char>(j2);
    return true;
}

bool EncodeLine(std::string_view text, Charset c, std::string& out, EncodeFault* fault) {
    switch (c.mode) {
    case kReadSjis:
        return ToSjis(text, out, fault);
    case kReadEuc:
        return ToEuc(text, out, fault);
    case kReadJis:
        return ToJis(text, out, fault);
    default:
        if (IsWorldMode(c.mode)) {
            EncodeFault f;
            const bool ok = EncodeWorldLine(text, c.mode, c.bigEndian, out, f.offset, f.length);
            if (!ok && fault)
                *fault = f;
            return ok;
        }
        return ToUnicode(text, c, out, fault);
    }
}

void AppendBreak(int breakKind, Charset c, std::string& out) {
    const char* end = breakKind == 1 ? "\r\n" : breakKind == 2 ? "\r" : breakKind == 3 ? "\n" : "";
    for (const char* p = end; *p; ++p) {
        if (c.mode == kReadUnicode) {
            PutUnit(U(*p), c.bigEndian, out);
        } else if (c.mode == kReadUtf32) {
            PutUnit(c.bigEndian ? 0 : U(*p), c.bigEndian, out);
            PutUnit(c.bigEndian ? U(*p) : 0, c.bigEndian, out);
        } else
            out.push_back(*p);
    }
}

} // namespace vel
