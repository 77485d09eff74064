#pragma once
// The geometry of a file pane as plain arithmetic: where the header, the rows, the
// number area, the text and the grid lines lie, which row a point hits, where a
// scroll action leads and which rows a drag selects. The pane only applies these.

#include <string>
#include <vector>

namespace vel {

// The measures a pane is laid out with (pixels; the font's cell and the settings).
struct PaneMetrics {
    int cw = 8;       // CharWidth
    int lh = 16;      // LineHeight
    int numWidth = 5; // LineNumWidth (characters of the number area)
    int hpos = 0;     // horizontal scroll position (units of cw + 4 pixels)
    int width = 0;    // client width
    int height = 0;   // client height

    int HeaderHeight() const { return lh + 2; }
    int FirstRowY() const { return lh + 4; }
    int RowY(int k) const { return lh + 4 + k * lh; }
    int NumberAreaWidth() const { return numWidth * cw + 7; }
    int SeparatorX() const { return numWidth * cw + 6; }
    int HorzPixelOffset() const { return hpos * (cw + 4); }
    int TextOriginX() const { return numWidth * cw + 9 - HorzPixelOffset(); }
    // Rows the pane draws from `top` when the side has `count` records.
    int RowsToDraw(int top, int count) const;
    // The last row that stands (even in part) in the client area from `top`.
    int LastVisibleRow(int top) const;
};

// What a point's y hits.
constexpr int kHitNothing = -1;
constexpr int kHitHeader = -10;

// The row under y (algorithm of the panes): a row number, kHitHeader on the header
// band or kHitNothing. With `clamp`, a point above the rows gives the top row and one
// far below gives the last visible row.
int RowAtY(const PaneMetrics& m, int top, int y, bool clamp);

// The x positions of the dotted grid lines (GridWidth in characters).
std::vector<int> GridLineXs(const PaneMetrics& m, int gridWidth);

// Scroll actions, as the scroll bars and the keys give them.
enum class ScrollAction { LineBack, LineForward, PageBack, PageForward, Track, Other };

// The new vertical position for an action from position p: s rows per line step,
// `page` rows per page step, `last` the largest position, `track` the dragged position.
int VerticalTarget(ScrollAction a, int p, int s, int page, int last, int track);
// Rows of a vertical page for the client height: height / lh - 1, at least 1.
int VerticalPage(int height, int lh);
// The new horizontal position (line 1, page 16, 0..max).
int HorizontalTarget(ScrollAction a, int p, int max, int track);

// The rows a drag from `anchor` to the pointer's row `r` marks, as [first, last]
// (first > last: none); never beyond `count` records. The pointer's row is never
// included.
struct RowSpan {
    int first = 0;
    int last = -1;
    bool empty() const { return first > last; }
};
RowSpan DragSelection(int anchor, int r, int count);

// The automatic scroll of a drag for the pointer's y against the client's top and
// bottom: rows to move (negative up), or kScrollPageUp / kScrollPageDown.
constexpr int kScrollPageUp = -1000;
constexpr int kScrollPageDown = 1000;
int AutoScrollStep(int y, int top, int bottom);

// Wheel notches (120 units each) taken from what the wheel has turned so far; the
// remainder stays for the next turn. Positive: turned towards the user (down).
int TakeWheelNotches(int& accumulated, int delta);

// The number of a row as the number area shows it: decimal, zero-filled to numWidth
// digits, or "%05X" of the byte offset in a binary comparison.
std::string FormatRowNumber(int lineNo, int numWidth, bool binary);

// The characters of the number area: LineNumWidth, widened to the digits of the largest
// number a row shows (`largest`: a line number, or a byte offset as the unsigned value
// the signed field holds), so that no number runs into the text. 0 stays 0: the user
// switched the numbers off.
int NumberAreaDigits(int lineNumWidth, int largest, bool binary);

} // namespace vel
