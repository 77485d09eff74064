#include "gui/options/ColorSwatch.h"

#include "gui/frames/LegendStatusBar.h"

#include <QPainter>

namespace vel {

CColorSwatch::CColorSwatch(QWidget* parent) : QFrame(parent) {
    setFrameShape(QFrame::Box);
    setMinimumSize(48, 18);
}

void CColorSwatch::SetColor(std::uint32_t colorRef) {
    color_ = colorRef;
    update();
}

void CColorSwatch::paintEvent(QPaintEvent* event) {
    {
        QPainter p(this);
        p.fillRect(contentsRect(), ColorFromRef(color_));
    }
    // The box around the colour, so that a colour like the page's own still shows.
    QFrame::paintEvent(event);
}

} // namespace vel
