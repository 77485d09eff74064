#pragma once
// Tabbed drawing laid out as plain arithmetic: which byte ranges of a line are drawn
// where, with tab stops every tab-count character widths from the text origin. Only
// what reaches into the pane is measured, in steps of about 16 bytes that never split
// a character, so a line of a megabyte costs no more than the pane is wide.

#include "core/text/CharDiff.h"

#include <functional>
#include <string_view>
#include <utility>
#include <vector>

namespace vel {

class CodePage;

struct TextPiece {
    std::size_t offset = 0; // bytes into the line
    std::size_t length = 0;
    int x = 0; // pixel where the piece starts
};

struct TabbedLayout {
    int originX = 0;    // x of the line's first character
    int tabPixels = 8;  // distance of the tab stops (cw x TabCount), at least 1
    int rightLimit = 0; // nothing starts beyond this (client width + 4 cw)
};

// Pixel width of a run of whole characters.
using MeasureText = std::function<int(std::string_view)>;

// The pieces of `text` to draw, left to right. A piece wholly left of x = 0 is left
// out; the last piece may end a little past the right limit. Every step of measured
// characters counts at least one pixel per character, so that characters the font
// draws without width still end the walk.
std::vector<TextPiece> LayoutTabbedText(std::string_view text, const TabbedLayout& layout,
                                        const CodePage& codePage, const MeasureText& measure);

// The pixel ranges [x0, x1) that byte spans of `text` cover once laid out in `pieces`
// (as LayoutTabbedText made them with the same measure). A span over tabs covers the
// room they leave; the part of a span outside the pieces (scrolled off or beyond the
// right limit) is left out, so a span wholly outside gives nothing.
std::vector<std::pair<int, int>> SpanExtents(std::string_view text,
                                             const std::vector<TextPiece>& pieces,
                                             const std::vector<ByteSpan>& spans,
                                             const MeasureText& measure);

} // namespace vel
