#include "gui/framework/MdiPlacement.h"

#include <algorithm>

namespace vel {

QRect DefaultMainPlacement(const QRect& available) {
    const QSize size(available.width() * 2 / 3, available.height() * 2 / 3);
    QRect r(QPoint(0, 0), size);
    r.moveCenter(available.center());
    return r;
}

QRect CascadeRect(int index, QSize wanted, QSize area, int step) {
    const QSize size(std::min(wanted.width(), area.width()),
                     std::min(wanted.height(), area.height()));
    const QRect r(QPoint(index * step, index * step), size);
    if (r.right() >= area.width() || r.bottom() >= area.height())
        return QRect();
    return r;
}

int FittingCascadeIndex(int index, QSize wanted, QSize area, int step) {
    return CascadeRect(index, wanted, area, step).isEmpty() ? 0 : index;
}

} // namespace vel
