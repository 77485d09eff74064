#pragma once
// Where windows go when nothing stored says: the main window on its screen, child
// windows in the MDI area (new ones and Cascade).

#include <QRect>

namespace vel {

// The platform's default placement of a main window: two thirds of the available
// screen area, centred in it.
QRect DefaultMainPlacement(const QRect& available);

// Cascade place `index` of a window that wants `wanted` in an area of `area`: offset
// `step` pixels right and down per place, the size bounded by the area. An empty
// rectangle when the window would not lie wholly inside the area there.
QRect CascadeRect(int index, QSize wanted, QSize area, int step);

// The place a window takes after `index`: `index` itself when it fits, else the top
// left (place 0), where the cascade starts again.
int FittingCascadeIndex(int index, QSize wanted, QSize area, int step);

} // namespace vel
