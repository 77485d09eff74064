#include "gui/dialogs/LineDiffEdit.h"

#include <QFontMetricsF>
#include <QPaintEvent>
#include <QPainter>
#include <QPainterPath>
#include <QScrollBar>
#include <QTextBlock>

#include <algorithm>
#include <cmath>

namespace vel {

CLineDiffEdit::CLineDiffEdit(QWidget* parent) : QPlainTextEdit(parent) {
    setObjectName(QStringLiteral("edit1005"));
    setReadOnly(true);
    setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    setLineWrapMode(NoWrap);
    setWordWrapMode(QTextOption::NoWrap);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    document()->setDocumentMargin(1);
    // The cells are the background: the text is drawn over them.
    viewport()->setAutoFillBackground(false);
}

void CLineDiffEdit::SetLines(const QString& line1, const QString& line2) {
    setPlainText(line1 + QStringLiteral("  \n") + line2 + QStringLiteral("  "));
    moveCursor(QTextCursor::Start);
}

void CLineDiffEdit::SetDiff(LineDiffFlags flags, int breakKind1, int breakKind2) {
    flags_ = std::move(flags);
    breakKind_[0] = breakKind1;
    breakKind_[1] = breakKind2;
    viewport()->update();
}

void CLineDiffEdit::SetColors(const LineDiffColors& colors) {
    colors_ = colors;
    QPalette pal = palette();
    pal.setColor(QPalette::Text, colors.text);
    pal.setColor(QPalette::Base, Qt::transparent);
    setPalette(pal);
    viewport()->update();
}

void CLineDiffEdit::SetTabCount(int tabCount) {
    setTabStopDistance(ColumnWidth() * std::max(1, tabCount));
}

qreal CLineDiffEdit::ColumnWidth() const {
    return QFontMetricsF(font()).horizontalAdvance(QLatin1Char('W'));
}

QRectF CLineDiffEdit::LineBand(int line) const {
    const QTextBlock block = document()->findBlockByNumber(line - 1);
    if (!block.isValid())
        return QRectF();
    return blockBoundingGeometry(block).translated(contentOffset());
}

QRectF CLineDiffEdit::CellRect(int line, int column) const {
    const QRectF band = LineBand(line);
    const qreal cw = ColumnWidth();
    const qreal x = document()->documentMargin() + contentOffset().x() + cw * column;
    return QRectF(x, band.top(), cw, band.height());
}

void CLineDiffEdit::PaintCells(QPainter& p) const {
    p.fillRect(viewport()->rect(), colors_.same);
    const qreal cw = ColumnWidth();
    if (cw <= 0 || flags_.flags.empty())
        return;
    const qreal left = document()->documentMargin() + contentOffset().x();
    const qreal width = viewport()->width();
    // Only the columns in sight are visited, so a long line costs the box's width.
    const std::size_t first = static_cast<std::size_t>(std::max(0.0, std::floor(-left / cw)));
    const QRectF band1 = LineBand(1), band2 = LineBand(2);
    const std::vector<std::uint16_t>& second = flags_.flags2.empty() ? flags_.flags : flags_.flags2;
    for (std::size_t e = first; e < flags_.flags.size(); ++e) {
        const qreal x = left + cw * static_cast<qreal>(e);
        if (x >= width)
            break;
        if (flags_.flags[e])
            p.fillRect(QRectF(x, band1.top(), cw, band1.height()), colors_.def1);
        if (e < second.size() && second[e])
            p.fillRect(QRectF(x, band2.top(), cw, band2.height()), colors_.def2);
    }
}

void CLineDiffEdit::PaintLineEnds(QPainter& p) const {
    const qreal cw = ColumnWidth();
    const int lengths[2] = {flags_.length1, flags_.length2};
    for (int line = 1; line <= 2; ++line) {
        const QRectF cell = CellRect(line, lengths[line - 1]);
        const QRectF picture(cell.left(), cell.top(), 2 * cw, cell.height());
        // Drawn whole or not at all, as an icon would be.
        if (picture.left() < 0 || picture.right() > viewport()->width())
            continue;
        DrawLineEndPicture(p, picture, breakKind_[line - 1]);
    }
}

void CLineDiffEdit::paintEvent(QPaintEvent* event) {
    {
        QPainter p(viewport());
        PaintCells(p);
        PaintLineEnds(p);
    }
    QPlainTextEdit::paintEvent(event);
}

void CLineDiffEdit::scrollContentsBy(int dx, int dy) {
    QPlainTextEdit::scrollContentsBy(dx, dy);
    // The cells and pictures are laid out from the scroll position: repaint them all.
    viewport()->update();
}

void DrawLineEndPicture(QPainter& p, const QRectF& rect, int kind) {
    static const char* const letters[] = {nullptr, "CRLF", "CR", "LF"};
    if (kind < 1 || kind > 3 || rect.width() < 4 || rect.height() < 6)
        return;
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    const QColor ink(0, 0, 128);
    // The letters fill the upper half, squeezed sideways when they do not fit.
    const QRectF top(rect.left() + 1, rect.top(), rect.width() - 2, rect.height() * 0.5);
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(std::max(5, static_cast<int>(top.height())));
    font.setBold(true);
    p.setFont(font);
    p.setPen(ink);
    const QString text = QString::fromLatin1(letters[kind]);
    const qreal textWidth = QFontMetricsF(font).horizontalAdvance(text);
    p.save();
    p.translate(top.center());
    if (textWidth > top.width())
        p.scale(top.width() / textWidth, 1.0);
    const qreal w = std::max(textWidth, top.width());
    p.drawText(QRectF(-w / 2, -top.height() / 2, w, top.height()), Qt::AlignCenter, text);
    p.restore();
    // A return arrow in the lower half: down on the right, then left to the head.
    const qreal right = rect.right() - 2, left = rect.left() + 2;
    const qreal y0 = rect.top() + rect.height() * 0.52;
    const qreal head = std::min(3.0, (rect.bottom() - 1 - y0) / 2);
    const qreal y1 = rect.bottom() - 1 - head;
    QPainterPath shaft;
    shaft.moveTo(right, y0);
    shaft.lineTo(right, y1);
    shaft.lineTo(left + head, y1);
    p.setPen(QPen(ink, 1.2));
    p.setBrush(Qt::NoBrush);
    p.drawPath(shaft);
    QPainterPath arrow;
    arrow.moveTo(left, y1);
    arrow.lineTo(left + head + 1, y1 - head);
    arrow.lineTo(left + head + 1, y1 + head);
    arrow.closeSubpath();
    p.setPen(Qt::NoPen);
    p.setBrush(ink);
    p.drawPath(arrow);
    p.restore();
}

} // namespace vel
