#include "core/text/CodePage.h"

#include "core/text/Cp932Tables.h"

#include <cstdlib>
#include <cstring>
#include <cwchar>
#include <langinfo.h>
#include <locale.h>
#include <mutex>
#include <vector>

namespace vel {
namespace {

inline unsigned char U(char c) {
    return static_cast<unsigned char>(c);
}

std::string Convert(void (*convert)(std::string_view, std::string&), std::string_view in) {
    std::string out;
    convert(in, out);
    return out;
}

// Display widths of the characters of every plane, read once from one full source: the
// C library's wcwidth under its UTF-8 locale (C.UTF-8, which glibc always has), whose
// widths follow Unicode's East Asian Width data (2 for W and F) and count combining
// marks, zero-width spaces and joiners and the format characters as 0. The line and
// paragraph separators, which wcwidth does not measure, draw nothing and count 0 too.
// The directional formatting characters count 1: the panes and the reports show each
// as a visible mark, since applied they would reorder what is drawn. Only when no
// UTF-8 locale exists at all do the ranges below stand in for it.
class WidthTable {
public:
    static constexpr unsigned kCodePoints = 0x110000;

    WidthTable() : wide_(kCodePoints / 8, 0), zero_(kCodePoints / 8, 0) {
        locale_t loc = newlocale(LC_CTYPE_MASK, "C.UTF-8", static_cast<locale_t>(0));
        if (loc == static_cast<locale_t>(0))
            loc = newlocale(LC_CTYPE_MASK, "C.utf8", static_cast<locale_t>(0));
        if (loc != static_cast<locale_t>(0)) {
            locale_t old = uselocale(loc);
            for (unsigned cp = kFirstZeroWidth; cp < kCodePoints; ++cp) {
                if (cp >= 0xD800 && cp <= 0xDFFF)
                    continue;
                const int w = wcwidth(static_cast<wchar_t>(cp));
                if (w == 2)
                    set(wide_, cp);
                else if (w == 0)
                    set(zero_, cp);
            }
            uselocale(old);
            freelocale(loc);
        } else {
            SetFallbackRanges();
        }
        for (unsigned cp : {0x2028u, 0x2029u})
            set(zero_, cp);
        for (unsigned cp : kDirectionalControls)
            clear(zero_, cp);
    }
    // Wide and zero-width characters start at U+0300; everything below is one column.
    static constexpr unsigned kFirstZeroWidth = 0x300;
    int width(unsigned cp) const {
        if (cp >= kCodePoints)
            return 1;
        return test(wide_, cp) ? 2 : test(zero_, cp) ? 0 : 1;
    }

private:
    void SetFallbackRanges() {
        static const unsigned wide[][2] = {
            {0x1100, 0x115F},   {0x2E80, 0x303E},   {0x3041, 0x33FF},   {0x3400, 0x4DBF},
            {0x4E00, 0x9FFF},   {0xA000, 0xA4CF},   {0xAC00, 0xD7A3},   {0xF900, 0xFAFF},
            {0xFE30, 0xFE4F},   {0xFF00, 0xFF60},   {0xFFE0, 0xFFE6},   {0x1F004, 0x1F004},
            {0x1F18E, 0x1F18E}, {0x1F300, 0x1F320}, {0x1F400, 0x1F4FF}, {0x1F680, 0x1F6FF},
            {0x1F7E0, 0x1F7EB}, {0x1F90C, 0x1F93A}, {0x1F93C, 0x1F945}, {0x1F947, 0x1F9FF},
            {0x1FA70, 0x1FAFF}, {0x20000, 0x3FFFD}};
        // The combining diacritical marks, the zero-width spaces and joiners, the
        // variation selectors and the byte-order mark.
        static const unsigned zero[][2] = {{0x0300, 0x036F}, {0x1AB0, 0x1AFF},  {0x1DC0, 0x1DFF},
                                           {0x200B, 0x200F}, {0x2060, 0x2064},  {0x20D0, 0x20FF},
                                           {0x3099, 0x309A}, {0xFE00, 0xFE0F},  {0xFE20, 0xFE2F},
                                           {0xFEFF, 0xFEFF}, {0xE0100, 0xE01EF}};
        for (auto& r : wide)
            for (unsigned cp = r[0]; cp <= r[1]; ++cp)
                set(wide_, cp);
        for (auto& r : zero)
            for (unsigned cp = r[0]; cp <= r[1]; ++cp)
                set(zero_, cp);
    }
    static bool test(const std::vector<unsigned char>& bits, unsigned cp) {
        return (bits[cp >> 3] >> (cp & 7)) & 1;
    }
    static void set(std::vector<unsigned char>& bits, unsigned cp) {
        bits[cp >> 3] |= static_cast<unsigned char>(1u << (cp & 7));
    }
    static void clear(std::vector<unsigned char>& bits, unsigned cp) {
        bits[cp >> 3] &= static_cast<unsigned char>(~(1u << (cp & 7)));
    }
    std::vector<unsigned char> wide_, zero_;
};

const WidthTable& Widths() {
    static const WidthTable table;
    return table;
}

class Utf8Page final : public CodePage {
public:
    CodePageId id() const override { return CodePageId::Utf8; }
    const char* iconvName() const override { return "UTF-8"; }
    const char* xmlEncoding() const override { return "UTF-8"; }
    int nativeReadMode() const override { return 4; }
    bool isLeadByte(unsigned char c) const override { return c >= 0xC2 && c <= 0xF4; }

    int charLength(const char* p, const char* end) const override {
        unsigned char c = U(*p);
        if (c < 0xC2 || c > 0xF4)
            return 1;
        int n = c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
        if (end - p < n)
            return 1;
        unsigned char c1 = U(p[1]);
        // The second byte's range excludes overlong forms and surrogates.
        unsigned char lo = 0x80, hi = 0xBF;
        if (c == 0xE0)
            lo = 0xA0;
        else if (c == 0xED)
            hi = 0x9F;
        else if (c == 0xF0)
            lo = 0x90;
        else if (c == 0xF4)
            hi = 0x8F;
        if (c1 < lo || c1 > hi)
            return 1;
        for (int i = 2; i < n; ++i)
            if ((U(p[i]) & 0xC0) != 0x80)
                return 1;
        return n;
    }

    int charWidth(const char* p, const char* end) const override {
        int n = charLength(p, end);
        if (n == 1)
            return 1;
        unsigned cp = U(p[0]) & (0x7F >> n);
        for (int i = 1; i < n; ++i)
            cp = (cp << 6) | (U(p[i]) & 0x3F);
        return cp >= WidthTable::kFirstZeroWidth ? Widths().width(cp) : 1;
    }

    void upperInPlace(char* s, std::size_t n) const override {
        for (std::size_t i = 0; i < n;) {
            unsigned char c = U(s[i]);
            if (c < 0x80) {
                if (c >= 'a' && c <= 'z')
                    s[i] = static_cast<char>(c - 0x20);
                ++i;
                continue;
            }
            int len = charLength(s + i, s + n);
            // U+FF41..U+FF5A (EF BD 81..9A) become U+FF21..U+FF3A (EF BC A1..BA).
            if (len == 3 && c == 0xEF && U(s[i + 1]) == 0xBD && U(s[i + 2]) >= 0x81 &&
                U(s[i + 2]) <= 0x9A) {
                s[i + 1] = static_cast<char>(0xBC);
                s[i + 2] = static_cast<char>(U(s[i + 2]) + 0x20);
            }
            i += len;
        }
    }

    std::string toUtf8(std::string_view text) const override { return std::string(text); }
    std::string fromUtf8(std::string_view utf8) const override { return std::string(utf8); }
};

class Cp932Page final : public CodePage {
public:
    CodePageId id() const override { return CodePageId::Cp932; }
    const char* iconvName() const override { return "CP932"; }
    const char* xmlEncoding() const override { return "shift_jis"; }
    int nativeReadMode() const override { return 0; }
    bool isLeadByte(unsigned char c) const override {
        return (c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC);
    }
    // A lead byte takes the next byte with it whatever its value, as long as there is
    // one: that is how the system's double-byte scans behave.
    int charLength(const char* p, const char* end) const override {
        return isLeadByte(U(*p)) && end - p >= 2 ? 2 : 1;
    }
    int charWidth(const char* p, const char* end) const override { return charLength(p, end); }

    void upperInPlace(char* s, std::size_t n) const override {
        for (std::size_t i = 0; i < n;) {
            unsigned char c = U(s[i]);
            if (isLeadByte(c) && i + 1 < n) {
                // Full-width a..z (82 81..82 9A) become A..Z (82 60..82 79).
                unsigned char t = U(s[i + 1]);
                if (c == 0x82 && t >= 0x81 && t <= 0x9A)
                    s[i + 1] = static_cast<char>(t - 0x21);
                i += 2;
                continue;
            }
            if (c >= 'a' && c <= 'z')
                s[i] = static_cast<char>(c - 0x20);
            ++i;
        }
    }

    std::string toUtf8(std::string_view text) const override {
        for (char c : text)
            if (U(c) >= 0x80)
                return Convert(Cp932ToUtf8, text);
        return std::string(text);
    }
    std::string fromUtf8(std::string_view utf8) const override {
        for (char c : utf8)
            if (U(c) >= 0x80)
                return Convert(Utf8ToCp932, utf8);
        return std::string(utf8);
    }
};

const CodePage* g_internal = nullptr;

bool EqualsNoCase(std::string_view a, const char* b) {
    std::size_t n = std::strlen(b);
    if (a.size() != n)
        return false;
    for (std::size_t i = 0; i < n; ++i) {
        char x = a[i], y = b[i];
        if (x >= 'A' && x <= 'Z')
            x = static_cast<char>(x + 32);
        if (x != y)
            return false;
    }
    return true;
}

} // namespace

int CodePage::textWidth(std::string_view text) const {
    int w = 0;
    const char* p = text.data();
    const char* end = p + text.size();
    while (p < end) {
        w += charWidth(p, end);
        p += charLength(p, end);
    }
    return w;
}

std::size_t CodePage::prefixForWidth(std::string_view text, int columns) const {
    const char* begin = text.data();
    const char* p = begin;
    const char* end = p + text.size();
    int w = 0;
    while (p < end) {
        int cw = charWidth(p, end);
        if (w + cw > columns)
            break;
        w += cw;
        p += charLength(p, end);
    }
    return static_cast<std::size_t>(p - begin);
}

bool CodePage::isCharBoundary(std::string_view text, std::size_t pos) const {
    const char* p = text.data();
    const char* end = p + text.size();
    std::size_t i = 0;
    while (i < pos && p + i < end)
        i += static_cast<std::size_t>(charLength(p + i, end));
    return i == pos;
}

void LowerAsciiInPlace(char* s, std::size_t n) {
    // Steps over multibyte characters whole: a CP932 trail byte in 'A'..'Z' belongs to
    // its character (0x83 0x41 is a katakana, and must not turn into 0x83 0x61).
    const CodePage& cp = InternalCodePage();
    for (std::size_t i = 0; i < n;) {
        if (s[i] >= 'A' && s[i] <= 'Z')
            s[i] = static_cast<char>(s[i] + 32);
        i += static_cast<std::size_t>(cp.charLength(s + i, s + n));
    }
}

std::string LowerAscii(std::string_view text) {
    std::string s(text);
    LowerAsciiInPlace(&s[0], s.size());
    return s;
}

const CodePage& Utf8CodePage() {
    static const Utf8Page page;
    return page;
}

const CodePage& Cp932CodePage() {
    static const Cp932Page page;
    return page;
}

const CodePage& CodePageFor(CodePageId id) {
    return id == CodePageId::Cp932 ? Cp932CodePage() : Utf8CodePage();
}

const CodePage& InternalCodePage() {
    return g_internal ? *g_internal : Utf8CodePage();
}

void SetInternalCodePage(CodePageId id) {
    g_internal = &CodePageFor(id);
}

bool ParseCodePageName(std::string_view v, CodePageId& out) {
    for (const char* n : {"932", "cp932", "sjis", "shift_jis", "shift-jis", "windows-31j"})
        if (EqualsNoCase(v, n)) {
            out = CodePageId::Cp932;
            return true;
        }
    for (const char* n : {"utf-8", "utf8", "65001"})
        if (EqualsNoCase(v, n)) {
            out = CodePageId::Utf8;
            return true;
        }
    return false;
}

// The codeset of the locale the environment names for LC_CTYPE. When that locale is not
// installed the codeset is read from its name ("ja_JP.SJIS@x" gives "SJIS"), so that a
// Shift-JIS user on a machine without the locale's data still gets CP932.
std::string LocaleCodeset() {
    locale_t loc = newlocale(LC_CTYPE_MASK, "", static_cast<locale_t>(0));
    if (loc != static_cast<locale_t>(0)) {
        const char* codeset = nl_langinfo_l(CODESET, loc);
        std::string out = codeset ? codeset : "";
        freelocale(loc);
        return out;
    }
    const char* name = nullptr;
    for (const char* var : {"LC_ALL", "LC_CTYPE", "LANG"})
        if (const char* v = std::getenv(var); v && *v) {
            name = v;
            break;
        }
    if (!name)
        return std::string();
    std::string_view n = name;
    const std::size_t dot = n.find('.');
    if (dot == std::string_view::npos)
        return std::string();
    n.remove_prefix(dot + 1);
    return std::string(n.substr(0, n.find('@')));
}

bool CodesetIsShiftJis(std::string_view codeset) {
    for (const char* n : {"shift_jis", "sjis", "cp932", "windows-31j", "shift-jis"})
        if (EqualsNoCase(codeset, n))
            return true;
    return false;
}

CodePageId ChooseCodePage(std::string_view explicitValue, std::string* error) {
    CodePageId id = CodePageId::Utf8;
    if (!explicitValue.empty()) {
        if (ParseCodePageName(explicitValue, id))
            return id;
        if (error)
            *error = "unknown code page: " + std::string(explicitValue);
        return CodePageId::Utf8;
    }
    if (const char* env = std::getenv("VEL_CODEPAGE"); env && *env) {
        if (ParseCodePageName(env, id))
            return id;
        if (error)
            *error = std::string("unknown code page in VEL_CODEPAGE: ") + env;
        return CodePageId::Utf8;
    }
    return CodesetIsShiftJis(LocaleCodeset()) ? CodePageId::Cp932 : CodePageId::Utf8;
}

} // namespace vel
