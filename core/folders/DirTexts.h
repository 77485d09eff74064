#pragma once
// Texts of the folder views' cells, shared with the folder report and printing.

#include "core/folders/DirItem.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace vel {

// Inserts "," between every group of `groupSize` digits counted from the right
// ("1234567", 3 -> "1,234,567"). A group size below 1 leaves the text unchanged.
std::string GroupDigits(const std::string& digits, int groupSize);

// The size in KB, rounded up, grouped by thousands: "0 KB", "1 KB", "1,234 KB".
std::string DirSizeKbText(std::uint64_t bytes);

// The text of column 0..6 for a record shown on `side`: empty for a placeholder of
// that side and for an unknown column.
std::string DirCellText(const CDirItem& item, int column, Side side);
// The same for item `index` of a side list; empty when the index is out of range.
std::string DirCellText(const std::vector<CDirItem>& list, int index, int column, Side side);

// Measures a text (internal code page) in pixels.
using TextMeasure = std::function<int(const std::string& text)>;

// A cell text fitted to `width` pixels as the folder panes draw it: at most the first
// 255 bytes count; when they and `margin` fit they stay as they are, else the text is
// cut after the longest run of whole characters that fits with "..." and the margin,
// and "..." is appended. A multibyte character of the internal code page is never
// split.
std::string ShortenWithDots(const std::string& text, int width, int margin,
                            const TextMeasure& measure);

} // namespace vel
