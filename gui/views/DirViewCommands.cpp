// The commands of the folder panes that act on the selected row (open the pair,
// its properties, the two-path dialog, edit or explore) and the row pop-up menu.

#include "core/folders/DirComparison.h"
#include "core/folders/DirRowActions.h"
#include "core/folders/FolderPaths.h"
#include "core/folders/PropertyTexts.h"
#include "core/paths/CompareKey.h"
#include "gui/dialogs/ComparePathsDlg.h"
#include "gui/dialogs/ComparePropsDlg.h"
#include "gui/documents/DirVelDoc.h"
#include "gui/documents/DocHost.h"
#include "gui/framework/CmdTarget.h"
#include "gui/framework/MessageBox.h"
#include "gui/framework/QtText.h"
#include "gui/res/Resource.h"
#include "gui/views/DirRowsModel.h"
#include "gui/views/DirVelView.h"
#include "gui/views/PanePopupMenu.h"

#include <QContextMenuEvent>
#include <QMenu>

#include <memory>

namespace vel {

void CDirVelView::RegisterCommands() {
    OnCommand(ID_NEXT_CHANGE, [this] { OnNextChange(); });
    OnCommand(ID_PREV_CHANGE, [this] { OnPrevChange(); });
    OnCommand(ID_FILE_TOP, [this] { OnFolderTop(); });
    OnCommand(ID_FILE_END, [this] { OnFolderEnd(); });
    OnCommand(ID_DIR_COMPARE_PATHS, [this] { OnComparePaths(); });
    OnCommand(ID_DIR_PROPERTIES, [this] { OnRowProperties(); });
    OnCommand(ID_DIR_COMPARE_TO_OTHER, [this] { OnCompareToOther(); });
    OnCommand(ID_DIR_EDIT_ENTRY, [this] { OnEditEntry(); });
    OnCommand(ID_EDIT_FIRST, [this] { OnEditFolder(Side::Left); });
    OnCommand(ID_EDIT_SECOND, [this] { OnEditFolder(Side::Right); });
    OnCommand(ID_VIEW_FOLDER_TREE, [this] { OnToggleTreeMode(); });
    OnCommand(ID_EXPAND_DIFFERENCES, [this] { OnExpandDifferences(); });
    CCmdTarget::OnUpdate(ID_VIEW_FOLDER_TREE, [this](CCmdUI& ui) {
        CDirVelDoc* doc = GetDocument();
        ui.Enable(doc != nullptr);
        ui.SetCheck(doc && doc->TreeMode() ? 1 : 0);
    });
    CCmdTarget::OnUpdate(ID_EXPAND_DIFFERENCES, [this](CCmdUI& ui) {
        CDirVelDoc* doc = GetDocument();
        ui.Enable(doc && doc->TreeMode() && doc->rowCount != 0);
    });
    auto hasRows = [this](CCmdUI& ui) {
        CDirVelDoc* doc = GetDocument();
        ui.Enable(doc && doc->rowCount != 0);
    };
    for (int id : {ID_NEXT_CHANGE, ID_PREV_CHANGE, ID_FILE_TOP, ID_FILE_END})
        CCmdTarget::OnUpdate(id, hasRows);
    auto hasSelection = [this](CCmdUI& ui) { ui.Enable(SelectedEntry() >= 0); };
    for (int id : {ID_DIR_PROPERTIES, ID_DIR_COMPARE_TO_OTHER, ID_DIR_EDIT_ENTRY})
        CCmdTarget::OnUpdate(id, hasSelection);
    CCmdTarget::OnUpdate(ID_DIR_COMPARE_PATHS, [this](CCmdUI& ui) {
        CDirVelDoc* doc = GetDocument();
        ui.Enable(doc && !doc->Data().PairText(SelectedEntry()).empty());
    });
}

bool CDirVelView::EntryStillThere(const std::string& path, bool isFile) const {
    const EntryCheck check = CheckEntry(path, isFile);
    if (check == EntryCheck::Same)
        return true;
    QString what;
    if (check == EntryCheck::Missing)
        what = VelTr("no longer exists.");
    else
        what = isFile ? VelTr("is no longer a file.") : VelTr("is no longer a folder.");
    AfxMessageBox(QStringLiteral("%1\n%2\n\n%3")
                      .arg(ToQt(path), what,
                           VelTr("Refresh View(Compare Again) to compare the folders anew.")),
                  MB_OK | MB_ICONWARNING, window());
    return false;
}

void CDirVelView::OnComparePaths() {
    CDirVelDoc* doc = GetDocument();
    const int entry = SelectedEntry();
    if (!doc || entry < 0)
        return;
    std::string first, second;
    if (!doc->Data().PairPaths(entry, first, second))
        return;
    const CDirItem& l = doc->Data().items[Side::Left][std::size_t(entry)];
    const CDirItem& r = doc->Data().items[Side::Right][std::size_t(entry)];
    // A ".." pair opens the parents, which the scan did not look at.
    if (!(l.isDotDot() && r.isDotDot()) &&
        (!EntryStillThere(first, l.IsFile != 0) || !EntryStillThere(second, r.IsFile != 0)))
        return;
    doc->Host().OpenCompareFromFolderPane(first, second);
}

void CDirVelView::OnRowProperties() {
    CDirVelDoc* doc = GetDocument();
    const int entry = SelectedEntry();
    if (!doc || entry < 0)
        return;
    const CDirComparison& data = doc->Data();
    const CDirItem& l = data.items[Side::Left][std::size_t(entry)];
    const CDirItem& r = data.items[Side::Right][std::size_t(entry)];
    // The dialog shows what the scan saw; an entry that has gone since is said first.
    for (Side side : kBothSides) {
        const CDirItem& item = data.items[side][std::size_t(entry)];
        const std::string& folder = data.paths[side];
        if (IsPresentEntry(item) &&
            !EntryStillThere(JoinFolderPath(folder, item.Name), item.IsFile != 0))
            return;
    }
    ShowCompareProperties(RowProperties(data.paths[Side::Left], data.paths[Side::Right], l, r),
                          window());
}

void CDirVelView::OnCompareToOther() {
    CDirVelDoc* doc = GetDocument();
    const int entry = SelectedEntry();
    if (!doc || entry < 0)
        return;
    const OtherPathRequest request = ThisPathToOther(doc->Data(), entry);
    CComparePathsDlg dialog(window());
    dialog.Paths = request.paths;
    dialog.FileMode = request.fileMode ? 1 : 0;
    dialog.FocusSecond = GetSide() == Side::Right ? 1 : 0;
    if (doc->Host().RunComparePathsDialog(dialog))
        doc->Host().OpenComparePaths(dialog.Paths[Side::Left], dialog.Paths[Side::Right]);
}

void CDirVelView::OnEditEntry() {
    CDirVelDoc* doc = GetDocument();
    const int entry = SelectedEntry();
    if (!doc || entry < 0)
        return;
    const EditRequest request = EditFileOrFolder(doc->Data(), entry, GetSide());
    if (!EntryStillThere(request.path, request.editFile))
        return;
    if (request.editFile)
        doc->Host().LaunchEditor(request.path, request.paths[Side::Left],
                                 request.paths[Side::Right], -1);
    else
        doc->Host().ExploreFolder(request.path);
}

void CDirVelView::OnEditFolder(Side side) {
    CDirVelDoc* doc = GetDocument();
    if (!doc)
        return;
    const std::string& folder = doc->Path(side);
    if (EntryStillThere(folder, false))
        doc->Host().ExploreFolder(folder);
}

QMenu* CDirVelView::CreateRowMenu(QWidget* parent) {
    static const std::vector<MenuItemSpec> items = {
        {ID_DIR_COMPARE_PATHS, "Compare &Paths"},
        {ID_DIR_PROPERTIES, "Compare Properties..."},
        {0, nullptr},
        {ID_DIR_COMPARE_TO_OTHER, "Compare This Path to the Other..."},
        {ID_DIR_EDIT_ENTRY, "Edit File or Folder"}};
    return MakePanePopupMenu(*this, parent, QStringLiteral("menu138"), items,
                             [this](int id) { OnCmdMsg(id); });
}

void CDirVelView::contextMenuEvent(QContextMenuEvent* event) {
    // Only over a row: not over the titles, not below the last row. The press that
    // came before has selected the row under the cursor.
    QPoint at = event->pos();
    if (event->reason() != QContextMenuEvent::Mouse) {
        if (!currentIndex().isValid())
            return;
        at = visualRect(currentIndex()).center();
    }
    const QModelIndex index = indexAt(at);
    if (!index.isValid())
        return;
    if (SelectedRow() != index.row())
        selectRow(index.row());
    std::unique_ptr<QMenu> menu(CreateRowMenu(this));
    menu->exec(viewport()->mapToGlobal(at));
}

} // namespace vel
