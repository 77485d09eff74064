#pragma once
// Which character columns of two lines differ, as the Compare Lines dialog colours
// them. Columns are display columns of the internal code page (a byte under CP932),
// so that a flag lies under the character it belongs to in a fixed-pitch font.

#include "core/text/CharDiff.h"

#include <cstdint>
#include <string_view>
#include <vector>

namespace vel {

struct LineDiffFlags {
    // One entry per column, nonzero = this column differs. Two entries more than the
    // longer line: the columns where the line-end pictures stand.
    std::vector<std::uint16_t> flags;
    // The second line's own flags when the lines were aligned (the same length as
    // flags); empty when the columns were compared, and flags holds for both lines.
    std::vector<std::uint16_t> flags2;
    // Widths in columns of the two lines as compared (after tab expansion in text
    // mode); the line-end pictures stand at these columns.
    int length1 = 0;
    int length2 = 0;
};

// Text mode: both lines are tab-expanded with `tabWidth` and the fill character 0x7F
// (so a tab never equals the blanks it stands for), then walked column by column;
// a multibyte character is flagged whole when it is not equal to the other line's
// character at its column. Lines of equal width whose line ends (0 none, 1 CR LF,
// 2 CR, 3 LF) differ get the two columns after the text flagged.
LineDiffFlags TextLineDiffFlags(std::string_view line1, std::string_view line2, int breakKind1,
                                int breakKind2, int tabWidth);

// Aligned text mode: the columns of each line that hold its characters inside the
// spans of `marks` (of DiffLineChars on the same two lines), tabs expanded as above.
// When the line ends differ, each line's two picture columns are flagged.
LineDiffFlags AlignedLineDiffFlags(std::string_view line1, std::string_view line2,
                                   const CharDiff& marks, int breakKind1, int breakKind2,
                                   int tabWidth);

// Binary mode: the lines are hex dump rows ("xx xx ... xx-xx ... xx  chars"); a byte
// whose two hex digits differ is flagged with the blanks beside it and with its
// character in the right-hand part.
LineDiffFlags BinaryLineDiffFlags(std::string_view row1, std::string_view row2);

} // namespace vel
