#include "gui/printing/DirPageDrawing.h"

#include "core/output/FolderReport.h"
#include "core/output/ReportText.h"
#include "core/paths/PathHelpers.h"
#include "core/settings/Settings.h"
#include "gui/printing/PageDrawing.h"
#include "gui/printing/PrintInfo.h"

namespace vel {

namespace {

bool IsPlaceholderEntry(const CDirItem& e) {
    return e.Status == kDirOnlyInFirst || e.Status == kDirOnlyInSecond;
}

// The x positions of one folder page.
struct DirColumns {
    int x1 = 0, x2 = 0; // name origins
    int tw = 0;         // width of a half after the mark column
    FolderPageColumns cols;
    int tabCount = 4;
    int R0 = 0, E = 0;
};

DirColumns DirColumnsFor(const PageGeometry& g) {
    DirColumns c;
    const int m = 2 * g.cw + 4;
    c.x1 = g.left + m;
    c.x2 = g.mid + m;
    c.tw = g.U / 2 - m - 3;
    c.cols = ComputeFolderColumns(c.tw, g.cw);
    c.R0 = g.top + g.lh;
    c.E = c.R0 + g.J * g.lh + 1;
    return c;
}

// The size and time columns of one side, from the end of its name column.
void DrawDetails(PageCanvas& page, const DirColumns& c, int x, int y, const CDirItem& e) {
    if (c.cols.sizeWidth > 0)
        page.Text(x, y + 1, FolderSizeText(e));
    if (c.cols.timeWidth > 0)
        page.Text(x + c.cols.sizeWidth, y + 1, e.UpdateTime);
}

void DrawPosition(PageCanvas& page, const DirColumns& c, int y, const FolderReportInput& in,
                  int j) {
    const CDirItem& e1 = ReportEntry(in, j, Side::Left);
    const CDirItem& e2 = ReportEntry(in, j, Side::Right);
    const PageGeometry& g = page.Geometry();
    const int nw = c.cols.nameWidth;
    const bool left = !IsPlaceholderEntry(e1);
    const bool right = !IsPlaceholderEntry(e2);
    if (left) {
        page.Text(g.left + 2, y + 1, FolderEntryMark(e1.Status));
        // A long left name stops at its own size or time column, as a right one does.
        page.Painter().save();
        if (c.cols.sizeWidth + c.cols.timeWidth > 0)
            page.Painter().setClipRect(0, y, g.left + nw, g.lh + 4, Qt::IntersectClip);
        page.TabbedText(c.x1, y, ReportName(in, j, Side::Left, e1), c.tabCount, c.x1 + c.tw);
        page.Painter().restore(); // after the name is out, clipped
        page.White(g.mid - 10, y, g.P / 2 + 7, g.lh + 4);
    }
    if (right) {
        page.Text(g.mid + 2, y + 1, FolderEntryMark(e2.Status));
        page.TabbedText(c.x2, y, ReportName(in, j, Side::Right, e2), c.tabCount, c.x2 + c.tw);
        page.White(g.mid + nw, y, g.P / 2 + 7, g.lh + 4);
    }
    if (left)
        DrawDetails(page, c, g.left + nw, y, e1);
    if (right)
        DrawDetails(page, c, g.mid + nw, y, e2);
}

void DrawFrame(PageCanvas& page, const DirColumns& c, const FolderReportInput& in, int pageNo) {
    const PageGeometry& g = page.Geometry();
    page.White(g.left + g.U, g.top - 1, g.right + 100, g.V + 100);
    page.VLine(g.mid - 5, g.top - 1, c.E);
    page.VLine(g.mid - 2, g.top - 1, c.E);
    page.Text(g.mid - 3 * g.cw, c.E + 8, "- " + std::to_string(pageNo) + " -");
    const int pathWidth = g.cw > 0 ? c.tw / g.cw - 5 : 0;
    page.Text(g.left + 1, g.top - 1,
              "[1] " + AbbreviatePath(in.paths[Side::Left], pathWidth, true));
    page.Text(g.mid + 1, g.top - 1,
              "[2] " + AbbreviatePath(in.paths[Side::Right], pathWidth, true));
    page.VLine(c.x1 - 3, c.R0, c.E);
    page.VLine(c.x2 - 3, c.R0, c.E);
    page.HLine(c.R0, g.left, g.left + g.U);
}

} // namespace

void DrawDirPage(QPainter& painter, CPrintInfo& info, const FolderReportInput& in,
                 const VelSettings& settings) {
    PageCanvas page(painter, info, settings.PrintFont, settings.PrintMargin);
    const PageGeometry& g = page.Geometry();
    RowPager::Filter differing = [items = in.items[Side::Left],
                                  order = in.order[Side::Left]](int j) {
        return items[order ? order[j] : j].Status != kDirSame;
    };
    RowPager* pager = JobPager(page, info, in.rowCount, settings.OnlyDiff ? differing : nullptr);
    if (!pager)
        return;
    DirColumns c = DirColumnsFor(g);
    c.tabCount = settings.TabCount;
    int y = c.R0;
    for (int j : pager->Rows(info.m_nCurPage)) {
        DrawPosition(page, c, y, in, j);
        y += g.lh;
    }
    DrawFrame(page, c, in, info.m_nCurPage);
    if (pager->IsLastPage(info.m_nCurPage))
        info.EndJob();
}

} // namespace vel
