// The drawing of a file pane: the rows in their state colours with their text, the
// number area, the separator and grid, and the header band.

#include "core/paths/PathHelpers.h"
#include "core/settings/Settings.h"
#include "core/text/CodePage.h"
#include "core/text/VisibleText.h"
#include "gui/documents/FileVelDoc.h"
#include "gui/documents/ProgressDlg.h"
#include "gui/frames/LegendStatusBar.h"
#include "gui/framework/QtText.h"
#include "gui/views/FileVelView.h"
#include "gui/views/FlickerFree.h"
#include "gui/views/TabbedText.h"
#include "gui/views/ViewFont.h"

#include <QPainter>

#include <string_view>

namespace vel {
namespace {

// What a piece of a line (never holding a tab: the layout cuts there) looks like on
// screen: the display text the reports share, with control pictures and U+FFFD.
QString Shown(std::string_view text) {
    return QString::fromStdString(DisplayText(text));
}

// A number stands in the number area for a row with a line of its side.
bool HasNumber(const ResultRow& r) {
    return r.status != kRowFiller1 && r.status != kRowFiller2 && r.lineNo != -1;
}

} // namespace

void CFileVelView::paintEvent(QPaintEvent*) {
    // Nothing is drawn while a comparison runs: the document is being written.
    if (CProgressDlg::IsComparing())
        return;
    const PaneMetrics m = Metrics();
    const int top = TopRow();
    PaintMaybeBuffered(viewport(), settings_.FlickerOff != 0,
                       [&](QPainter& p) { DrawPane(p, m, top); });
}

void CFileVelView::DrawPane(QPainter& p, const PaneMetrics& m, int top) const {
    const ViewFontObject& font = GetViewFont(settings_);
    p.setFont(font.font);
    p.setBackgroundMode(Qt::TransparentMode);
    p.fillRect(0, m.FirstRowY(), m.width, std::max(m.height - m.FirstRowY(), 0),
               ColorFromRef(settings_.Same));
    const CFileVelDoc* doc = GetDocument();
    const int count = doc ? doc->SideRowCount(GetSide()) : 0;
    const int n = m.RowsToDraw(top, count);
    for (int k = 0; k < n; ++k)
        DrawRow(p, m, top + k, m.RowY(k));
    const int bottom = m.RowY(n) - 1;
    if (n > 0) {
        // Width 1, not 0 (cosmetic), along the middle of pixel column x: a rule covers
        // exactly one logical pixel column, two device columns on a screen of ratio 2.
        const auto rule = [&](int x) {
            p.drawLine(QLineF(x + 0.5, m.FirstRowY(), x + 0.5, bottom + 0.5));
        };
        p.setPen(QPen(ColorFromRef(settings_.Numb), 1, Qt::SolidLine, Qt::FlatCap));
        rule(m.SeparatorX());
        if (settings_.GridOn) {
            p.setPen(QPen(ColorFromRef(settings_.Numb), 1, Qt::DotLine, Qt::FlatCap));
            for (int x : GridLineXs(m, settings_.GridWidth))
                rule(x);
        }
    }
    DrawHeader(p, m);
}

void CFileVelView::DrawRow(QPainter& p, const PaneMetrics& m, int row, int y) const {
    const CFileVelDoc* doc = GetDocument();
    RowText shown;
    const ResultRow r = doc->Rows().row(GetSide(), row, shown);
    const std::uint32_t c = FileRowColor(settings_, r.status);
    if (r.selected)
        p.fillRect(0, y, m.width, m.lh, ColorFromRef(settings_.LSel));
    else if (c != settings_.Same)
        p.fillRect(0, y, m.width, m.lh, ColorFromRef(c));

    const QFontMetrics fm(p.font());
    const std::string_view text = r.view();
    if (!text.empty()) {
        TabbedLayout layout;
        layout.originX = m.TextOriginX();
        layout.tabPixels = m.cw * std::max(settings_.TabCount, 1);
        layout.rightLimit = m.width + 4 * m.cw;
        const auto measure = [&fm](std::string_view s) { return fm.horizontalAdvance(Shown(s)); };
        const std::vector<TextPiece> pieces =
            LayoutTabbedText(text, layout, InternalCodePage(), measure);
        const CharDiff* marks = r.selected ? nullptr : doc->CharMarks(row);
        if (marks) {
            const QColor mark =
                ColorFromRef(GetSide() == Side::Left ? settings_.Inline1 : settings_.Inline2);
            for (const auto& [x0, x1] :
                 SpanExtents(text, pieces, marks->spans[SideIndex(GetSide())], measure))
                p.fillRect(x0, y, x1 - x0, m.lh, mark);
        }
        p.setPen(ColorFromRef(settings_.Text));
        for (const TextPiece& piece : pieces)
            p.drawText(piece.x, y + fm.ascent(), Shown(text.substr(piece.offset, piece.length)));
    }

    p.fillRect(0, y, m.NumberAreaWidth(), m.lh,
               ColorFromRef(doc->IsBookmarked(row) ? settings_.Book : c));
    if (m.numWidth > 0 && HasNumber(r)) {
        p.setPen(ColorFromRef(settings_.Numb));
        p.drawText(3, y + fm.ascent(),
                   QString::fromStdString(FormatRowNumber(r.lineNo, m.numWidth, doc->IsBinary())));
    }
}

std::string CFileVelView::HeaderPath() const {
    const CFileVelDoc* doc = GetDocument();
    if (!doc)
        return std::string();
    return doc->Path(GetSide());
}

QString CFileVelView::HeaderLabel(const PaneMetrics& m, const QFontMetrics& fm) const {
    const Side side = GetSide();
    const CFileVelDoc* doc = GetDocument();
    // A side with changes not saved yet says so after its path.
    const bool modified = doc && doc->SideModified(side);
    const std::string path = HeaderPath();
    const QString prefix = QStringLiteral("[%1] ").arg(SideNumber(side));
    const QString suffix = modified ? QStringLiteral("*") : QString();
    // A file name may hold a newline or a directional control: drawn raw it would vanish
    // (the header would name another file) or reorder the path.
    const auto shown = [&](const std::string& text) {
        return prefix + QString::fromStdString(DisplayText(text)) + suffix;
    };
    QString label = shown(path);
    if (settings_.FileTitle && m.cw > 0) {
        // Shortened in the middle until it fits as drawn (the advance of the font need not
        // be the whole pixels of the cell): the file name stays whole.
        const int room = m.width - 8;
        for (int columns = room / m.cw; columns > 0 && fm.horizontalAdvance(label) > room;
             --columns)
            label = shown(AbbreviatePath(path, columns, true));
    }
    return label;
}

void CFileVelView::DrawHeader(QPainter& p, const PaneMetrics& m) const {
    const QPalette& pal = palette();
    p.fillRect(0, 0, m.width, m.HeaderHeight(), pal.color(QPalette::Button));
    const QFontMetrics fm(p.font());
    p.setPen(pal.color(QPalette::ButtonText));
    p.drawText(1 - m.HorzPixelOffset(), 1 + fm.ascent(), HeaderLabel(m, fm));
    p.setPen(pal.color(QPalette::Dark));
    p.drawLine(0, m.lh + 2, m.width, m.lh + 2);
    p.setPen(pal.color(QPalette::Shadow));
    p.drawLine(0, m.lh + 3, m.width, m.lh + 3);
}

} // namespace vel
