#include "core/output/HtmlText.h"

#include "core/output/ReportText.h"
#include "core/text/HexDigits.h"
#include "core/text/LineScan.h"
#include "core/text/VisibleText.h"

#include <array>

namespace vel {

namespace {

// HTML 4 parsers know no &apos;.
const char* ReferenceFor(char c) {
    return c == '\'' ? "&#39;" : XmlEntityFor(c);
}

// The bytes that go into a page as they are: TAB and printable ASCII but for the
// characters that have a reference. A table, since the test runs on every byte.
constexpr std::array<bool, 256> kPlainBytes = [] {
    std::array<bool, 256> plain{};
    for (int c = 0x20; c < 0x7F; ++c)
        plain[static_cast<std::size_t>(c)] = true;
    for (unsigned char c : {'&', '<', '>', '"', '\'', '\t'})
        plain[c] = c == '\t';
    return plain;
}();

bool IsPlain(unsigned char c) {
    return kPlainBytes[c];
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

// A control shown by its name: in a span that the page marks, or in angle brackets.
void AppendControlName(std::string_view name, bool spans, std::string& out) {
    out += spans ? "<span class=\"cc\">" : "&lt;";
    out.append(name.data(), name.size());
    out += spans ? "</span>" : "&gt;";
}

// One character that is not ASCII, already UTF-8.
void AppendWide(std::string_view u, bool spans, std::string& out) {
    const std::uint32_t code = Utf8CodePoint(u);
    if (const char* name = BidiName(code)) {
        AppendControlName(name, spans, out);
        return;
    }
    // A C1 control or a line or paragraph separator, which a browser would drop or
    // break the row at: its code, as the panes show it ("<85>", "<U+2028>").
    if (IsC1Control(code) || IsLineSeparator(code)) {
        std::string escape;
        AppendControlEscape(code, escape);
        AppendControlName(std::string_view(escape).substr(1, escape.size() - 2), spans, out);
        return;
    }
    out.append(u.data(), u.size());
}

} // namespace

void AppendHtmlText(std::string_view text, std::string& out, bool spans) {
    out.reserve(out.size() + text.size());
    std::string scratch;
    ScanLine(text, IsPlain, [&](const LinePiece& piece) {
        switch (piece.kind) {
        case LinePieceKind::Plain:
            out.append(piece.bytes.data(), piece.bytes.size());
            break;
        case LinePieceKind::Control:
            out += DisplayText(piece.bytes); // its picture
            break;
        case LinePieceKind::Ascii: // every such byte that IsPlain refuses has a reference
            out += ReferenceFor(piece.bytes[0]);
            break;
        default:
            AppendWide(PieceUtf8(piece, scratch), spans, out);
        }
    });
}

bool IsPlainHtmlText(std::string_view text) {
    for (char c : text)
        if (!IsPlain(static_cast<unsigned char>(c)))
            return false;
    return true;
}

std::string HtmlText(std::string_view text, bool spans) {
    std::string out;
    AppendHtmlText(text, out, spans);
    return out;
}

std::string CssColor(std::uint32_t colorRef) {
    std::string out = "#";
    for (int shift = 0; shift < 24; shift += 8)
        AppendHexByte(static_cast<unsigned char>(colorRef >> shift), out, HexCase::Lower);
    return out;
}

} // namespace vel
