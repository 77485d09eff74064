#pragma once
// Files dropped on a pane of either kind of comparison.

#include "core/Side.h"

class QDropEvent;

namespace vel {

class CComVelDoc;

// With Shift held, the application's own handling of the dropped paths; otherwise the
// comparison they make: two paths with each other, one path with the document's path
// of the other side (the pane's side is replaced). Local files only.
void DropOnPane(QDropEvent* event, CComVelDoc* doc, Side side);

} // namespace vel
