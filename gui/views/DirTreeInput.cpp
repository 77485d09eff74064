// The folder panes' tree mode: the expanders under the mouse, the tree's keys, and the
// commands that switch the tree and open the folders holding differences.

#include "core/folders/DirComparison.h"
#include "gui/documents/DirVelDoc.h"
#include "gui/framework/MainFrameBase.h"
#include "gui/framework/ViewHint.h"
#include "gui/views/DirRowDelegate.h"
#include "gui/views/DirRowsModel.h"
#include "gui/views/DirVelView.h"

#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QMouseEvent>

namespace vel {
namespace {

// The rows shown changed outside a command: the status bar's count follows at once.
void UpdateCommandStates(QWidget* from) {
    if (auto* main = qobject_cast<CMDIFrameWnd*>(from->window()))
        main->OnIdleUpdateCmdUI();
}

} // namespace

void CDirVelView::SelectEntry(int entry) {
    CDirVelDoc* doc = GetDocument();
    if (!doc)
        return;
    const std::vector<int>& order = doc->DisplayOrder();
    for (std::size_t r = 0; r < order.size(); ++r) {
        if (order[r] == entry) {
            const QModelIndex index = model_->index(static_cast<int>(r), 0);
            selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect |
                                                         QItemSelectionModel::Rows);
            return;
        }
    }
}

void CDirVelView::SetRowOpen(int row, bool open, bool all) {
    CDirVelDoc* doc = GetDocument();
    if (!doc)
        return;
    const int entry = doc->IndexOf(row);
    const int top = TopRow();
    if (!doc->SetRowOpen(row, open, all))
        return;
    doc->UpdateAllViews(nullptr, ViewHint::TakeOtherOrder);
    SelectEntry(entry);
    GoToRow(top);
    UpdateCommandStates(this);
}

void CDirVelView::OnActivateRow() {
    CDirVelDoc* doc = GetDocument();
    const int row = SelectedRow();
    if (doc && doc->TreeMode() && doc->ExpanderOf(row) != CDirVelDoc::Expander::None) {
        SetRowOpen(row, doc->ExpanderOf(row) == CDirVelDoc::Expander::Closed);
        return;
    }
    OnComparePaths();
}

bool CDirVelView::TreeKey(QKeyEvent* event) {
    CDirVelDoc* doc = GetDocument();
    const int row = SelectedRow();
    if (!doc || !doc->TreeMode() || row < 0)
        return false;
    const int key = event->key();
    const CDirVelDoc::Expander state = doc->ExpanderOf(row);
    if (key == Qt::Key_Right || key == Qt::Key_Plus) {
        SetRowOpen(row, true);
    } else if (key == Qt::Key_Asterisk) {
        SetRowOpen(row, true, true);
    } else if (key == Qt::Key_Left || key == Qt::Key_Minus) {
        if (state == CDirVelDoc::Expander::Open) {
            SetRowOpen(row, false);
        } else if (key == Qt::Key_Left) {
            // On a closed folder or a file: to the folder the row is in.
            const int entry = doc->IndexOf(row);
            const auto& links = doc->Data().links;
            if (entry >= 0 && static_cast<std::size_t>(entry) < links.size() &&
                links[static_cast<std::size_t>(entry)].parent >= 0)
                SelectEntry(links[static_cast<std::size_t>(entry)].parent);
        }
    } else {
        return false;
    }
    return true;
}

void CDirVelView::mousePressEvent(QMouseEvent* event) {
    CDirVelDoc* doc = GetDocument();
    const QModelIndex index = indexAt(event->pos());
    if (doc && doc->TreeMode() && index.isValid() && index.column() == 0 &&
        event->button() == Qt::LeftButton) {
        const int row = index.row();
        const QRect box = DirRowDelegate::ExpanderRect(visualRect(index), doc->DepthOf(row));
        if (doc->ExpanderOf(row) != CDirVelDoc::Expander::None && box.contains(event->pos())) {
            selectRow(row);
            SetRowOpen(row, doc->ExpanderOf(row) == CDirVelDoc::Expander::Closed);
            event->accept();
            return;
        }
    }
    QTableView::mousePressEvent(event);
}

void CDirVelView::OnToggleTreeMode() {
    CDirVelDoc* doc = GetDocument();
    if (!doc)
        return;
    if (doc->SetTreeMode(!doc->TreeMode()))
        doc->UpdateAllViews(nullptr, ViewHint::TakeOtherOrder);
    viewport()->update();
}

void CDirVelView::OnExpandDifferences() {
    CDirVelDoc* doc = GetDocument();
    if (doc && doc->ExpandDifferences())
        doc->UpdateAllViews(nullptr, ViewHint::TakeOtherOrder);
}

} // namespace vel
