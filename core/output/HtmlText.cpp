#include "core/output/HtmlText.h"

#include "core/output/ReportText.h"
#include "core/text/CodePage.h"
#include "core/text/VisibleText.h"

#include <cstdio>

namespace vel {

namespace {

// HTML 4 parsers know no &apos;.
const char* ReferenceFor(char c) {
    return c == '\'' ? "&#39;" : XmlEntityFor(c);
}

bool IsPlain(unsigned char c) {
    return (c >= 0x20 && c < 0x7F && !ReferenceFor(static_cast<char>(c))) || c == '\t';
}

// The code point of one UTF-8 sequence of two or three bytes (0 otherwise).
std::uint32_t CodePointOf(std::string_view u) {
    const auto b = [&](std::size_t i) { return static_cast<unsigned char>(u[i]) & 0x3Fu; };
    if (u.size() == 2)
        return ((static_cast<unsigned char>(u[0]) & 0x1Fu) << 6) | b(1);
    if (u.size() == 3)
        return ((static_cast<unsigned char>(u[0]) & 0x0Fu) << 12) | (b(1) << 6) | b(2);
    return 0;
}

const char* BidiName(std::uint32_t cp) {
    switch (cp) {
    case 0x061C:
        return "ALM";
    case 0x200E:
        return "LRM";
    case 0x200F:
        return "RLM";
    case 0x202A:
        return "LRE";
    case 0x202B:
        return "RLE";
    case 0x202C:
        return "PDF";
    case 0x202D:
        return "LRO";
    case 0x202E:
        return "RLO";
    case 0x2066:
        return "LRI";
    case 0x2067:
        return "RLI";
    case 0x2068:
        return "FSI";
    case 0x2069:
        return "PDI";
    default:
        return nullptr;
    }
}

// One character that is not ASCII, already UTF-8.
void AppendWide(std::string_view u, bool spans, std::string& out) {
    if (const char* name = BidiName(CodePointOf(u))) {
        out += spans ? "<span class=\"cc\">" : "&lt;";
        out += name;
        out += spans ? "</span>" : "&gt;";
        return;
    }
    out.append(u.data(), u.size());
}

} // namespace

void AppendHtmlText(std::string_view text, std::string& out, bool spans) {
    const CodePage& cp = InternalCodePage();
    const bool utf8 = cp.id() == CodePageId::Utf8;
    const char* p = text.data();
    const char* end = p + text.size();
    out.reserve(out.size() + text.size());
    while (p < end) {
        const char* run = p;
        while (run < end && IsPlain(static_cast<unsigned char>(*run)))
            ++run;
        out.append(p, static_cast<std::size_t>(run - p));
        p = run;
        if (p == end)
            break;
        const unsigned char c = static_cast<unsigned char>(*p);
        if (c < 0x80) {
            if (const char* reference = ReferenceFor(static_cast<char>(c)))
                out += reference;
            else
                out += DisplayText(std::string_view(p, 1)); // its picture
            ++p;
            continue;
        }
        int len = cp.charLength(p, end);
        // A CP932 lead byte before a control stands alone, so the control shows too.
        if (len == 2 && IsHiddenControl(static_cast<unsigned char>(p[1])))
            len = 1;
        const std::string_view ch(p, static_cast<std::size_t>(len));
        p += len;
        if (utf8) {
            AppendWide(len > 1 ? ch : std::string_view("\xEF\xBF\xBD"), spans, out);
        } else {
            const std::string u = cp.toUtf8(ch);
            const bool decoded =
                u.size() > 1 &&
                Utf8CodePage().charLength(u.data(), u.data() + u.size()) == int(u.size());
            AppendWide(decoded ? std::string_view(u) : std::string_view("\xEF\xBF\xBD"), spans,
                       out);
        }
    }
}

std::string HtmlText(std::string_view text, bool spans) {
    std::string out;
    AppendHtmlText(text, out, spans);
    return out;
}

std::string CssColor(std::uint32_t colorRef) {
    char buf[8];
    std::snprintf(buf, sizeof buf, "#%02x%02x%02x", colorRef & 0xFFu, (colorRef >> 8) & 0xFFu,
                  (colorRef >> 16) & 0xFFu);
    return buf;
}

} // namespace vel
