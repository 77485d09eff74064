// Find, Find Next and Find Previous of a file pane.

#include "gui/dialogs/FindDlg.h"
#include "gui/documents/FileVelDoc.h"
#include "gui/framework/MessageBox.h"
#include "gui/framework/QtText.h"
#include "gui/views/FileVelView.h"

namespace vel {
namespace {

// What Find last looked for, in every comparison window of this run.
struct LastFind {
    std::string what;
    int matchCase = 0;
};
LastFind g_lastFind;

} // namespace

void CFileVelView::FindText(bool ask, bool forward) {
    CFileVelDoc* doc = GetDocument();
    if (!doc)
        return;
    if (ask || g_lastFind.what.empty()) {
        CFindDlg dlg(this);
        dlg.What = g_lastFind.what;
        dlg.MatchCase = g_lastFind.matchCase;
        if (dlg.DoModal() != IDOK)
            return;
        g_lastFind = {dlg.What, dlg.MatchCase};
    }
    // From the row after the caret (the row found last, or clicked) while it is on
    // screen, else from the top row.
    const int top = TopRow();
    const int caret = doc->CaretRow();
    const PaneMetrics m = Metrics();
    const bool shown = caret >= top && caret < top + VerticalPage(m.height, m.lh);
    const int from = shown ? caret + (forward ? 1 : -1) : (forward ? top : top - 1);
    const int row = doc->FindRow(g_lastFind.what, g_lastFind.matchCase != 0, from, forward);
    if (row < 0) {
        AfxMessageBox(VelTr("Cannot find \"%1\".").arg(ToQt(g_lastFind.what)),
                      MB_OK | MB_ICONINFORMATION);
        return;
    }
    doc->SetCaretRow(row);
    doc->SetTopLine(GetParentFrame(), row);
}

} // namespace vel
