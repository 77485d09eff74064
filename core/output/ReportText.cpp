#include "core/output/ReportText.h"

#include "core/text/CodePage.h"
#include "core/text/Cp932Tables.h"
#include "core/text/HexDigits.h"
#include "core/text/LineScan.h"
#include "core/text/TextColumns.h"
#include "core/text/VisibleText.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>

namespace vel {

const char* const kReportNamespace = "urn:teralune-lab:vel:report";

const char* XmlEntityFor(char c) {
    switch (c) {
    case '&':
        return "&amp;";
    case '<':
        return "&lt;";
    case '>':
        return "&gt;";
    case '\'':
        return "&apos;";
    case '"':
        return "&quot;";
    default:
        return nullptr;
    }
}

namespace {

void AppendEscaped(std::string_view text, std::string& out) {
    const CodePage& cp = InternalCodePage();
    const char* p = text.data();
    const char* end = p + text.size();
    while (p < end) {
        int len = cp.charLength(p, end);
        if (len == 1) {
            if (const char* entity = XmlEntityFor(*p)) {
                out += entity;
                ++p;
                continue;
            }
        }
        out.append(p, static_cast<std::size_t>(len));
        p += len;
    }
}

void AppendCharRef(std::uint32_t codePoint, std::string& out) {
    out += "&#x";
    AppendHex(codePoint, 1, out);
    out += ';';
}

void AppendUtf8(std::uint32_t cp, std::string& out) {
    if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
    } else {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    }
    out += static_cast<char>(0x80 | (cp & 0x3F));
}

// An ASCII byte as XML character data: markup characters as entities, CR as a
// character reference (a parser would turn a raw one into LF), and the controls that
// XML cannot carry at all (not even as references) as their pictures.
void AppendXmlAscii(unsigned char c, bool utf8, std::string& out) {
    if (const char* entity = XmlEntityFor(static_cast<char>(c)))
        out += entity;
    else if (c == '\r')
        out += "&#xD;";
    else if (c < 0x20 && c != '\t' && c != '\n')
        utf8 ? AppendUtf8(ControlPicture(c), out) : AppendCharRef(ControlPicture(c), out);
    else
        out += static_cast<char>(c);
}

// A character of UTF-8 text: a byte that does not decode, and U+FFFE and U+FFFF (not
// characters of XML), become U+FFFD. Returns the bytes used. For a name, each byte of
// such a character, and of a U+FFFD itself, becomes U+FFFD and its two hexadecimal
// digits, so that two names stay two and each can be had back, as the file system's
// names under CP932 carry their bytes.
int AppendXmlUtf8(const CodePage& cp, const char* p, const char* end, bool name, std::string& out) {
    const int len = cp.charLength(p, end);
    const unsigned char* u = reinterpret_cast<const unsigned char*>(p);
    const bool nonCharacter = len == 3 && u[0] == 0xEF && u[1] == 0xBF && u[2] >= 0xBD;
    const bool replacement = nonCharacter && u[2] == 0xBD;
    if (name && (len == 1 || nonCharacter)) {
        for (int i = 0; i < len; ++i) {
            out += "\xEF\xBF\xBD";
            AppendHexByte(u[i], out);
        }
    } else if ((len == 1 || nonCharacter) && !replacement) {
        out += "\xEF\xBF\xBD";
    } else if (const std::uint32_t code =
                   len <= 3 ? Utf8CodePoint({p, static_cast<std::size_t>(len)}) : 0;
               IsC1Control(code) || IsDirectionalControl(code)) {
        AppendCharRef(code, out); // kept, but never applied raw by a viewer of the file
    } else {
        out.append(p, static_cast<std::size_t>(len));
    }
    return len;
}

// A character of CP932 text under the declaration shift_jis: written as it is when
// Shift_JIS holds it, else as a reference to its code point; a byte that does not
// decode becomes a reference to U+FFFD, and what follows it is read again.
int AppendXmlCp932(const CodePage& cp, const char* p, const char* end, std::string& out) {
    const unsigned char* u = reinterpret_cast<const unsigned char*>(p);
    int len = cp.charLength(p, end);
    if (len == 2 && u[1] < 0x40)
        len = 1; // no trail byte: a control or markup byte is never swallowed
    const unsigned code = len == 2 ? (u[0] << 8) | u[1] : u[0];
    if (ShiftJisHolds(code)) {
        out.append(p, static_cast<std::size_t>(len));
        return len;
    }
    if (const std::uint32_t codePoint = Cp932CodePoint(code)) {
        AppendCharRef(codePoint, out);
        return len;
    }
    AppendCharRef(0xFFFD, out);
    return 1;
}

void AppendXmlText(std::string_view text, bool name, std::string& out) {
    const CodePage& cp = InternalCodePage();
    const bool utf8 = cp.id() == CodePageId::Utf8;
    const char* p = text.data();
    const char* end = p + text.size();
    while (p < end) {
        const unsigned char c = static_cast<unsigned char>(*p);
        if (c < 0x80) {
            AppendXmlAscii(c, utf8, out);
            ++p;
        } else {
            p += utf8 ? AppendXmlUtf8(cp, p, end, name, out) : AppendXmlCp932(cp, p, end, out);
        }
    }
}

} // namespace

std::string EscapeXml(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    AppendEscaped(text, out);
    return out;
}

void AppendXmlCharData(std::string_view text, std::string& out) {
    AppendXmlText(text, false, out);
}

void AppendXmlName(std::string_view text, std::string& out) {
    AppendXmlText(text, true, out);
}

std::string XmlReportHead(const char* root, const char* pathTag,
                          const PerSide<std::string>& paths) {
    std::string head = "<?xml version=\"1.0\" encoding=\"";
    head += InternalCodePage().xmlEncoding();
    head += "\"?>\n<diff:";
    head += root;
    head += " xmlns:diff=\"";
    head += kReportNamespace;
    head += "\">\n";
    for (Side side : kBothSides) {
        const std::string tag = "diff:" + std::string(pathTag) + std::to_string(SideNumber(side));
        head += "<" + tag + ">";
        AppendXmlName(paths[side], head);
        head += "</" + tag + ">\n";
    }
    return head;
}

void AppendCutToWidth(std::string_view text, int width, std::string& out) {
    if (width < 0)
        return;
    std::string_view kept = text.substr(0, PrefixForColumns(text, width));
    out.append(kept.data(), kept.size());
    out.append(static_cast<std::size_t>(width - TextColumns(kept)), ' ');
}

std::string CutToWidth(std::string_view text, int width) {
    std::string out;
    AppendCutToWidth(text, width, out);
    return out;
}

void AppendPaddedToWidth(std::string_view text, int width, std::string& out) {
    out.append(text.data(), text.size());
    int used = TextColumns(text);
    if (used < width)
        out.append(static_cast<std::size_t>(width - used), ' ');
}

int LineNumberDigits(int lineNumWidth) {
    return lineNumWidth >= 0 && lineNumWidth <= 8 ? lineNumWidth : 5;
}

void AppendLineNumber(int lineNo, int digits, std::string& out) {
    const std::size_t at = out.size();
    out.resize(at + static_cast<std::size_t>(std::max(digits, kLineNumberRoom)));
    out.resize(static_cast<std::size_t>(PutLineNumber(lineNo, digits, &out[at]) - out.data()));
}

char* PutLineNumber(int lineNo, int digits, char* out) {
    if (digits <= 0)
        return out;
    if (lineNo == -1) {
        std::memset(out, ' ', static_cast<std::size_t>(digits));
        return out + digits;
    }
    if (lineNo < 0) {
        char buf[kLineNumberRoom];
        const int n = std::snprintf(buf, sizeof buf, "%d", lineNo);
        // "%0*d": the zeros go between the sign and the digits.
        *out++ = '-';
        const int pad = digits - n;
        if (pad > 0) {
            std::memset(out, '0', static_cast<std::size_t>(pad));
            out += pad;
        }
        std::memcpy(out, buf + 1, static_cast<std::size_t>(n - 1));
        return out + n - 1;
    }
    // The digits from the right, then copied after the zeros that pad them.
    char buf[16];
    char* first = buf + sizeof buf;
    unsigned v = static_cast<unsigned>(lineNo);
    do {
        *--first = static_cast<char>('0' + v % 10);
        v /= 10;
    } while (v != 0);
    const int n = static_cast<int>(buf + sizeof buf - first);
    if (n < digits) {
        std::memset(out, '0', static_cast<std::size_t>(digits - n));
        out += digits - n;
    }
    std::memcpy(out, first, static_cast<std::size_t>(n));
    return out + n;
}

const char* FileRowMark(int status) {
    switch (status) {
    case 1:
        return " L";
    case 2:
        return " R";
    case -10:
        return " M";
    default:
        return "  ";
    }
}

const char* FileRowAttr(int status) {
    switch (status) {
    case 1:
        return "L";
    case 2:
        return "R";
    case -10:
        return "M";
    case -1:
    case -2:
        return "N";
    default:
        return "S";
    }
}

const char* FolderEntryMark(int status) {
    switch (status) {
    case 1:
        return "L";
    case 2:
        return "R";
    default:
        return " ";
    }
}

const char* FolderEntryAttr(int status) {
    switch (status) {
    case 1:
        return "L";
    case 2:
        return "R";
    case -1:
    case -2:
        return "N";
    default:
        return "S";
    }
}

} // namespace vel
