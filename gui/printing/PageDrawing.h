#pragma once
// What both printed pages share: the print font, the start of a page (white page,
// black text, the geometry), text placed by its top-left corner as the printer
// places it, the tabbed drawing of a line, and filled and drawn lines in page units.

#include "core/output/PageLayout.h"
#include "core/text/CharDiff.h"

#include <QFont>
#include <QFontMetrics>
#include <QPainter>

#include <string_view>
#include <vector>

namespace vel {

struct CPrintInfo;
struct FontSettings;

// The print font: cell height `Size` in page units, weight and italic from `Style`,
// face `Name` (a monospace family when it is missing). Built once and kept until the
// font settings change.
const QFont& PrintFontObject(const FontSettings& font);

// One page being drawn, in page units.
class PageCanvas {
public:
    // Selects the print font, paints the whole drawing rectangle white and computes
    // the geometry of the page.
    PageCanvas(QPainter& painter, const CPrintInfo& info, const FontSettings& font,
               const MarginSettings& margins);

    const PageGeometry& Geometry() const { return g_; }
    // The text (internal code page) with its top-left corner at (x, y).
    void Text(int x, int y, std::string_view text);
    // Tabbed drawing from x0: segments end at tabs and the next one starts at the next
    // multiple of cw x tabCount; nothing starts beyond rightLimit + 4 cw, and of the
    // last segment only what is needed to pass rightLimit is drawn, 16 bytes at a time.
    void TabbedText(int x0, int y, std::string_view text, int tabCount, int rightLimit);
    // Shades the byte spans of `text` as TabbedText with the same arguments lays it out:
    // the changed characters of a changed line, in a grey that prints on any printer.
    // Call it before the text is drawn.
    void TabbedMarks(int x0, int y, std::string_view text, int tabCount, int rightLimit,
                     const std::vector<ByteSpan>& spans);
    void White(int x, int y, int w, int h);
    void VLine(int x, int y0, int y1);
    void HLine(int y, int x0, int x1);
    // The painter, for what the canvas does not draw itself (texts not yet put out
    // are drawn first).
    QPainter& Painter() {
        Flush();
        return painter_;
    }
    ~PageCanvas() { Flush(); }
    PageCanvas(const PageCanvas&) = delete;
    PageCanvas& operator=(const PageCanvas&) = delete;

private:
    int Advance(std::string_view text) const;
    // Puts out the texts collected since the last fill or line, as one glyph run: the
    // printer gets few large text items instead of many small ones.
    void Flush();

    QPainter& painter_;
    QFontMetrics metrics_;
    PageGeometry g_;
    const struct PrintFace* face_;
    QList<quint32> glyphs_;
    QList<QPointF> positions_;
    // A recording painter (the preview's pages, pages drawn into nothing) keeps text as
    // its characters; a glyph run it would keep as the outlines of every glyph, some
    // ten megabytes a page of hex rows.
    bool recording_;
};

// The row pager of the job (made on its first page: the geometry does not change
// between the pages of one job), printing the rows `printed` accepts (all without it).
// Null when the margins leave no room: the page then stays blank and ends the job.
RowPager* JobPager(const PageCanvas& page, CPrintInfo& info, int rowCount,
                   RowPager::Filter printed);

} // namespace vel
