#include "gui/printing/PageDrawing.h"

#include "core/settings/Settings.h"
#include "core/text/CodePage.h"
#include "gui/framework/QtText.h"
#include "gui/printing/PrintInfo.h"
#include "gui/views/TabbedText.h"

#include <QGlyphRun>
#include <QPaintEngine>
#include <QRawFont>

#include <algorithm>
#include <cmath>
#include <optional>

namespace vel {

// The print font with the glyphs and advances of the printable ASCII characters, so
// that most texts are placed without text shaping.
struct PrintFace {
    QFont font;
    QRawFont raw;
    bool asciiGlyphs = false; // every printable ASCII character has a glyph
    quint32 glyph[128] = {};
    qreal advance[128] = {};
};

namespace {

constexpr int kDefaultPrintFontSize = 14;

QFont MakePrintFont(const FontSettings& s) {
    QFont font(ToQt(s.Name));
    font.setStyleHint(QFont::Monospace);
    const int weight = s.Style & 0x7FFF;
    font.setWeight(weight == 0 ? QFont::Normal : QFont::Weight(std::clamp(weight, 1, 1000)));
    font.setItalic((s.Style & 0x8000) != 0);
    // The size is the cell height (ascent + descent); Qt sizes the em, which is less.
    const int cell = s.Size > 0 ? s.Size : kDefaultPrintFontSize;
    font.setPixelSize(cell);
    const int height = QFontMetrics(font).height();
    if (height > 0 && height != cell)
        font.setPixelSize(std::max(1, static_cast<int>(std::lround(double(cell) * cell / height))));
    return font;
}

PrintFace MakePrintFace(const FontSettings& s) {
    PrintFace face;
    face.font = MakePrintFont(s);
    face.raw = QRawFont::fromFont(face.font);
    QString ascii;
    for (int c = 32; c < 127; ++c)
        ascii += QChar(c);
    const QList<quint32> glyphs =
        face.raw.isValid() ? face.raw.glyphIndexesForString(ascii) : QList<quint32>();
    if (glyphs.size() != ascii.size())
        return face;
    const QList<QPointF> advances = face.raw.advancesForGlyphIndexes(glyphs);
    face.asciiGlyphs = advances.size() == glyphs.size();
    for (int i = 0; face.asciiGlyphs && i < glyphs.size(); ++i) {
        face.asciiGlyphs = glyphs[i] != 0 || i == 0;
        face.glyph[32 + i] = glyphs[i];
        face.advance[32 + i] = advances[i].x();
    }
    return face;
}

const PrintFace& Face(const FontSettings& font) {
    static std::optional<FontSettings> madeFrom;
    static PrintFace made;
    if (!madeFrom || *madeFrom != font) {
        made = MakePrintFace(font);
        madeFrom = font;
    }
    return made;
}

bool PrintableAscii(std::string_view text) {
    for (char c : text)
        if (c < 32 || c > 126)
            return false;
    return true;
}

} // namespace

const QFont& PrintFontObject(const FontSettings& font) {
    return Face(font).font;
}

PageCanvas::PageCanvas(QPainter& painter, const CPrintInfo& info, const FontSettings& font,
                       const MarginSettings& margins)
    : painter_(painter), metrics_(PrintFontObject(font)), face_(&Face(font)),
      recording_(painter.paintEngine() && painter.paintEngine()->type() == QPaintEngine::Picture) {
    painter_.setFont(PrintFontObject(font));
    const int P = info.m_rectDraw.width();
    const int Q = info.m_rectDraw.height();
    painter_.fillRect(0, 0, P, Q, Qt::white);
    painter_.setPen(QPen(Qt::black, 0));
    painter_.setBackgroundMode(Qt::TransparentMode);
    const int lh = metrics_.height() + std::max(0, metrics_.leading());
    g_ = ComputePageGeometry(margins, info.device, P, Q, lh, metrics_.averageCharWidth());
}

void PageCanvas::Text(int x, int y, std::string_view text) {
    const QPointF origin(x, y + metrics_.ascent());
    if (recording_ || !face_->asciiGlyphs || !PrintableAscii(text)) {
        Flush();
        painter_.drawText(origin, ToQt(text));
        return;
    }
    qreal at = origin.x();
    for (char ch : text) {
        const auto c = static_cast<unsigned char>(ch);
        if (c != ' ') {
            glyphs_.push_back(face_->glyph[c]);
            positions_.push_back(QPointF(at, origin.y()));
        }
        at += face_->advance[c];
    }
}

void PageCanvas::Flush() {
    if (glyphs_.isEmpty())
        return;
    QGlyphRun run;
    run.setRawFont(face_->raw);
    run.setGlyphIndexes(glyphs_);
    run.setPositions(positions_);
    painter_.drawGlyphRun(QPointF(0, 0), run);
    glyphs_.clear();
    positions_.clear();
}

int PageCanvas::Advance(std::string_view text) const {
    if (!face_->asciiGlyphs || !PrintableAscii(text))
        return metrics_.horizontalAdvance(ToQt(text));
    qreal width = 0;
    for (char c : text)
        width += face_->advance[static_cast<unsigned char>(c)];
    return static_cast<int>(std::lround(width));
}

void PageCanvas::TabbedText(int x0, int y, std::string_view text, int tabCount, int rightLimit) {
    const int tabWidth = std::max(1, g_.cw * std::max(1, tabCount));
    const int stop = rightLimit + 4 * g_.cw;
    const CodePage& cp = InternalCodePage();
    int e = 0; // end of the last segment, from x0
    std::size_t pos = 0;
    for (;;) {
        const int x = x0 + e;
        if (x > stop)
            return;
        const std::size_t tab = text.find('\t', pos);
        std::string_view segment =
            text.substr(pos, tab == std::string_view::npos ? tab : tab - pos);
        if (tab == std::string_view::npos) {
            // Only as much of the rest as passes the limit, 16 bytes at a time.
            std::size_t cut = 0;
            int width = 0;
            while (cut < segment.size() && x + width <= rightLimit) {
                std::size_t next = std::min(segment.size(), cut + 16);
                while (next < segment.size() && !cp.isCharBoundary(segment, next))
                    ++next;
                width += Advance(segment.substr(cut, next - cut));
                cut = next;
            }
            segment = segment.substr(0, cut);
        }
        const int width = Advance(segment);
        if (x + width >= 0 && !segment.empty())
            Text(x, y, segment);
        if (tab == std::string_view::npos)
            return;
        e = ((e + width) / tabWidth + 1) * tabWidth;
        pos = tab + 1;
    }
}

void PageCanvas::TabbedMarks(int x0, int y, std::string_view text, int tabCount, int rightLimit,
                             const std::vector<ByteSpan>& spans) {
    if (spans.empty())
        return;
    TabbedLayout layout;
    layout.originX = x0;
    layout.tabPixels = std::max(1, g_.cw * std::max(1, tabCount));
    layout.rightLimit = rightLimit;
    const MeasureText measure = [this](std::string_view s) { return Advance(s); };
    const std::vector<TextPiece> pieces =
        LayoutTabbedText(text, layout, InternalCodePage(), measure);
    Flush();
    for (const auto& [a, b] : SpanExtents(text, pieces, spans, measure))
        painter_.fillRect(a, y, b - a, g_.lh, QColor(0xD0, 0xD0, 0xD0));
}

void PageCanvas::White(int x, int y, int w, int h) {
    Flush();
    painter_.fillRect(x, y, w, h, Qt::white);
}

void PageCanvas::VLine(int x, int y0, int y1) {
    Flush();
    painter_.drawLine(x, y0, x, y1);
}

void PageCanvas::HLine(int y, int x0, int x1) {
    Flush();
    painter_.drawLine(x0, y, x1, y);
}

RowPager* JobPager(const PageCanvas& page, CPrintInfo& info, int rowCount,
                   RowPager::Filter printed) {
    if (!page.Geometry().usable()) {
        info.EndJob();
        return nullptr;
    }
    if (!info.pager)
        info.pager = std::make_unique<RowPager>(rowCount, page.Geometry().J, std::move(printed));
    return info.pager.get();
}

} // namespace vel
