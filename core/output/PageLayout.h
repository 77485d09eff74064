#pragma once
// The arithmetic of a printed comparison page, apart from any drawing: the margins in
// page units (1/160 inch) from the millimetre settings and the printer's physical
// offsets, the rows per page, which rows each page holds (all rows, or only the
// differing ones), and the columns of the folder page.

#include "core/settings/Settings.h"

#include <cstdint>
#include <functional>
#include <vector>

namespace vel {

// Page units per inch of the printing mapping.
constexpr int kPageUnitsPerInch = 160;

// What the page arithmetic needs of the printing device.
struct PrintDeviceMetrics {
    int dpiX = 600, dpiY = 600;
    // Offset of the printable area from the paper's corner, in device pixels.
    int offsetX = 0, offsetY = 0;
};

// The geometry of one page. Every value is in page units except where noted.
struct PageGeometry {
    int P = 0, Q = 0; // the drawing rectangle
    int left = 0, right = 0, top = 0, bottomMargin = 0;
    int U = 0, V = 0; // usable width and height
    int lh = 0, cw = 0;
    int J = 0; // rows per page
    int mid = 0;
    // False when the margins leave no room for a row: the page stays blank and is the
    // last one.
    bool usable() const { return U > 0 && V > 0 && J > 0; }
};

// The margins and the derived values for a drawing rectangle of P x Q page units and a
// print font of line height lh and character width cw. The millimetre values go
// through the offsets and are then taken as page units, as the printing has always
// done, so the printed margins grow with the printer's resolution.
PageGeometry ComputePageGeometry(const MarginSettings& mm, const PrintDeviceMetrics& device, int P,
                                 int Q, int lh, int cw);

// The folder page's columns for a half of tw page units and characters cw wide.
struct FolderPageColumns {
    int chars = 0;     // characters left for the name
    int nameWidth = 0; // chars x cw
    int sizeWidth = 0; // 16 characters, or 0 without a size column
    int timeWidth = 0; // 20 characters, or 0 without a time column
};
FolderPageColumns ComputeFolderColumns(int tw, int cw);

// Which rows the pages of one job hold: rows 0..rowCount-1 in order, all of them or,
// with a filter, those it accepts. Pages are counted from 1 and hold up to J rows. The
// pager remembers where the last page it gave ended, so that printing the pages in
// order reads every row once; any other order starts again from row 0.
class RowPager {
public:
    using Filter = std::function<bool(int row)>;
    RowPager(int rowCount, int rowsPerPage, Filter printed = nullptr);

    // The rows of page p (empty past the last page).
    const std::vector<int>& Rows(int page);
    // The number of printed rows (T) and of pages (at least 1).
    int PrintedRows();
    int PageCount();
    bool IsLastPage(int page) { return page >= PageCount(); }

private:
    int rowCount_;
    int perPage_;
    Filter printed_;
    int total_ = -1;
    int nextPage_ = 1; // the page that starts at nextRow_
    int nextRow_ = 0;
    std::vector<int> rows_;
};

} // namespace vel
