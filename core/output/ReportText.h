#pragma once
// Text pieces of the comparison reports: XML escaping, the multibyte-safe cut to a
// width, the line-number column and the marks of the row statuses. Texts are in the
// internal code page; widths count its display columns (bytes under CP932).

#include "core/Side.h"

#include <string>
#include <string_view>

namespace vel {

// The entity of &, <, >, ' or ", else null.
const char* XmlEntityFor(char c);

// Replaces &, <, >, ' and " (single-byte characters only; multibyte characters are
// passed over whole) by their entities. Everything else is copied unchanged.
std::string EscapeXml(std::string_view text);

// EscapeXml, appended to `out`, and also made fit for XML character data in the
// declared encoding, so that every parser accepts the report:
// - a C0 control that XML cannot carry becomes its control picture (U+2400 + c), TAB
//   and LF stay, CR is written as "&#xD;" (a raw one would be read as LF);
// - under UTF-8, a byte that does not decode and U+FFFE / U+FFFF become U+FFFD, and
//   the C1 and the directional controls numeric character references;
// - under CP932 (declared shift_jis), a character that Shift_JIS does not hold as the
//   same character (the CP932 extensions such as 0x8740) becomes a numeric character
//   reference, a byte that does not decode "&#xFFFD;".
void AppendXmlCharData(std::string_view text, std::string& out);
// The same for a file or folder name or a path: under UTF-8 each byte that does not
// decode, and each byte of a U+FFFD, becomes U+FFFD followed by its two upper-case
// hexadecimal digits, so that different names never read the same and the bytes can
// be had back (the form the file system's names take under CP932).
void AppendXmlName(std::string_view text, std::string& out);

// Exactly `width` columns: the longest prefix of whole characters that fits, padded
// with blanks. A multibyte character that would be cut is replaced by blanks. A width
// below 1 gives the empty text.
void AppendCutToWidth(std::string_view text, int width, std::string& out);
std::string CutToWidth(std::string_view text, int width);

// Blanks up to `width` columns when the text is narrower; a wider text is unchanged.
void AppendPaddedToWidth(std::string_view text, int width, std::string& out);

// The digits of the line-number column: 0 none, 1..8 that many, anything else 5.
int LineNumberDigits(int lineNumWidth);
// Appends the line-number column of a record: its number zero-filled to `digits`
// (written in full when longer), or `digits` blanks for line number -1.
void AppendLineNumber(int lineNo, int digits, std::string& out);
// The same written at `out`, which has room for kLineNumberRoom bytes or `digits`,
// whichever is more; returns the end of what was written.
constexpr int kLineNumberRoom = 12; // "-2147483648" and one spare
char* PutLineNumber(int lineNo, int digits, char* out);

// Marks of a file comparison row status: the text report's two characters and the
// XML report's attr.
const char* FileRowMark(int status);
const char* FileRowAttr(int status);
// Marks of a folder entry status.
const char* FolderEntryMark(int status);
const char* FolderEntryAttr(int status);

// The namespace URI that both reports bind to the prefix "diff".
extern const char* const kReportNamespace;

// The start of an XML report: the declaration of the internal code page's encoding, the
// root element `root` (bound to the report namespace) opened, and the compared paths in
// the elements `pathTag`1 and `pathTag`2, each on a line of its own.
std::string XmlReportHead(const char* root, const char* pathTag, const PerSide<std::string>& paths);

} // namespace vel
