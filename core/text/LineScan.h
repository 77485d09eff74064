#pragma once
// One walk over a text in the internal code page, cut into the pieces that the visible
// forms (reports, messages, panes, HTML pages) treat each in their own way: runs of
// plain ASCII, control bytes, other ASCII bytes, and the characters above ASCII, whole
// or undecodable. The walk is the hot loop of every report line, so it is a template
// that the caller's handler is inlined into.

#include "core/text/CodePage.h"
#include "core/text/VisibleText.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace vel {

enum class LinePieceKind {
    Plain,     // a run of ASCII bytes the caller's test passed (whole characters in every page)
    Control,   // one hidden control byte (IsHiddenControl)
    Ascii,     // one other ASCII byte
    Utf8Char,  // under UTF-8: one well-formed sequence of two bytes or more; `code` is set
    BadByte,   // under UTF-8: one byte above ASCII that starts no well-formed sequence
    Cp932Char, // under CP932: one character above ASCII (a byte or a pair), decoded or not
};

struct LinePiece {
    LinePieceKind kind;
    std::string_view bytes;
    std::uint32_t code = 0; // of a Utf8Char
};

// Printable ASCII and TAB: a byte that is a whole character in every code page and is
// shown as it is.
inline bool IsPlainAscii(unsigned char c) {
    return (c >= 0x20 && c < 0x7F) || c == '\t';
}

// The code point of a well-formed UTF-8 sequence of two bytes or more.
inline std::uint32_t Utf8CodePoint(std::string_view u) {
    const int len = static_cast<int>(u.size());
    std::uint32_t cp = static_cast<unsigned char>(u[0]) & (0x7F >> len);
    for (int i = 1; i < len; ++i)
        cp = (cp << 6) | (static_cast<unsigned char>(u[static_cast<std::size_t>(i)]) & 0x3F);
    return cp;
}

// The byte length of the character at p as the visible forms take it: a CP932 lead byte
// followed by a control byte stands alone, so that the control is shown too.
inline int VisibleCharLength(const CodePage& cp, const char* p, const char* end) {
    const int len = cp.charLength(p, end);
    if (len == 2 && IsHiddenControl(static_cast<unsigned char>(p[1])))
        return 1;
    return len;
}

// Calls visit(const LinePiece&) for every piece of `text`, in order. `plain(c)` picks the
// bytes that go over in Plain runs; it must hold for ASCII bytes only, and never for a
// hidden control.
template <typename Plain, typename Visit>
void ScanLine(std::string_view text, Plain plain, Visit visit) {
    const CodePage& cp = InternalCodePage();
    const bool utf8 = cp.id() == CodePageId::Utf8;
    const char* p = text.data();
    const char* const end = p + text.size();
    while (p < end) {
        const char* run = p;
        while (run < end && plain(static_cast<unsigned char>(*run)))
            ++run;
        if (run != p) {
            visit(LinePiece{LinePieceKind::Plain, {p, static_cast<std::size_t>(run - p)}});
            p = run;
            continue;
        }
        const unsigned char c = static_cast<unsigned char>(*p);
        if (c < 0x80) {
            visit(LinePiece{IsHiddenControl(c) ? LinePieceKind::Control : LinePieceKind::Ascii,
                            {p, 1}});
            ++p;
            continue;
        }
        const int len = VisibleCharLength(cp, p, end);
        const std::string_view ch(p, static_cast<std::size_t>(len));
        p += len;
        if (!utf8)
            visit(LinePiece{LinePieceKind::Cp932Char, ch});
        else if (len > 1)
            visit(LinePiece{LinePieceKind::Utf8Char, ch, Utf8CodePoint(ch)});
        else
            visit(LinePiece{LinePieceKind::BadByte, ch});
    }
}

// The UTF-8 of a piece above ASCII (Utf8Char, BadByte, Cp932Char): the character itself,
// converted where the page is CP932, or U+FFFD for bytes that do not decode. The result
// may point into `scratch`.
std::string_view PieceUtf8(const LinePiece& piece, std::string& scratch);

} // namespace vel
