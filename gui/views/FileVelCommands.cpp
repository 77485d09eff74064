// The commands of a file pane (the View and Edit menus, the accelerators and the
// pop-up menu 137): moves between changes and bookmarks, bookmarks, the line dialogs,
// the editor and Copy.

#include "core/settings/Settings.h"
#include "core/text/Encoding.h"
#include "gui/dialogs/LineDialogs.h"
#include "gui/documents/DocHost.h"
#include "gui/documents/FileVelDoc.h"
#include "gui/frames/MainMenus.h"
#include "gui/framework/MainFrameBase.h"
#include "gui/framework/QtText.h"
#include "gui/res/Resource.h"
#include "gui/views/FileVelView.h"
#include "gui/views/PanePopupMenu.h"

#include <QApplication>
#include <QClipboard>
#include <QMenu>

namespace vel {

void CFileVelView::RegisterCommands() {
    auto withDoc = [this](auto action) {
        return [this, action] {
            if (CFileVelDoc* doc = GetDocument())
                action(*doc);
        };
    };
    OnCommand(ID_NEXT_CHANGE,
              withDoc([this](CFileVelDoc& d) { d.NextChange(TopRow(), GetParentFrame()); }));
    OnCommand(ID_PREV_CHANGE,
              withDoc([this](CFileVelDoc& d) { d.PrevChange(TopRow(), GetParentFrame()); }));
    OnCommand(ID_NEXT_MARK,
              withDoc([this](CFileVelDoc& d) { d.NextMark(TopRow(), GetParentFrame()); }));
    OnCommand(ID_PREV_MARK,
              withDoc([this](CFileVelDoc& d) { d.PrevMark(TopRow(), GetParentFrame()); }));
    OnCommand(ID_FILE_TOP, withDoc([this](CFileVelDoc& d) {
                  if (d.rowCount > 0)
                      d.SetTopLine(GetParentFrame(), 0);
              }));
    OnCommand(ID_FILE_END, withDoc([this](CFileVelDoc& d) {
                  if (d.rowCount > 0)
                      d.SetTopLine(GetParentFrame(), d.rowCount - 1);
              }));
    OnCommand(ID_BOOKMARK, withDoc([this](CFileVelDoc& d) {
                  if (d.SideRowCount(Side::Left) == 0)
                      return;
                  d.ToggleBookmark(TopRow());
                  d.UpdateAllViews(nullptr, ViewHint::RowsChanged);
              }));
    OnCommand(ID_SET_MARK_POPUP, withDoc([this](CFileVelDoc& d) {
                  const int row = RowAt(popupPoint_, false);
                  if (row < 0 || row >= d.rowCount)
                      return;
                  d.ToggleBookmark(row);
                  d.UpdateAllViews(nullptr, ViewHint::RowsChanged);
              }));
    OnCommand(ID_COMPARE_LINES_POPUP, withDoc([this](CFileVelDoc& d) {
                  OnDoubleClick(popupPoint_, d.Host().IsControlKeyDown());
              }));
    OnCommand(ID_COMPARE_THIS_LINE, withDoc([this](CFileVelDoc& d) {
                  const int row = RowAt(popupPoint_, false);
                  if (row < 0 || row >= d.SideRowCount(GetSide()))
                      return;
                  const int lineNo = d.Rows().rowWithoutText(GetSide(), row).lineNo;
                  RunLinePairDialog(d, GetSide(), lineNo > 0 ? lineNo : 0, this);
              }));
    OnCommand(ID_EDIT_FILE_POPUP, [this] {
        const int row = RowAt(popupPoint_, false);
        Edit(GetSide(), row >= 0 ? row : 0);
    });
    OnCommand(ID_EDIT_FIRST, [this] { Edit(Side::Left, TopRow()); });
    OnCommand(ID_EDIT_SECOND, [this] { Edit(Side::Right, TopRow()); });
    OnCommand(ID_EDIT_FIND, [this] { FindText(true, true); });
    OnCommand(ID_EDIT_REPEAT, [this] { FindText(false, true); });
    OnCommand(ID_EDIT_FIND_PREV, [this] { FindText(false, false); });
    OnCommand(ID_JUMP_LINE, withDoc([this](CFileVelDoc& d) {
                  const int row = RunJumpLineDialog(d, this);
                  if (row >= 0)
                      d.SetTopLine(GetParentFrame(), row);
              }));
    RegisterMergeCommands();
    // Reload Left / Right As: the read mode of one side for this window only.
    for (Side side : {Side::Left, Side::Right}) {
        const int first = side == Side::Left ? ID_RELOAD_LEFT_AS_FIRST : ID_RELOAD_RIGHT_AS_FIRST;
        OnCommandRange(first, first + kReadModeLast, [this, side, first](int id) {
            if (CFileVelDoc* doc = GetDocument())
                doc->ReloadSideAs(side, id - first);
        });
        for (int mode = 0; mode <= kReadModeLast; ++mode)
            CCmdTarget::OnUpdate(first + mode, [this, side, mode](CCmdUI& ui) {
                const CFileVelDoc* doc = GetDocument();
                ui.Enable(doc && !doc->IsBinary());
                ui.SetCheck(doc && doc->ReadModeOf(side) == mode);
            });
    }
    OnCommand(ID_EDIT_COPY, [this] { CopySelection(); });
    CCmdTarget::OnUpdate(ID_EDIT_COPY, [this](CCmdUI& ui) {
        CFileVelDoc* doc = GetDocument();
        ui.Enable(doc && (doc->HasSelection(Side::Left) || doc->HasSelection(Side::Right)));
    });
}

std::string CFileVelView::SelectionText() const {
    const CFileVelDoc* doc = GetDocument();
    std::string text;
    if (!doc)
        return text;
    const Side side = doc->HasSelection(Side::Left) ? Side::Left : Side::Right;
    const RowSource rows = doc->Rows();
    RowText shown;
    for (int i = 0; i < rows.count(); ++i) {
        // A filler row stands for no line of this file: nothing of it is copied.
        const ResultRow found = rows.rowWithoutText(side, i, shown.run);
        if (!found.selected || found.status == kRowFiller1 || found.status == kRowFiller2)
            continue;
        const ResultRow r = rows.row(side, i, shown);
        if (r.text && r.length > 0)
            text.append(r.text, static_cast<std::size_t>(r.length));
        text += '\n'; // the line end of the Linux clipboard: no ^M in what is pasted
    }
    return text;
}

void CFileVelView::CopySelection() {
    const std::string text = SelectionText();
    if (!text.empty())
        QApplication::clipboard()->setText(ToQt(text));
}

void CFileVelView::Edit(Side side, int row) {
    CFileVelDoc* doc = GetDocument();
    if (!doc)
        return;
    const int lines = doc->lineCounts[side];
    int line = 0;
    if (!doc->IsBinary() && lines != 0) {
        const RowSource rows = doc->Rows();
        const int count = std::min<int>(doc->rowCount, rows.count());
        line = -1;
        for (int r = std::max(row, 0); r < count && line < 0; ++r)
            if (const int lineNo = rows.rowWithoutText(side, r).lineNo; lineNo > 0)
                line = lineNo;
        if (line < 0) {
            QApplication::beep();
            return;
        }
    }
    const std::string& path = doc->Path(side);
    doc->Host().LaunchEditor(path, doc->FirstPath(), doc->SecondPath(), line);
}

QMenu* CFileVelView::MakePopupMenu(QWidget* parent) {
    static const std::vector<MenuItemSpec> items = {
        {ID_COMPARE_LINES_POPUP, "Compare Lines..."},
        {ID_SET_MARK_POPUP, "Set/Clear Mark\tCtrl+F2"},
        {0, nullptr},
        {ID_COMPARE_THIS_LINE, "Compare This Line to the Other..."},
        {ID_EDIT_FILE_POPUP, "Edit File"},
        {0, nullptr},
        {ID_RELOAD_LEFT_AS, "Reload &Left As", ReadModeItems(ID_RELOAD_LEFT_AS_FIRST)},
        {ID_RELOAD_RIGHT_AS, "Reload Ri&ght As", ReadModeItems(ID_RELOAD_RIGHT_AS_FIRST)},
        {0, nullptr},
        {ID_EDIT_COPY, "&Copy\tCtrl+C"},
        {0, nullptr},
        {ID_COPY_TO_RIGHT, "Copy to R&ight\tAlt+Right"},
        {ID_COPY_TO_LEFT, "Copy to &Left\tAlt+Left"},
        {ID_COPY_ALL_TO_RIGHT, "Copy &All to Right"},
        {ID_COPY_ALL_TO_LEFT, "Copy All &to Left"},
        {0, nullptr},
        {ID_EDIT_UNDO, "&Undo\tCtrl+Z"},
        {ID_EDIT_REDO, "&Redo\tCtrl+Y"},
        {ID_SAVE_CHANGES, "Sa&ve Changes\tCtrl+Shift+S"}};
    return MakePanePopupMenu(*this, parent, QStringLiteral("popup%1").arg(IDR_FILE_POPUP), items,
                             [this](int id) { RunPopupCommand(id); });
}

void CFileVelView::RunPopupCommand(int id) {
    OnCmdMsg(id);
    // As after a command from the menu bar: the status bar follows at once.
    if (auto* main = qobject_cast<CMDIFrameWnd*>(window()))
        main->OnIdleUpdateCmdUI();
}

} // namespace vel
