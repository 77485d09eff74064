#pragma once
// Control characters made visible. A line may hold any byte (a NUL, an ESC, a CR that
// its line-break mode keeps); a file name may hold a newline. Shown raw they would
// vanish, split a row or drive the terminal a report is printed on, so the reports,
// the messages and the panes show them as the pictures of the Unicode block Control
// Pictures: U+2400 + c for the C0 control c, U+2421 for DEL. The C1 controls and the
// directional formatting characters (which would reorder what is drawn) are shown as
// escapes in the reports and as marks in the panes.

#include <cstdint>
#include <string>
#include <string_view>

namespace vel {

// True for a C0 control other than TAB, and for DEL: the bytes that are shown as
// pictures.
inline bool IsHiddenControl(unsigned char c) {
    return (c < 0x20 && c != '\t') || c == 0x7F;
}
// The picture of such a byte: U+2400 + c, or U+2421 for DEL.
inline std::uint32_t ControlPicture(unsigned char c) {
    return c == 0x7F ? 0x2421 : 0x2400 + c;
}

// True for a C1 control, U+0080..U+009F.
inline bool IsC1Control(std::uint32_t code) {
    return code >= 0x80 && code <= 0x9F;
}
// True for U+2028 LINE SEPARATOR and U+2029 PARAGRAPH SEPARATOR, which a text layout
// takes as the end of a line.
inline bool IsLineSeparator(std::uint32_t code) {
    return code == 0x2028 || code == 0x2029;
}

// The escape of a C1 or a directional control: "<85>" for a code point below U+0100,
// "<U+202E>" above.
void AppendControlEscape(std::uint32_t code, std::string& out);
// The mark a pane draws for a directional control: an arrow that points the way the
// control turns the text (left for RLO, RLE, RLI, RLM and ALM, right for LRO, LRE, LRI
// and LRM, both ways for FSI, an arrow to a bar for PDF and PDI). Each is narrow in
// East Asian fonts too (not of ambiguous width), so it keeps to one column.
std::uint32_t DirectionalMark(std::uint32_t code);

// The text, in the internal code page, with every hidden control replaced: by its
// picture under UTF-8, by its caret form ("^[", "^?") under CP932 (which has no
// pictures); a C1 or a directional control by its escape. Multibyte characters are
// passed whole, but a control byte is never taken as the trail byte of a CP932
// character. For the text reports and for messages; widths are measured after.
void AppendVisible(std::string_view text, std::string& out);
std::string VisibleText(std::string_view text);
// The same, but a line break ("\n") is kept: for a message of several lines whose
// parts have been made visible already, or that no outside text can split.
std::string VisibleMessage(std::string_view text);

// A row's bytes, in the internal code page, as UTF-8 for display (the panes): hidden
// controls as their pictures, directional controls as their marks, C1 controls and the
// line and paragraph separators as their escapes ("<85>", "<U+2028>": drawn as they are
// they would show nothing, a box, or break the row), TAB kept (the panes expand it), a
// byte that does not decode as U+FFFD. Every other character of the text gives one
// character of the display.
std::string DisplayText(std::string_view text);

} // namespace vel
