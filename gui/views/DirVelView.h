#pragma once
// The two list panes of a folder comparison. The first pane shows the first folder's
// side of every row, the second the second folder's; both show the same rows in the
// same order (the document's display order) and scroll together, so a pair is always
// on one line. They colour each row by its status, sort by a column click, move
// between blocks of differences and start the follow-up actions on the selected row.

#include "core/Side.h"
#include "gui/framework/View.h"
#include "gui/views/DirColumnFit.h"

#include <QTableView>

#include <cstdint>
#include <functional>
#include <string>

class QMenu;

namespace vel {

class CDirVelDoc;
class DirRowDelegate;
class DirRowsModel;
struct VelSettings;

class CDirVelView : public QTableView, public CView {
    Q_OBJECT
public:
    CDirVelView(const VelSettings& settings, Side side, QWidget* parent);
    ~CDirVelView() override;

    QWidget* GetWidget() override { return this; }
    void OnInitialUpdate() override;
    void OnUpdate(CView* sender, ViewHint hint, CMDIChildWnd* frame) override;

    // The side of the folder the pane shows.
    virtual Side GetSide() const = 0;
    CDirVelDoc* GetDocument() const;
    DirRowsModel* Model() const { return model_; }
    // The first visible row.
    int TopRow() const;
    // The selected display row, or -1.
    int SelectedRow() const;
    // Cells drawn since the pane was made.
    long PaintedCells() const;
    // Which column widths the user has stored; the others fit their contents until the
    // user sizes a column.
    void SetStoredColumnWidths(const FolderColumnsStored& stored);

    // A click on the title of column `column`.
    void OnColumnClick(int column);
    // The commands of the pane (also reached through the command route).
    void OnNextChange();
    void OnPrevChange();
    void OnFolderTop();
    void OnFolderEnd();
    void OnComparePaths();
    void OnRowProperties();
    void OnCompareToOther();
    void OnEditEntry();
    void OnEditFolder(Side side);
    // Tree mode: opens or closes the folder of display row `row` (with `all`, every
    // folder below it too); both panes follow, the row stays selected and in view.
    void SetRowOpen(int row, bool open, bool all = false);
    void OnToggleTreeMode();
    void OnExpandDifferences();
    // The row pop-up menu (138), its commands routed to this pane.
    QMenu* CreateRowMenu(QWidget* parent);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

    const VelSettings& settings_;

private:
    void RegisterCommands();
    bool AddressedTo(CMDIChildWnd* frame) const;
    void ApplyColumnWidths();
    // The other folder pane of this window, or null.
    CDirVelView* PartnerPane() const;
    // Whether the columns are wider than the pane can show without a horizontal bar.
    bool NeedsHorizontalBar() const;
    // Both panes of the window show a horizontal scroll bar when either needs one, or
    // neither does: their rows then have the same height to share, and scrolling to
    // the end leaves every pair on one line.
    void MatchHorizontalBars();
    // What this pane's columns need (measured once per result).
    const FolderColumnWidths& ColumnNeeds();
    void FitColumns();
    // The width the columns have without a horizontal bar.
    int ColumnRoom() const;
    void RebuildRows();
    void SortRows();
    // The header shows the document's sort column and direction.
    void ShowSortIndicator();
    void SetWindowTitle();
    // Both panes of this window show `row` first.
    void GoToRow(int row);
    // Selects display row `select` in this pane, then both panes show `top` first.
    void SelectRowAndGoTo(int select, int top);
    // Row 0 takes the focus (not the selection).
    void FocusFirstRow();
    void ScrollToTopRow(int row);
    // Goes to the row that Next or Prev. Change gives from the first visible row.
    void GoToChange(int (*target)(const std::function<bool(int)>&, int, int));
    int SideListLength() const;
    // The list index of the selected row, or -1.
    int SelectedEntry() const;
    // False, after telling the user, when the entry is gone or changed its kind.
    bool EntryStillThere(const std::string& path, bool isFile) const;
    // The tree's keys (Right, +, Left, -, *); true when the key was one of them.
    bool TreeKey(QKeyEvent* event);
    // Enter or a double-click: a folder pair of the tree opens or closes, anything
    // else opens its comparison.
    void OnActivateRow();
    void SelectEntry(int entry);

    DirRowsModel* model_;
    DirRowDelegate* delegate_;
    int rememberedRow_ = 0;
    bool syncing_ = false;
    // The last change move: the top row it asked for, the top row the list could show
    // (the same unless the rows fit without scrolling or the end is near) and the row
    // it selected.
    struct ChangeMove {
        int askedTop = -1, shownTop = -1, selected = -1;
    } lastMove_;
    FolderColumnsStored storedWidths_;
    FolderColumnWidths needs_{};
    bool measured_ = false;
    bool fitting_ = false;   // the pane itself sizes its columns
    bool userSized_ = false; // the user has sized a column: the widths are theirs
};

class CDirVelView1 : public CDirVelView {
    Q_OBJECT
public:
    CDirVelView1(const VelSettings& settings, QWidget* parent)
        : CDirVelView(settings, Side::Left, parent) {}
    Side GetSide() const override { return Side::Left; }
};

class CDirVelView2 : public CDirVelView {
    Q_OBJECT
public:
    CDirVelView2(const VelSettings& settings, QWidget* parent)
        : CDirVelView(settings, Side::Right, parent) {}
    Side GetSide() const override { return Side::Right; }
};

} // namespace vel
