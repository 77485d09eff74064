#include "gui/views/FlickerFree.h"

#include <QPainter>
#include <QPixmap>
#include <QWidget>

namespace vel {

void PaintMaybeBuffered(QWidget* target, bool offScreen,
                        const std::function<void(QPainter&)>& draw) {
    QPainter screen(target);
    if (!offScreen) {
        draw(screen);
        return;
    }
    const qreal ratio = target->devicePixelRatioF();
    QPixmap buffer(target->size() * ratio);
    buffer.setDevicePixelRatio(ratio);
    {
        QPainter p(&buffer);
        draw(p);
    }
    screen.drawPixmap(0, 0, buffer);
}

} // namespace vel
