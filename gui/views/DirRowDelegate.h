#pragma once
// Draws the cells of a folder pane: the row's background in the colour of this side's
// status, the text in the text colour, shortened with "..." where it does not fit.
// Selection is not drawn (the pane draws the focus rectangle itself).

#include <QStyledItemDelegate>

namespace vel {

class DirRowsModel;
struct VelSettings;

class DirRowDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    DirRowDelegate(const VelSettings& settings, const DirRowsModel& model, int side,
                   QObject* parent);

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
    // Cells drawn so far (what a benchmark of scrolling counts).
    long PaintedCells() const { return painted_; }

private:
    std::uint32_t BackgroundOf(int status) const;

    const VelSettings& settings_;
    const DirRowsModel& model_;
    int side_;
    mutable long painted_ = 0;
};

} // namespace vel
