#pragma once
// The internal code page: the multibyte encoding in which every text inside Vel
// (lines, paths, settings strings, reports) is held. It is chosen once at start-up
// and never changes during a run. Two exist: UTF-8 and CP932 (Shift-JIS as Windows
// defines it). Every rule that speaks of lead and trail bytes means "a multibyte
// character of the internal code page": scans step over whole characters.

#include <cstddef>
#include <string>
#include <string_view>

namespace vel {

enum class CodePageId { Utf8, Cp932 };

// The directional formatting characters: the embeddings and overrides U+202A..U+202E,
// the isolates U+2066..U+2069 and the marks U+200E, U+200F and U+061C. Applied, they
// reorder what is drawn, so that a line can look like one it is not; Vel shows each
// as a visible mark instead.
constexpr unsigned kDirectionalControls[] = {0x061C, 0x200E, 0x200F, 0x202A, 0x202B, 0x202C,
                                             0x202D, 0x202E, 0x2066, 0x2067, 0x2068, 0x2069};
constexpr bool IsDirectionalControl(unsigned cp) {
    return cp == 0x061C || cp == 0x200E || cp == 0x200F || (cp >= 0x202A && cp <= 0x202E) ||
           (cp >= 0x2066 && cp <= 0x2069);
}

class CodePage {
public:
    virtual ~CodePage() = default;

    virtual CodePageId id() const = 0;
    // The iconv name of the encoding ("UTF-8", "CP932").
    virtual const char* iconvName() const = 0;
    // What an XML declaration names it ("UTF-8", "shift_jis").
    virtual const char* xmlEncoding() const = 0;
    // Read mode of the options that means "files in this code page" (4 UTF-8, 0 SJIS).
    virtual int nativeReadMode() const = 0;

    // True when the byte can start a multibyte character (a CP932 lead byte, a UTF-8
    // lead byte 0xC2..0xF4).
    virtual bool isLeadByte(unsigned char c) const = 0;
    // Byte length (1..4) of the character that starts at p; never reaches past end.
    // A malformed or cut sequence counts as one byte so that scans always advance.
    // Precondition: p < end.
    virtual int charLength(const char* p, const char* end) const = 0;
    // Display width in columns of the character at p (see charLength): 1, 2 for East
    // Asian wide and full-width characters, 0 for combining marks and zero-width
    // characters (a directional control counts 1: it is shown as a mark). Under CP932
    // each byte is a column.
    virtual int charWidth(const char* p, const char* end) const = 0;

    // Upper-cases, in place, ASCII letters and the full-width Latin letters (the
    // folding used by LineHash). The byte length of every character is kept.
    virtual void upperInPlace(char* s, std::size_t n) const = 0;

    // Conversion to and from UTF-8 (the interchange form at the Qt boundary and in
    // stored settings). Bytes that do not decode are kept as they are.
    virtual std::string toUtf8(std::string_view text) const = 0;
    virtual std::string fromUtf8(std::string_view utf8) const = 0;

    // Display width of a whole text in columns.
    int textWidth(std::string_view text) const;
    // Length in bytes of the longest prefix of text that is at most `columns` wide and
    // does not end inside a character (so characters of no width after the last one
    // that fits are kept with it).
    std::size_t prefixForWidth(std::string_view text, int columns) const;
    // True when byte offset `pos` of text starts a character (is not a trail byte).
    bool isCharBoundary(std::string_view text, std::size_t pos) const;
};

// Lower-cases ASCII letters only, in place (folder pairing keys); multibyte characters
// of the internal code page, trail bytes included, are left as they are.
void LowerAsciiInPlace(char* s, std::size_t n);
std::string LowerAscii(std::string_view text);

const CodePage& Utf8CodePage();
const CodePage& Cp932CodePage();
const CodePage& CodePageFor(CodePageId id);

// The code page chosen for this run. Defaults to UTF-8 until SetInternalCodePage.
const CodePage& InternalCodePage();
void SetInternalCodePage(CodePageId id);

// Parses a --codepage= / VEL_CODEPAGE value: "932", "cp932", "sjis", "shift_jis" give
// CP932; "utf-8", "utf8", "65001" give UTF-8. Returns false for anything else.
bool ParseCodePageName(std::string_view value, CodePageId& out);
// The codeset of the locale the environment names for LC_CTYPE ("UTF-8", "SJIS"; read
// from the name when the locale is not installed); "" when there is none.
std::string LocaleCodeset();
// True when a locale codeset (nl_langinfo(CODESET)) names Shift-JIS.
bool CodesetIsShiftJis(std::string_view codeset);
// The choice at start-up: an explicit value (from --codepage=, may be empty) wins, then
// the VEL_CODEPAGE environment variable, then the locale's codeset. `error` is set and
// UTF-8 returned when an explicit or environment value cannot be parsed.
CodePageId ChooseCodePage(std::string_view explicitValue, std::string* error = nullptr);

} // namespace vel
