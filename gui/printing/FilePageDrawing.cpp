#include "gui/printing/FilePageDrawing.h"

#include "core/engine/ChangedCharacters.h"
#include "core/engine/RowMarks.h"
#include "core/output/FileReport.h"
#include "core/output/ReportText.h"
#include "core/paths/PathHelpers.h"
#include "core/settings/Settings.h"
#include "gui/printing/PageDrawing.h"
#include "gui/printing/PrintInfo.h"

#include <string>

namespace vel {

namespace {

QColor FromColorRef(std::uint32_t bgr) {
    return QColor(bgr & 0xFF, (bgr >> 8) & 0xFF, (bgr >> 16) & 0xFF);
}

// The x positions of one file page.
struct FileColumns {
    int n = 0;  // number column
    int x1 = 0; // first text origin
    int x2 = 0; // second text origin
    int tw = 0; // text width of a half
    int R0 = 0; // first row
    int E = 0;  // end of the rows
};

FileColumns FileColumnsFor(const PageGeometry& g, int lineNumWidth) {
    FileColumns c;
    c.n = lineNumWidth == 0 ? 0 : (2 * lineNumWidth + 5) * g.cw / 2 + 4;
    c.x1 = g.left + c.n;
    c.x2 = g.mid + c.n;
    c.tw = g.U / 2 - c.n - 3;
    c.R0 = g.top + g.lh + 2;
    c.E = c.R0 + g.J * g.lh + 1;
    return c;
}

void DrawNumber(PageCanvas& page, int x, int y, const ResultRow& r, int lineNumWidth) {
    if (lineNumWidth <= 0 || r.lineNo == -1)
        return;
    std::string text;
    AppendLineNumber(r.lineNo, LineNumberDigits(lineNumWidth), text);
    text += FileRowMark(r.status);
    page.Text(x, y, text);
}

void DrawRow(PageCanvas& page, const FileColumns& c, int y, const ResultRow& r1,
             const ResultRow& r2, const FileReportInput& in) {
    const PageGeometry& g = page.Geometry();
    CharDiff marks;
    if (in.markOptions && RowHasCharMarks(r1, r2))
        marks = ChangedCharacters(r1.view(), r2.view(), *in.markOptions);
    page.TabbedMarks(c.x1, y, r1.view(), in.tabCount, c.tw + g.P / 2, marks.spans[0]);
    page.TabbedText(c.x1, y, r1.view(), in.tabCount, c.tw + g.P / 2);
    DrawNumber(page, g.left, y, r1, in.lineNumWidth);
    // Cuts off whatever of the first text reaches into the second half.
    page.White(g.mid - 10, y - 1, g.P / 2 + 7, g.lh + 4);
    page.TabbedMarks(c.x2, y, r2.view(), in.tabCount, c.x2 + c.tw, marks.spans[1]);
    page.TabbedText(c.x2, y, r2.view(), in.tabCount, c.x2 + c.tw);
    DrawNumber(page, g.mid, y, r2, in.lineNumWidth);
}

// The grid and the rules of the rows run from rowTop, below the line filters that the
// page names.
void DrawGrid(PageCanvas& page, const FileColumns& c, int rowTop, const VelSettings& s) {
    const int step = s.GridWidth * page.Geometry().cw;
    if (!s.GridOn || step <= 0)
        return;
    const int count = c.tw / step;
    if (count <= 1)
        return;
    QPainter& p = page.Painter();
    p.save();
    p.setPen(QPen(FromColorRef(s.Numb), 0, Qt::DotLine));
    for (int k = 1; k < count; ++k) {
        page.VLine(c.x1 + k * step - 1, rowTop, c.E);
        page.VLine(c.x2 + k * step - 1, rowTop, c.E);
    }
    p.restore();
}

void DrawFrame(PageCanvas& page, const FileColumns& c, int rowTop, const FileReportInput& in,
               int pageNo) {
    const PageGeometry& g = page.Geometry();
    const int pathWidth = g.cw > 0 ? c.tw / g.cw - 5 : 0;
    page.Text(g.left + 1, g.top - 1,
              "[1] " + AbbreviatePath(in.paths[Side::Left], pathWidth, true));
    page.White(g.mid - 9, g.top - 2, g.P / 2, g.lh + 4);
    page.Text(g.mid + 1, g.top - 1,
              "[2] " + AbbreviatePath(in.paths[Side::Right], pathWidth, true));
    // The middle lines part the paths and the rows; the line filters span the page.
    for (int x : {g.mid - 6, g.mid - 3}) {
        page.VLine(x, g.top, rowTop == c.R0 ? c.E : c.R0 - 1);
        if (rowTop != c.R0)
            page.VLine(x, rowTop, c.E);
    }
    page.VLine(c.x1 - 3, rowTop, c.E);
    page.VLine(c.x2 - 3, rowTop, c.E);
    page.HLine(c.R0 - 1, g.left, g.left + g.U);
    if (rowTop != c.R0)
        page.HLine(rowTop - 1, g.left, g.left + g.U);
    page.Text(g.mid - 3 * g.cw, c.E + 8, "- " + std::to_string(pageNo) + " -");
}

} // namespace

void DrawFilePage(QPainter& painter, CPrintInfo& info, const FileReportInput& in,
                  const VelSettings& settings) {
    PageCanvas page(painter, info, settings.PrintFont, settings.PrintMargin);
    const PageGeometry& g = page.Geometry();
    // The line filters come first, one across the page each, as the leading items of
    // the paging: a list longer than a page goes on on the next one, and the rows follow.
    const int named = static_cast<int>(in.lineFilters.size());
    RowPager::Filter differing = [rows = in.rows, named](int item) {
        return item < named || rows.status(Side::Left, item - named) != kRowSame;
    };
    RowPager* pager =
        JobPager(page, info, named + in.rows.count(), settings.OnlyDiff ? differing : nullptr);
    if (!pager)
        return;
    const FileColumns c = FileColumnsFor(g, in.lineNumWidth);
    int y = c.R0;
    int rowTop = c.R0;
    for (int item : pager->Rows(info.m_nCurPage)) {
        if (item < named) {
            page.TabbedText(g.left + 1, y, LineFilterLine(in.lineFilters[item]), in.tabCount,
                            g.left + g.U);
            rowTop = y + g.lh;
        } else {
            const int row = item - named;
            RowText text1, text2;
            DrawRow(page, c, y, in.rows.row(Side::Left, row, text1),
                    in.rows.row(Side::Right, row, text2), in);
        }
        y += g.lh;
    }
    // Cuts off the text that reaches into the right margin.
    page.White(g.left + g.U, c.R0 - g.lh - 1, g.right + 100, g.V + 100);
    DrawGrid(page, c, rowTop, settings);
    DrawFrame(page, c, rowTop, in, info.m_nCurPage);
    if (pager->IsLastPage(info.m_nCurPage))
        info.EndJob();
}

} // namespace vel
