#include "gui/views/PaneGeometry.h"

#include "core/output/ReportText.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>

namespace vel {

int PaneMetrics::RowsToDraw(int top, int count) const {
    if (lh <= 0)
        return 0;
    const int n = (height + lh - 1) / lh + 2;
    return std::max(0, std::min(n, count - top));
}

int PaneMetrics::LastVisibleRow(int top) const {
    if (lh <= 0)
        return top;
    const int rows = (height - FirstRowY() + lh - 1) / lh;
    return top + std::max(rows - 1, 0);
}

int RowAtY(const PaneMetrics& m, int top, int y, bool clamp) {
    if (m.lh <= 0)
        return kHitNothing;
    const int below = y - m.lh - 4;
    const int d = below / m.lh; // truncates toward zero, as the header test needs
    const int v = (m.height + m.lh - 1) / m.lh;
    if (below >= 0) {
        if (d < v + 2)
            return top + d;
        return clamp ? m.LastVisibleRow(top) : kHitNothing;
    }
    if (clamp)
        return top;
    return d == 0 || d == -1 ? kHitHeader : kHitNothing;
}

std::vector<int> GridLineXs(const PaneMetrics& m, int gridWidth) {
    std::vector<int> xs;
    const int g = gridWidth * m.cw;
    if (g <= 0)
        return xs;
    const int o = m.HorzPixelOffset();
    const int count = m.width / g + 1;
    for (int j = o / g + 1, i = 0; i < count; ++i, ++j)
        xs.push_back(m.numWidth * m.cw + 9 + j * g - o - 1);
    return xs;
}

int VerticalTarget(ScrollAction a, int p, int s, int page, int last, int track) {
    switch (a) {
    case ScrollAction::LineBack:
        return std::max(0, p - s);
    case ScrollAction::LineForward:
        return std::min(p + s, last);
    case ScrollAction::PageBack:
        return std::max(0, p - page);
    case ScrollAction::PageForward:
        return std::min(p + page, last);
    case ScrollAction::Track:
        return std::clamp(track, 0, std::max(last, 0));
    default:
        return p;
    }
}

int VerticalPage(int height, int lh) {
    const int page = lh > 0 ? height / lh - 1 : 0;
    return page > 0 ? page : 1;
}

int HorizontalTarget(ScrollAction a, int p, int max, int track) {
    switch (a) {
    case ScrollAction::LineBack:
        return std::max(0, p - 1);
    case ScrollAction::LineForward:
        return std::min(p + 1, max);
    case ScrollAction::PageBack:
        return std::max(0, p - 16);
    case ScrollAction::PageForward:
        return std::min(p + 16, max);
    case ScrollAction::Track:
        return track;
    default:
        return p;
    }
}

RowSpan DragSelection(int anchor, int r, int count) {
    RowSpan span;
    if (r > anchor) {
        span.first = anchor;
        span.last = r - 1;
    } else if (r < anchor) {
        span.first = r + 1;
        span.last = anchor;
    }
    span.first = std::max(span.first, 0);
    span.last = std::min(span.last, count - 1);
    return span;
}

int AutoScrollStep(int y, int top, int bottom) {
    if (y < top - 64)
        return kScrollPageUp;
    if (y < top - 32)
        return -3;
    if (y < top)
        return -1;
    if (y > bottom + 64)
        return kScrollPageDown;
    if (y > bottom + 32)
        return 3;
    if (y > bottom)
        return 1;
    return 0;
}

int TakeWheelNotches(int& accumulated, int delta) {
    accumulated -= delta;
    const int notches = accumulated / 120;
    accumulated -= notches * 120;
    return notches;
}

std::string FormatRowNumber(int lineNo, int numWidth, bool binary) {
    if (binary) {
        // Offsets past 2^31 arrive wrapped in the signed field; they are shown as the
        // unsigned offsets they are.
        char buf[16];
        std::snprintf(buf, sizeof buf, "%05X",
                      static_cast<unsigned>(static_cast<std::uint32_t>(lineNo)));
        return buf;
    }
    std::string out;
    AppendLineNumber(lineNo, numWidth < 0 ? LineNumberDigits(numWidth) : numWidth, out);
    return out;
}

int NumberAreaDigits(int lineNumWidth, int largest, bool binary) {
    const int digits = LineNumberDigits(lineNumWidth);
    if (digits == 0)
        return 0;
    char buf[16];
    const int needed =
        binary ? std::snprintf(buf, sizeof buf, "%05X", static_cast<std::uint32_t>(largest))
               : std::snprintf(buf, sizeof buf, "%d", std::max(largest, 0));
    return std::max(digits, needed);
}

} // namespace vel
