#include "core/paths/SystemNames.h"

#include "core/text/Cp932Tables.h"
#include "core/text/HexDigits.h"

#include <atomic>

namespace vel {

namespace {

constexpr unsigned char kEscape = 0xFF;

std::atomic<int> g_systemPage{-1};

inline unsigned char U(char c) {
    return static_cast<unsigned char>(c);
}

void PutEscape(unsigned char b, std::string& out) {
    out += static_cast<char>(kEscape);
    AppendHexByte(b, out);
}

int HexValue(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// The byte an escape at p stands for, or -1 when p holds no escape.
int EscapedByte(const char* p, const char* end) {
    if (end - p < 3 || U(p[0]) != kEscape)
        return -1;
    const int hi = HexValue(p[1]), lo = HexValue(p[2]);
    return hi < 0 || lo < 0 ? -1 : hi * 16 + lo;
}

// True when every character of `text` is a real character of `cp`, one that its table
// decodes, not a byte that the conversions keep as it was.
bool Decodes(const CodePage& cp, std::string_view text) {
    const char* p = text.data();
    const char* end = p + text.size();
    while (p < end) {
        const int len = cp.charLength(p, end);
        if (U(*p) >= 0x80) {
            const bool ok =
                cp.id() == CodePageId::Utf8
                    ? len > 1
                    : Cp932CodePoint(len == 2 ? (U(p[0]) << 8) | U(p[1]) : U(p[0])) != 0;
            if (!ok)
                return false;
        }
        p += len;
    }
    return true;
}

// One character `ch` (not ASCII) of `from` converted into `to`, when both encodings
// hold it and it converts back to the same bytes; false (nothing appended) otherwise.
bool ConvertChar(const CodePage& from, const CodePage& to, std::string_view ch, std::string& out) {
    if (!Decodes(from, ch))
        return false;
    const std::string utf8 = from.toUtf8(ch);
    const std::string there = to.fromUtf8(utf8);
    if (!Decodes(to, there) || to.toUtf8(there) != utf8 || from.fromUtf8(utf8) != ch)
        return false;
    out += there;
    return true;
}

// Converts text of `from` into `to`, escaping what does not convert; `unescape` reads
// the escapes of `from` back into their bytes first.
std::string Convert(const CodePage& from, const CodePage& to, std::string_view text,
                    bool unescape) {
    std::string out;
    out.reserve(text.size() + text.size() / 2);
    const char* p = text.data();
    const char* end = p + text.size();
    while (p < end) {
        if (U(*p) < 0x80) {
            out += *p++;
            continue;
        }
        if (unescape) {
            if (const int b = EscapedByte(p, end); b >= 0) {
                out += static_cast<char>(b);
                p += 3;
                continue;
            }
        }
        int len = from.charLength(p, end);
        if (len == 2 && U(p[1]) < 0x40)
            len = 1; // a CP932 lead byte without a trail byte never takes a "/" with it
        if (len > 1 || from.id() == CodePageId::Cp932) {
            if (ConvertChar(from, to, std::string_view(p, static_cast<std::size_t>(len)), out)) {
                p += len;
                continue;
            }
        }
        if (unescape)
            out += *p++; // a byte that came from nowhere else: kept as it is
        else
            for (int k = 0; k < len; ++k)
                PutEscape(U(*p++), out);
    }
    return out;
}

} // namespace

CodePageId SystemNameCodePage() {
    int page = g_systemPage.load();
    if (page < 0) {
        page = CodesetIsShiftJis(LocaleCodeset()) ? static_cast<int>(CodePageId::Cp932)
                                                  : static_cast<int>(CodePageId::Utf8);
        g_systemPage.store(page);
    }
    return static_cast<CodePageId>(page);
}

void SetSystemNameCodePage(CodePageId id) {
    g_systemPage.store(static_cast<int>(id));
}

std::string NameFromSystem(std::string_view systemBytes) {
    const CodePage& internal = InternalCodePage();
    if (internal.id() == SystemNameCodePage())
        return std::string(systemBytes);
    return Convert(CodePageFor(SystemNameCodePage()), internal, systemBytes, false);
}

std::string NameToSystem(std::string_view name) {
    const CodePage& internal = InternalCodePage();
    if (internal.id() == SystemNameCodePage())
        return std::string(name);
    return Convert(internal, CodePageFor(SystemNameCodePage()), name, true);
}

} // namespace vel
