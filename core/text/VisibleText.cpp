#include "core/text/VisibleText.h"

#include "core/text/HexDigits.h"
#include "core/text/LineScan.h"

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
    const bool pictures = InternalCodePage().id() == CodePageId::Utf8;
    out.reserve(out.size() + text.size());
    // A run of printable ASCII and tabs goes over as it is, at once: most lines are
    // nothing else. Multibyte characters go over whole, undecodable bytes as they are.
    ScanLine(text, IsPlainAscii, [&](const LinePiece& piece) {
        const unsigned char c = static_cast<unsigned char>(piece.bytes[0]);
        if (piece.kind == LinePieceKind::Control && !(keepLineBreaks && c == '\n'))
            AppendControl(c, pictures, out);
        else if (piece.kind == LinePieceKind::Utf8Char &&
                 (IsC1Control(piece.code) || IsDirectionalControl(piece.code)))
            AppendControlEscape(piece.code, out);
        else
            out.append(piece.bytes.data(), piece.bytes.size());
    });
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
    std::string out;
    out.reserve(text.size() + text.size() / 2);
    std::string scratch;
    ScanLine(text, IsPlainAscii, [&](const LinePiece& piece) {
        switch (piece.kind) {
        case LinePieceKind::Plain:
        case LinePieceKind::Ascii:
            out.append(piece.bytes.data(), piece.bytes.size());
            break;
        case LinePieceKind::Control:
            PutUtf8(ControlPicture(static_cast<unsigned char>(piece.bytes[0])), out);
            break;
        default:
            if (piece.kind == LinePieceKind::Utf8Char && IsDirectionalControl(piece.code))
                PutUtf8(DirectionalMark(piece.code), out);
            else if (piece.kind == LinePieceKind::Utf8Char &&
                     (IsC1Control(piece.code) || IsLineSeparator(piece.code)))
                AppendControlEscape(piece.code, out);
            else
                out += PieceUtf8(piece, scratch);
        }
    });
    return out;
}

} // namespace vel
