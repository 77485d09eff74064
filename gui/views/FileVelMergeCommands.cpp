// The merge commands of a file pane: taking change blocks across, undo and redo, and
// saving the sides. They are off (and the status bar says why) where the sides cannot
// be changed.

#include "core/engine/FileComparison.h"
#include "gui/documents/DocHost.h"
#include "gui/documents/FileVelDoc.h"
#include "gui/res/Resource.h"
#include "gui/views/FileVelView.h"

#include <QApplication>

#include <algorithm>

namespace vel {

// The caret's row when it is in a change block; else the first block the pane shows
// from its top row (where F7 and F8 leave the row above the block at the top).
int CFileVelView::CopyRow() const {
    const CFileVelDoc* doc = GetDocument();
    if (!doc)
        return -1;
    const FileComparison& data = doc->Data();
    const int caret = doc->CaretRow();
    if (caret >= 0 && caret < doc->rowCount && data.isChanged(caret))
        return caret;
    const PaneMetrics m = Metrics();
    const int end = std::min(doc->rowCount, TopRow() + VerticalPage(m.height, m.lh) + 1);
    for (int row = std::max(TopRow(), 0); row < end; ++row)
        if (data.isChanged(row))
            return row;
    return caret >= 0 ? caret : TopRow();
}

void CFileVelView::RegisterMergeCommands() {
    // A command that cannot act tells why in the status bar instead.
    auto merging = [this](auto action) {
        return [this, action] {
            CFileVelDoc* doc = GetDocument();
            if (!doc)
                return;
            const QString reason = doc->MergeBlockedReason();
            if (!reason.isEmpty()) {
                doc->ShowStatusMessage(reason);
                return;
            }
            if (!action(*doc))
                QApplication::beep();
        };
    };
    OnCommand(ID_COPY_TO_RIGHT,
              merging([this](CFileVelDoc& d) { return d.CopyBlock(CopyRow(), Side::Right); }));
    OnCommand(ID_COPY_TO_LEFT,
              merging([this](CFileVelDoc& d) { return d.CopyBlock(CopyRow(), Side::Left); }));
    OnCommand(ID_COPY_ALL_TO_RIGHT, merging([](CFileVelDoc& d) { return d.CopyAll(Side::Right); }));
    OnCommand(ID_COPY_ALL_TO_LEFT, merging([](CFileVelDoc& d) { return d.CopyAll(Side::Left); }));
    OnCommand(ID_EDIT_UNDO, merging([](CFileVelDoc& d) { return d.Undo(); }));
    OnCommand(ID_EDIT_REDO, merging([](CFileVelDoc& d) { return d.Redo(); }));
    auto withDoc = [this](auto action) {
        return [this, action] {
            if (CFileVelDoc* doc = GetDocument())
                action(*doc);
        };
    };
    OnCommand(ID_SAVE_CHANGES, withDoc([](CFileVelDoc& d) { d.SaveChanges(); }));
    OnCommand(ID_SAVE_LEFT_AS, withDoc([](CFileVelDoc& d) { d.SaveSideAs(Side::Left); }));
    OnCommand(ID_SAVE_RIGHT_AS, withDoc([](CFileVelDoc& d) { d.SaveSideAs(Side::Right); }));

    auto enableIf = [this](int id, auto test) {
        CCmdTarget::OnUpdate(id, [this, test](CCmdUI& ui) {
            const CFileVelDoc* doc = GetDocument();
            ui.Enable(doc && test(*doc));
        });
    };
    auto canMerge = [](const CFileVelDoc& d) {
        return d.CanMerge() && d.Data().differenceCount > 0;
    };
    for (int id : {ID_COPY_TO_RIGHT, ID_COPY_TO_LEFT, ID_COPY_ALL_TO_RIGHT, ID_COPY_ALL_TO_LEFT})
        enableIf(id, canMerge);
    enableIf(ID_EDIT_UNDO, [](const CFileVelDoc& d) { return d.CanMerge() && d.CanUndo(); });
    enableIf(ID_EDIT_REDO, [](const CFileVelDoc& d) { return d.CanMerge() && d.CanRedo(); });
    enableIf(ID_SAVE_CHANGES, [](const CFileVelDoc& d) { return d.IsModified(); });
    enableIf(ID_SAVE_LEFT_AS, [](const CFileVelDoc& d) { return d.CanMerge() || d.IsModified(); });
    enableIf(ID_SAVE_RIGHT_AS, [](const CFileVelDoc& d) { return d.CanMerge() || d.IsModified(); });
}

} // namespace vel
