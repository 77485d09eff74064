#pragma once
// Painting with or without the off-screen bitmap of FlickerOff: the drawing goes
// into a bitmap of the target's size that is copied in one transfer, or straight on.

#include <functional>

class QPainter;
class QWidget;

namespace vel {

void PaintMaybeBuffered(QWidget* target, bool offScreen,
                        const std::function<void(QPainter&)>& draw);

} // namespace vel
