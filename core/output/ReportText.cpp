#include "core/output/ReportText.h"

#include "core/text/CodePage.h"
#include "core/text/TextColumns.h"

#include <cstdio>

namespace vel {

const char* const kReportNamespace = "urn:teralune-lab:vel:report";

namespace {

const char* EntityFor(char c) {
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

bool IsXmlControl(unsigned char c) {
    return c < 0x20 && c != '\t' && c != '\n' && c != '\r';
}

// A character that the declared encoding decodes: for UTF-8 a single ASCII byte or a
// well-formed sequence (charLength reports a malformed one as a lone byte); for CP932
// an ASCII byte, a half-width katakana, or a lead byte followed by a valid trail byte.
bool DecodesAt(const CodePage& cp, const char* p, int len) {
    unsigned char c = static_cast<unsigned char>(*p);
    if (c < 0x80)
        return true;
    if (cp.id() == CodePageId::Utf8)
        return len > 1;
    if (len == 1)
        return c >= 0xA1 && c <= 0xDF;
    unsigned char t = static_cast<unsigned char>(p[1]);
    return (t >= 0x40 && t <= 0x7E) || (t >= 0x80 && t <= 0xFC);
}

void AppendEscaped(std::string_view text, bool sanitize, std::string& out) {
    const CodePage& cp = InternalCodePage();
    const char* p = text.data();
    const char* end = p + text.size();
    const char* replacement = cp.id() == CodePageId::Utf8 ? "\xEF\xBF\xBD" : "?";
    while (p < end) {
        int len = cp.charLength(p, end);
        if (len == 1) {
            if (const char* entity = EntityFor(*p)) {
                out += entity;
                ++p;
                continue;
            }
            if (sanitize && IsXmlControl(static_cast<unsigned char>(*p))) {
                out += replacement;
                ++p;
                continue;
            }
        }
        if (sanitize && !DecodesAt(cp, p, len)) {
            // Only the offending byte goes: what follows a bad lead byte is read again.
            out += replacement;
            ++p;
            continue;
        }
        out.append(p, static_cast<std::size_t>(len));
        p += len;
    }
}

} // namespace

std::string EscapeXml(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    AppendEscaped(text, false, out);
    return out;
}

void AppendXmlCharData(std::string_view text, std::string& out) {
    AppendEscaped(text, true, out);
}

void AppendCutToWidth(std::string_view text, int width, std::string& out) {
    if (width < 1)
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
    if (digits == 0)
        return;
    if (lineNo == -1) {
        out.append(static_cast<std::size_t>(digits), ' ');
        return;
    }
    if (lineNo < 0) {
        char buf[24];
        int n = std::snprintf(buf, sizeof buf, "%0*d", digits, lineNo);
        out.append(buf, static_cast<std::size_t>(n));
        return;
    }
    char buf[16];
    int n = 0;
    unsigned v = static_cast<unsigned>(lineNo);
    do {
        buf[n++] = static_cast<char>('0' + v % 10);
        v /= 10;
    } while (v != 0);
    if (n < digits)
        out.append(static_cast<std::size_t>(digits - n), '0');
    while (n > 0)
        out += buf[--n];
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
