#include "core/text/LineDiffFlags.h"

#include "core/text/CodePage.h"
#include "core/text/ExpandTabs.h"
#include "core/text/TextColumns.h"

#include <algorithm>
#include <string>

namespace vel {
namespace {

// The character of a line that covers a given column; columns only grow.
class ColumnCursor {
public:
    ColumnCursor(std::string_view text, const CodePage& cp) : text_(text), cp_(cp) { measure(); }

    void seek(int column) {
        while (column_ + width_ <= column && pos_ < text_.size()) {
            pos_ += static_cast<std::size_t>(length_);
            column_ += width_;
            measure();
        }
    }
    int column() const { return column_; }
    int length() const { return length_; }
    int width() const { return width_; }
    std::string_view bytes() const { return text_.substr(pos_, static_cast<std::size_t>(length_)); }

private:
    void measure() {
        if (pos_ >= text_.size()) {
            length_ = width_ = 1;
            return;
        }
        const char* p = text_.data() + pos_;
        const char* end = text_.data() + text_.size();
        length_ = cp_.charLength(p, end);
        width_ = cp_.charWidth(p, end);
    }

    std::string_view text_;
    const CodePage& cp_;
    std::size_t pos_ = 0;
    int column_ = 0;
    int length_ = 1;
    int width_ = 1;
};

// The array of M + 2 entries: columns from the shorter line's end to the longer
// line's end differ, the rest start equal.
LineDiffFlags InitialFlags(int length1, int length2) {
    LineDiffFlags out;
    out.length1 = length1;
    out.length2 = length2;
    const int shorter = std::min(length1, length2), longer = std::max(length1, length2);
    out.flags.assign(static_cast<std::size_t>(longer) + 2, 0);
    std::fill(out.flags.begin() + shorter, out.flags.begin() + longer, 1);
    return out;
}

void SetFlag(LineDiffFlags& f, int column) {
    if (column >= 0 && static_cast<std::size_t>(column) < f.flags.size())
        f.flags[static_cast<std::size_t>(column)] = 1;
}

// Walks the columns both lines have; returns the column where the walk stopped.
int FlagCommonColumns(std::string_view e1, std::string_view e2, int shorter, LineDiffFlags& f) {
    const CodePage& cp = InternalCodePage();
    ColumnCursor c1(e1, cp), c2(e2, cp);
    int j = 0;
    while (j < shorter) {
        c1.seek(j);
        c2.seek(j);
        if (c1.column() != j || c2.column() != j) {
            // Inside a wide character of one line only: the two cannot match here.
            SetFlag(f, j++);
            continue;
        }
        if (c1.length() == 1 && c2.length() == 1) {
            if (c1.bytes() != c2.bytes())
                SetFlag(f, j);
            ++j;
            continue;
        }
        const int width = std::max(c1.width(), c2.width());
        if (c1.length() == 1 || c2.length() == 1 || c1.bytes() != c2.bytes())
            for (int k = 0; k < width; ++k)
                SetFlag(f, j + k);
        j += width;
    }
    return j;
}

// The flags of one line's columns, one per column of the line, for its marked spans.
std::vector<std::uint16_t> SpanColumns(std::string_view line, const std::vector<ByteSpan>& spans,
                                       int tabWidth) {
    const CodePage& cp = InternalCodePage();
    tabWidth = std::max(tabWidth, 1);
    std::vector<std::uint16_t> out;
    std::size_t span = 0;
    const char* end = line.data() + line.size();
    for (std::size_t pos = 0; pos < line.size();) {
        const char* p = line.data() + pos;
        const int column = static_cast<int>(out.size());
        const int width = *p == '\t' ? tabWidth - column % tabWidth : cp.charWidth(p, end);
        while (span < spans.size() && static_cast<std::size_t>(spans[span].end) <= pos)
            ++span;
        const bool marked =
            span < spans.size() && static_cast<std::size_t>(spans[span].begin) <= pos;
        out.insert(out.end(), static_cast<std::size_t>(width), marked ? 1 : 0);
        pos += static_cast<std::size_t>(cp.charLength(p, end));
    }
    return out;
}

} // namespace

LineDiffFlags AlignedLineDiffFlags(std::string_view line1, std::string_view line2,
                                   const CharDiff& marks, int breakKind1, int breakKind2,
                                   int tabWidth) {
    LineDiffFlags f;
    f.flags = SpanColumns(line1, marks.spans[0], tabWidth);
    f.flags2 = SpanColumns(line2, marks.spans[1], tabWidth);
    f.length1 = static_cast<int>(f.flags.size());
    f.length2 = static_cast<int>(f.flags2.size());
    const std::size_t size = static_cast<std::size_t>(std::max(f.length1, f.length2)) + 2;
    f.flags.resize(size, 0);
    f.flags2.resize(size, 0);
    if (breakKind1 != breakKind2) {
        for (int k = 0; k < 2; ++k) {
            f.flags[static_cast<std::size_t>(f.length1 + k)] = 1;
            f.flags2[static_cast<std::size_t>(f.length2 + k)] = 1;
        }
    }
    return f;
}

LineDiffFlags TextLineDiffFlags(std::string_view line1, std::string_view line2, int breakKind1,
                                int breakKind2, int tabWidth) {
    const std::string e1 = ExpandTabs(line1, tabWidth, '\x7F');
    const std::string e2 = ExpandTabs(line2, tabWidth, '\x7F');
    LineDiffFlags f = InitialFlags(TextColumns(e1), TextColumns(e2));
    const int j = FlagCommonColumns(e1, e2, std::min(f.length1, f.length2), f);
    if (f.length1 == f.length2 && breakKind1 != breakKind2) {
        SetFlag(f, j);
        SetFlag(f, j + 1);
    }
    return f;
}

LineDiffFlags BinaryLineDiffFlags(std::string_view row1, std::string_view row2) {
    LineDiffFlags f = InitialFlags(static_cast<int>(row1.size()), static_cast<int>(row2.size()));
    const int shorter = std::min(f.length1, f.length2), longer = std::max(f.length1, f.length2);
    if (shorter == 0)
        return f;
    auto differs = [&](int pos) {
        if (pos < shorter)
            return row1[static_cast<std::size_t>(pos)] != row2[static_cast<std::size_t>(pos)];
        return pos < longer;
    };
    // Byte b of a row has its hex digits at columns 3b, 3b + 1 and its character at
    // column 49 + b.
    constexpr int kBytesPerRow = 16, kCharColumn = 49;
    for (int j = 0; j < 3 * kBytesPerRow; j += 3) {
        if (!differs(j) && !(j + 1 < shorter && differs(j + 1)))
            continue;
        SetFlag(f, j - 1);
        SetFlag(f, j);
        SetFlag(f, j + 1);
    }
    for (int b = 0; b < kBytesPerRow; ++b) {
        const std::size_t to = static_cast<std::size_t>(kCharColumn + b), from = 3u * b;
        if (to < f.flags.size() && from < f.flags.size())
            f.flags[to] = f.flags[from];
    }
    return f;
}

} // namespace vel
