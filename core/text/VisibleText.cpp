#include "core/text/VisibleText.h"

#include "core/text/CodePage.h"

namespace vel {

namespace {

void PutUtf8(std::uint32_t cp, std::string& out) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

// The length of the character at p as the visible forms take it: a CP932 lead byte
// followed by a control byte stands alone, so that the control is shown too.
int VisibleLength(const CodePage& cp, const char* p, const char* end) {
    const int len = cp.charLength(p, end);
    if (len == 2 && IsHiddenControl(static_cast<unsigned char>(p[1])))
        return 1;
    return len;
}

bool IsPlainAscii(unsigned char c) {
    return (c >= 0x20 && c < 0x7F) || c == '\t';
}

// The code point of a UTF-8 character of len bytes (len > 1, well formed).
std::uint32_t DecodeUtf8(const char* p, int len) {
    std::uint32_t cp = static_cast<unsigned char>(p[0]) & (0x7F >> len);
    for (int i = 1; i < len; ++i)
        cp = (cp << 6) | (static_cast<unsigned char>(p[i]) & 0x3F);
    return cp;
}

void AppendHex(std::uint32_t value, int digits, std::string& out) {
    static const char kHex[] = "0123456789ABCDEF";
    for (int shift = (digits - 1) * 4; shift >= 0; shift -= 4)
        out += kHex[(value >> shift) & 0xF];
}

// A hidden control byte: its picture under UTF-8; under CP932, which has no pictures,
// the caret form ("^[" for ESC, "^?" for DEL).
void AppendControl(unsigned char c, bool pictures, std::string& out) {
    if (pictures) {
        PutUtf8(ControlPicture(c), out);
        return;
    }
    out += '^';
    out += c == 0x7F ? '?' : static_cast<char>(c + 0x40);
}

void AppendVisibleKeeping(std::string_view text, bool keepLineBreaks, std::string& out) {
    const CodePage& cp = InternalCodePage();
    const bool utf8 = cp.id() == CodePageId::Utf8;
    const char* p = text.data();
    const char* end = p + text.size();
    out.reserve(out.size() + text.size());
    while (p < end) {
        // A run of printable ASCII and tabs goes over as it is, at once: such a byte is
        // a whole character in every code page, and most lines are nothing else.
        const char* run = p;
        while (run < end && IsPlainAscii(static_cast<unsigned char>(*run)))
            ++run;
        if (run != p) {
            out.append(p, static_cast<std::size_t>(run - p));
            p = run;
            continue;
        }
        const unsigned char c = static_cast<unsigned char>(*p);
        if (IsHiddenControl(c) && !(keepLineBreaks && c == '\n')) {
            AppendControl(c, utf8, out);
            ++p;
            continue;
        }
        const int len = VisibleLength(cp, p, end);
        if (utf8 && len > 1)
            if (const std::uint32_t code = DecodeUtf8(p, len);
                IsC1Control(code) || IsDirectionalControl(code)) {
                AppendControlEscape(code, out);
                p += len;
                continue;
            }
        out.append(p, static_cast<std::size_t>(len));
        p += len;
    }
}

} // namespace

void AppendControlEscape(std::uint32_t code, std::string& out) {
    out += '<';
    if (code <= 0xFF) {
        AppendHex(code, 2, out);
    } else {
        out += "U+";
        AppendHex(code, 4, out);
    }
    out += '>';
}

std::uint32_t DirectionalMark(std::uint32_t code) {
    switch (code) {
    case 0x202A:       // LRE
    case 0x202D:       // LRO
    case 0x2066:       // LRI
    case 0x200E:       // LRM
        return 0x21FE; // rightwards open-headed arrow
    case 0x202B:       // RLE
    case 0x202E:       // RLO
    case 0x2067:       // RLI
    case 0x200F:       // RLM
    case 0x061C:       // ALM
        return 0x21FD; // leftwards open-headed arrow
    case 0x2068:       // FSI
        return 0x21FF; // left right open-headed arrow
    default:           // PDF, PDI
        return 0x21E4; // leftwards arrow to bar
    }
}

void AppendVisible(std::string_view text, std::string& out) {
    AppendVisibleKeeping(text, false, out);
}

std::string VisibleText(std::string_view text) {
    std::string out;
    AppendVisibleKeeping(text, false, out);
    return out;
}

std::string VisibleMessage(std::string_view text) {
    std::string out;
    AppendVisibleKeeping(text, true, out);
    return out;
}

std::string DisplayText(std::string_view text) {
    const CodePage& cp = InternalCodePage();
    const CodePage& utf8 = Utf8CodePage();
    std::string out;
    out.reserve(text.size() + text.size() / 2);
    const char* p = text.data();
    const char* end = p + text.size();
    while (p < end) {
        const unsigned char c = static_cast<unsigned char>(*p);
        if (IsHiddenControl(c)) {
            PutUtf8(ControlPicture(c), out);
            ++p;
            continue;
        }
        const int len = VisibleLength(cp, p, end);
        const std::string_view ch(p, static_cast<std::size_t>(len));
        p += len;
        if (c < 0x80) {
            out += static_cast<char>(c);
            continue;
        }
        // One character: it converts to one well-formed UTF-8 sequence (of two bytes or
        // more, since it is not ASCII), or it is a byte or a pair that does not decode.
        if (cp.id() == CodePageId::Utf8) {
            if (len > 1 && IsDirectionalControl(DecodeUtf8(ch.data(), len)))
                PutUtf8(DirectionalMark(DecodeUtf8(ch.data(), len)), out);
            else
                out += len > 1 ? ch : std::string_view("\xEF\xBF\xBD");
            continue;
        }
        const std::string u = cp.toUtf8(ch);
        const bool decoded =
            u.size() > 1 && utf8.charLength(u.data(), u.data() + u.size()) == int(u.size());
        out += decoded ? std::string_view(u) : std::string_view("\xEF\xBF\xBD");
    }
    return out;
}

} // namespace vel
