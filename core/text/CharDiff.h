#pragma once
// Which characters of two differing lines differ: the marks drawn inside a changed
// row. The two lines are aligned character by character (never column by column), so
// that a word inserted marks that word only and the rest of the line stays unmarked.
// Lines are in the internal code page; a multibyte character is one symbol, and every
// span begins and ends on a character boundary.

#include <array>
#include <string_view>
#include <vector>

namespace vel {

// Bytes [begin, end) of a line.
struct ByteSpan {
    int begin = 0;
    int end = 0;
    bool operator==(const ByteSpan& o) const { return begin == o.begin && end == o.end; }
};

// The parts of the comparison that decide what counts as different.
struct CharDiffOptions {
    bool ignoreCase = false;   // ASCII letters compare without case
    bool ignoreBlanks = false; // blanks and tabs are not compared at all
    // Byte offsets [areaStart, areaEnd] compared (areaEnd 0: to the end); both 0: the
    // whole line. Nothing outside them is marked.
    int areaStart = 0;
    int areaEnd = 0;
};

// Lines of more characters than this (within the compared columns) are not aligned:
// each side's compared part is marked whole.
constexpr int kCharDiffMaxChars = 10000;

struct CharDiff {
    // The differing spans of each line, in order, disjoint; [0] the first line's.
    std::array<std::vector<ByteSpan>, 2> spans;
    // True when a line was over kCharDiffMaxChars and its compared part is marked whole.
    bool whole = false;
};

// The spans in which `line1` and `line2` differ under the options. Callers cut the
// lines where the comparison cuts them (comment markers) before. The alignment is
// cleaned up so that a mark covers whole words: a change inside a word or a number
// marks the whole word or number on both sides, short equal runs between changes are
// taken into the change, and a mark does not take the blanks at its ends.
CharDiff DiffLineChars(std::string_view line1, std::string_view line2,
                       const CharDiffOptions& options);

} // namespace vel
