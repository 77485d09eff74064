#pragma once
// The hints a document passes with UpdateAllViews, and that the panes answer in
// OnUpdate. The values are the program's own numbers and stay as they are. The hints
// that carry a frame act on the panes of that window alone; the others on every pane
// except that window's.

namespace vel {

enum class ViewHint : int {
    // A new result: scroll ranges and window titles.
    NewResult = 0,
    // Scroll the panes of the given frame to the document's top row.
    ScrollToTop = 1,
    // Repaint the panes of the given frame at once (after ScrollToTop or ApplyHorzPos).
    RepaintNow = 2,
    // Apply the document's horizontal position in the given frame.
    ApplyHorzPos = 3,
    // File panes write their positions back to the document, measure again and
    // repaint; folder panes rebuild their rows.
    RowsChanged = 10,
    // Folder panes sort their rows again by the current sort column.
    SortAgain = 20,
    // Remember the top row before a refresh.
    RememberTop = 50,
    // Go back to the remembered top row after a refresh.
    RestoreTop = 60,
    // The other folder pane sorted: take over its row order.
    TakeOtherOrder = 100,
    // Repaint after a change of the selected rows or after an opening.
    SelectionChanged = 120,
    // Sort again, sent by the second folder pane when it is first shown.
    SortFromSecondPane = 1000,
};

} // namespace vel
