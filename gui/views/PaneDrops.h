#pragma once
// Files dropped on a pane of either kind of comparison.

class QDropEvent;

namespace vel {

class CComVelDoc;

// With Shift held, the application's own handling of the dropped paths; otherwise the
// comparison they make: two paths with each other, one path with the document's path
// of the other side (the pane's side, 1 or 2, is replaced). Local files only.
void DropOnPane(QDropEvent* event, CComVelDoc* doc, int side);

} // namespace vel
