#pragma once
// The way back of the line converters: a line in the internal code page written in
// the character set its file was read in. Each line is written on its own and, in JIS,
// ends in ASCII, as the reader starts every line afresh. A character the set cannot
// hold is refused, never replaced: a file Vel writes holds what the user saw.

#include <cstddef>
#include <string>
#include <string_view>

namespace vel {

// A read mode as the loader resolved it (0 SJIS, 1 EUC, 2 JIS, 3 UTF-16, 4 UTF-8, 6..15
// the other sets) and, for UTF-16 and UTF-32, the byte order.
struct Charset {
    int mode = 4;
    bool bigEndian = false;
    bool operator==(const Charset& o) const {
        return mode == o.mode && ((mode != 3 && mode != 15) || bigEndian == o.bigEndian);
    }
    bool operator!=(const Charset& o) const { return !(*this == o); }
};

// "Shift-JIS", "EUC-JP", "JIS", "UTF-16LE", "UTF-16BE", "UTF-8", or the name of one of
// the other sets ("ISO-8859-1", "Big5", "UTF-32LE", ...).
const char* CharsetName(Charset c);

// The first character of a line that a character set cannot hold: its bytes in the
// internal text.
struct EncodeFault {
    std::size_t offset = 0;
    std::size_t length = 0;
};

// Appends `text` (internal code page) in `c` to `out`. False when a character cannot
// be written: `fault` then names it and `out` holds only part of the line. Bytes of the
// internal text that are no character (kept as read from a file that held them) are
// written as they are where the set is the one they came from (Shift-JIS under CP932
// and UTF-8 under UTF-8 keep every byte, as the single-byte and the Chinese and Korean
// sets keep the bytes they did not decode), and refused elsewhere.
bool EncodeLine(std::string_view text, Charset c, std::string& out, EncodeFault* fault);

// Appends the line end of kind 1 CR LF, 2 CR or 3 LF (0: nothing) in `c`.
void AppendBreak(int breakKind, Charset c, std::string& out);

// The CP932 double-byte code lead << 8 | trail as its JIS X 0208 row and cell bytes
// (0x21..0x7e), the inverse of JisPairToSjis; false for a code outside the grid (the
// user-defined and IBM rows from 0xF0, a trail byte no pair has).
bool SjisPairToJis(unsigned code, unsigned char out[2]);

} // namespace vel
