#pragma once
// Draws the cells of a folder pane: the row's background in the colour of this side's
// status, the text in the text colour, shortened with "..." where it does not fit.
// Selection is not drawn (the pane draws the focus rectangle itself).

#include "core/Side.h"

#include <QRect>
#include <QStyledItemDelegate>

namespace vel {

class DirRowsModel;
struct VelSettings;

class DirRowDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    DirRowDelegate(const VelSettings& settings, const DirRowsModel& model, Side side,
                   QObject* parent);

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
    // In tree mode the name cell of a row at `depth` is indented by one step per level,
    // its expander (when it has one) drawn in the step before the name.
    static int IndentOf(const QRect& cell, int depth) { return (depth + 1) * cell.height(); }
    static QRect ExpanderRect(const QRect& cell, int depth) {
        return QRect(cell.left() + depth * cell.height(), cell.top(), cell.height(), cell.height());
    }

    // Cells drawn so far (what a benchmark of scrolling counts).
    long PaintedCells() const { return painted_; }

private:
    std::uint32_t BackgroundOf(int status) const;
    void DrawExpander(QPainter& painter, const QRect& box, bool open) const;

    const VelSettings& settings_;
    const DirRowsModel& model_;
    Side side_;
    mutable long painted_ = 0;
};

} // namespace vel
