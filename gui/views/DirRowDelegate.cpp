#include "gui/views/DirRowDelegate.h"

#include "core/folders/DirItem.h"
#include "core/folders/DirTexts.h"
#include "core/settings/Settings.h"
#include "core/settings/StateColor.h"
#include "gui/frames/LegendStatusBar.h"
#include "gui/framework/QtText.h"
#include "gui/views/DirRowsModel.h"

#include <QPainter>
#include <QPolygonF>

#include <algorithm>

namespace vel {

DirRowDelegate::DirRowDelegate(const VelSettings& settings, const DirRowsModel& model, Side side,
                               QObject* parent)
    : QStyledItemDelegate(parent), settings_(settings), model_(model), side_(side) {}

std::uint32_t DirRowDelegate::BackgroundOf(int status) const {
    switch (status) {
    case kDirSame:
        return StateColor(settings_, RowState::Same);
    case kDirDiff1:
        return StateColor(settings_, RowState::Only1);
    case kDirDiff2:
        return StateColor(settings_, RowState::Only2);
    default:
        // A placeholder of this side is drawn in the None colour; the other side's
        // negative status cannot occur in this side's list.
        return StateColor(settings_, IsPlaceholder(status, side_) ? RowState::Void
                                     : side_ == Side::Left        ? RowState::Only1
                                                                  : RowState::Only2);
    }
}

// A small triangle, pointing right while closed and down while open.
void DirRowDelegate::DrawExpander(QPainter& painter, const QRect& box, bool open) const {
    const QPointF c = QRectF(box).center();
    const qreal r = box.height() / 4.0;
    QPolygonF shape;
    if (open)
        shape << QPointF(c.x() - r, c.y() - r / 2) << QPointF(c.x() + r, c.y() - r / 2)
              << QPointF(c.x(), c.y() + r);
    else
        shape << QPointF(c.x() - r / 2, c.y() - r) << QPointF(c.x() - r / 2, c.y() + r)
              << QPointF(c.x() + r, c.y());
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(ColorFromRef(settings_.Text));
    painter.drawPolygon(shape);
    painter.restore();
}

void DirRowDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                           const QModelIndex& index) const {
    const CDirItem* item = model_.Record(index.row());
    // A column of width 0 is hidden until the user widens it.
    if (!item || option.rect.width() <= 0)
        return;
    ++painted_;
    QRect cell = option.rect;
    painter->fillRect(cell, ColorFromRef(BackgroundOf(item->Status)));
    if (index.column() == 0 && model_.TreeMode()) {
        const int depth = model_.Depth(index.row());
        const int expander = model_.ExpanderState(index.row());
        if (expander != 0)
            DrawExpander(*painter, ExpanderRect(cell, depth), expander == 2);
        cell.setLeft(std::min(cell.right(), cell.left() + IndentOf(cell, depth)));
    }
    const std::string text = model_.ShownText(index.row(), index.column());
    if (text.empty())
        return;
    // Column 0 is the label: 2 pixels in on each side, "..." with a margin of 4. The
    // others are drawn 6 pixels in, with a margin of 12, once they are wider than 8.
    const bool label = index.column() == 0;
    if (!label && cell.width() <= 8)
        return;
    const int inset = label ? 2 : 6;
    const QRect area = cell.adjusted(inset, 0, -inset, 0);
    if (area.width() <= 0)
        return;
    const QFontMetrics metrics(option.font);
    const std::string shown = ShortenWithDots(
        text, cell.width() - (label ? 4 : 0), label ? 4 : 12,
        [&metrics](const std::string& t) { return metrics.horizontalAdvance(ToQt(t)); });
    painter->save();
    painter->setFont(option.font);
    painter->setPen(ColorFromRef(settings_.Text));
    const Qt::Alignment align = index.column() == 1 ? Qt::AlignRight : Qt::AlignLeft;
    painter->drawText(area, int(align | Qt::AlignVCenter | Qt::TextSingleLine), ToQt(shown));
    painter->restore();
}

} // namespace vel
