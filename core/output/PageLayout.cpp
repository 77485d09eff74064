#include "core/output/PageLayout.h"

#include <algorithm>

namespace vel {

namespace {

// Millimetres from device pixels at `dpi`.
int OffsetMm(int pixels, int dpi) {
    return dpi > 0 ? static_cast<int>(static_cast<std::int64_t>(pixels) * 254 / (dpi * 10)) : 0;
}

// Value x dpi x 10 / 254, truncated, and 0 when negative.
int ScaleTruncated(int value, int dpi) {
    std::int64_t v = static_cast<std::int64_t>(value) * dpi * 10 / 254;
    return v < 0 ? 0 : static_cast<int>(v);
}

// The same, rounded to the nearest integer.
int ScaleRounded(int value, int dpi) {
    std::int64_t n = static_cast<std::int64_t>(value) * dpi * 10;
    if (n < 0)
        return 0;
    return static_cast<int>((n + 127) / 254);
}

} // namespace

PageGeometry ComputePageGeometry(const MarginSettings& mm, const PrintDeviceMetrics& device, int P,
                                 int Q, int lh, int cw) {
    PageGeometry g;
    g.P = P;
    g.Q = Q;
    g.lh = lh;
    g.cw = cw;
    const int offX = OffsetMm(device.offsetX, device.dpiX);
    const int offY = OffsetMm(device.offsetY, device.dpiY);
    const int l = std::max(0, mm.Left / 2 - offX + 4);
    const int r = std::max(0, mm.Right / 2 - offX + 4);
    const int t = std::max(0, mm.Top / 2 - offY + 4);
    const int b = std::max(0, mm.Bottom / 2 - offY + 4);
    g.left = ScaleRounded(l - 1, device.dpiX);
    g.right = ScaleTruncated(r + 1, device.dpiX);
    g.top = ScaleTruncated(t + 1, device.dpiY);
    g.bottomMargin = ScaleTruncated(b - 1, device.dpiY);
    g.U = P - g.left - g.right;
    g.V = Q - g.top - g.bottomMargin;
    g.J = lh > 0 ? (g.V + lh - 1) / lh - 3 : 0;
    g.mid = g.left + g.U / 2;
    return g;
}

FolderPageColumns ComputeFolderColumns(int tw, int cw) {
    FolderPageColumns c;
    c.chars = cw > 0 ? tw / cw : 0;
    if (c.chars > 36) {
        c.timeWidth = 20 * cw;
        c.chars -= 20;
    }
    if (c.chars > 32) {
        c.sizeWidth = 16 * cw;
        c.chars -= 16;
    }
    c.nameWidth = c.chars * cw;
    return c;
}

RowPager::RowPager(int rowCount, int rowsPerPage, Filter printed)
    : rowCount_(std::max(0, rowCount)), perPage_(rowsPerPage), printed_(std::move(printed)) {}

int RowPager::PrintedRows() {
    if (total_ < 0) {
        if (!printed_) {
            total_ = rowCount_;
        } else {
            total_ = 0;
            for (int row = 0; row < rowCount_; ++row)
                total_ += printed_(row) ? 1 : 0;
        }
    }
    return total_;
}

int RowPager::PageCount() {
    if (perPage_ <= 0)
        return 1;
    const int total = PrintedRows();
    return std::max(1, (total + perPage_ - 1) / perPage_);
}

const std::vector<int>& RowPager::Rows(int page) {
    rows_.clear();
    if (perPage_ <= 0 || page < 1)
        return rows_;
    if (!printed_) {
        const std::int64_t first = static_cast<std::int64_t>(page - 1) * perPage_;
        for (std::int64_t row = first; row < rowCount_ && row < first + perPage_; ++row)
            rows_.push_back(static_cast<int>(row));
        return rows_;
    }
    if (page != nextPage_) {
        // Out of order: skip the printed rows of the pages before it.
        nextPage_ = 1;
        nextRow_ = 0;
        std::int64_t skip = static_cast<std::int64_t>(page - 1) * perPage_;
        while (skip > 0 && nextRow_ < rowCount_)
            skip -= printed_(nextRow_++) ? 1 : 0;
        nextPage_ = page;
    }
    while (nextRow_ < rowCount_ && static_cast<int>(rows_.size()) < perPage_) {
        if (printed_(nextRow_))
            rows_.push_back(nextRow_);
        ++nextRow_;
    }
    ++nextPage_;
    return rows_;
}

} // namespace vel
