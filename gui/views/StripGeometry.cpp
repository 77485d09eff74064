#include "gui/views/StripGeometry.h"

#include <algorithm>
#include <cstdint>

namespace vel {
namespace {

// a x b / c in 64 bits (the products of a million-line file pass 2^31).
int Scale(long long a, long long b, long long c) {
    return c == 0 ? 0 : static_cast<int>(a * b / c);
}

int ColumnX(const StripColumn& c) {
    return c.side == Side::Left ? 5 : 18;
}

} // namespace

StripColumn MakeStripColumn(Side side, int lines, int otherLines, int clientHeight) {
    StripColumn c;
    c.side = side;
    c.lines = std::max(lines, 0);
    const int n = std::max(c.lines, otherLines);
    c.barHeight = n > 0 ? Scale(c.lines, clientHeight - 8, n) : 0;
    return c;
}

StripBar ColumnBar(const StripColumn& c) {
    return StripBar{ColumnX(c), 3, 7, c.barHeight};
}

StripBar DifferenceBar(const StripColumn& c, const ResultBlock& block) {
    StripBar bar{ColumnX(c), 3, 7, 1};
    if (c.lines <= 0)
        return bar;
    bar.y = 3 + Scale(block.startLine - 1, c.barHeight, c.lines);
    // ceil(count x b / n)
    const long long num = static_cast<long long>(block.count) * c.barHeight;
    const int h = static_cast<int>((num + c.lines - 1) / c.lines);
    bar.height = std::max(1, h);
    return bar;
}

int StripVisibleRows(int clientHeight, int lh) {
    if (lh <= 0)
        return 0;
    const int u = clientHeight - 8;
    return (u + lh - 1) / lh - 2;
}

StripMarker VisibleMarker(const StripColumn& c, const RowSource& rows, int top, int visibleRows) {
    StripMarker m;
    if (c.lines <= 0 || top < 0)
        return m;
    const int e = static_cast<int>(std::min<long long>(static_cast<long long>(top) + visibleRows,
                                                       static_cast<long long>(rows.count())));
    int first = -1, last = -1, hint = -1;
    for (int r = top; r < e; ++r) {
        const int s = rows.status(c.side, r, hint);
        if (s == kRowSame || s == OwnRowStatus(c.side)) {
            if (first < 0)
                first = r;
            last = r;
        }
    }
    if (first < 0)
        return m;
    const int y0 = Scale(rows.rowWithoutText(c.side, first).lineIndex, c.barHeight, c.lines);
    const int y1 = Scale(rows.rowWithoutText(c.side, last).lineIndex + 1LL, c.barHeight, c.lines);
    m.valid = true;
    m.bar = StripBar{c.side == Side::Left ? 1 : 26, 3 + y0, 3, std::max(2, y1 - y0)};
    return m;
}

int StripClickRow(const StripColumn& c, int y, const RowSource& rows,
                  const std::vector<ResultBlock>& blocks, bool binary) {
    if (c.barHeight <= 0 || y < 3)
        return -1;
    const long long line = static_cast<long long>(y - 3) * c.lines / c.barHeight;
    const ResultBlock* hit = nullptr;
    for (const ResultBlock& b : blocks)
        if (b.kind != kRowGhost && b.startLine - 1 <= line && line < b.startLine + b.count - 1LL) {
            hit = &b;
            break;
        }
    if (!hit)
        return -1;
    const long long offset = line - hit->startLine + 1;
    const long long count = rows.count();
    if (!binary) {
        const long long row = hit->firstRow + offset;
        return row >= 0 && row < count ? static_cast<int>(row) : -1;
    }
    if (hit->firstRow < 0 || hit->firstRow >= count)
        return -1;
    int hint = -1;
    const long long target =
        rows.rowWithoutText(c.side, hit->firstRow, hint).lineIndex + offset + 1;
    for (int r = hit->firstRow; r < count; ++r) {
        const ResultRow row = rows.rowWithoutText(c.side, r, hint);
        if (row.status != kRowGhost && row.lineIndex + 1LL >= target)
            return static_cast<int>(r);
    }
    return -1;
}

} // namespace vel
