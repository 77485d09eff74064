// The mouse and keys of a file pane: selection by dragging in the number area (with
// the 120 ms timer that scrolls while the pointer is above or below the pane),
// Ctrl+click, the double click, the pop-up menu, the wheel, the keys and drops.

#include "core/settings/Settings.h"
#include "gui/documents/DocHost.h"
#include "gui/documents/FileVelDoc.h"
#include "gui/framework/MainFrameBase.h"
#include "gui/framework/QtText.h"
#include "gui/res/Resource.h"
#include "gui/views/FileVelView.h"
#include "gui/views/PaneDrops.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QDragEnterEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QToolTip>
#include <QUrl>
#include <QWheelEvent>

#include <algorithm>
#include <cstdlib>
#include <utility>

namespace vel {

int CFileVelView::RowAt(const QPoint& point, bool clamp) const {
    return RowAtY(Metrics(), TopRow(), point.y(), clamp);
}

void CFileVelView::UpdateSelectionViews() {
    if (CFileVelDoc* doc = GetDocument())
        doc->UpdateAllViews(nullptr, ViewHint::SelectionChanged);
}

void CFileVelView::mousePressEvent(QMouseEvent* event) {
    CFileVelDoc* doc = GetDocument();
    if (event->button() != Qt::LeftButton || !doc)
        return;
    const PaneMetrics m = Metrics();
    const QPoint pos = event->position().toPoint();
    keyAnchor_ = -1;
    doc->SetCaretRow(RowAt(pos, false));
    if (pos.x() >= m.numWidth * m.cw + 9 || (event->modifiers() & Qt::ControlModifier))
        return;
    for (Side side : kBothSides)
        doc->ClearSelection(side);
    UpdateSelectionViews();
    anchor_ = RowAt(pos, false);
    dragSpan_ = RowSpan();
    if (anchor_ >= 0) {
        capturing_ = true;
        dragPoint_ = pos;
        selectTick_->Start();
    }
}

void CFileVelView::ExtendSelection(const QPoint& point) {
    CFileVelDoc* doc = GetDocument();
    if (!doc)
        return;
    const Side side = GetSide();
    // The press cleared both sides, so the drag's own span is all this side holds:
    // clearing it costs the span, not the whole file.
    for (int row = dragSpan_.first; row <= dragSpan_.last; ++row)
        doc->SetSelected(side, row, false);
    const int top = TopRow();
    int r = RowAt(point, true);
    if (point.y() < 0 && top == 0)
        r = -1;
    dragSpan_ = DragSelection(anchor_, r, doc->SideRowCount(side));
    for (int row = dragSpan_.first; row <= dragSpan_.last; ++row)
        doc->SetSelected(side, row, true);
    Redraw();
}

void CFileVelView::mouseMoveEvent(QMouseEvent* event) {
    if (!capturing_)
        return;
    dragPoint_ = event->position().toPoint();
    ExtendSelection(dragPoint_);
}

void CFileVelView::EndDrag() {
    selectTick_->Stop();
    capturing_ = false;
}

void CFileVelView::OnSelectTimer() {
    if (!capturing_ || !GetDocument()) {
        EndDrag();
        return;
    }
    const int step = AutoScrollStep(dragPoint_.y(), 0, viewport()->height());
    if (step == kScrollPageUp)
        VScroll(ScrollAction::PageBack);
    else if (step == kScrollPageDown)
        VScroll(ScrollAction::PageForward);
    else if (step < 0)
        VScroll(ScrollAction::LineBack, -step);
    else if (step > 0)
        VScroll(ScrollAction::LineForward, step);
    ExtendSelection(dragPoint_);
}

void CFileVelView::OpenPopupAt(const QPoint& pos) {
    popupPoint_ = pos;
    if (CFileVelDoc* doc = GetDocument())
        doc->SetCaretRow(RowAt(pos, false));
    QMenu* menu = MakePopupMenu(this);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(viewport()->mapToGlobal(pos));
}

void CFileVelView::OpenPopupFromKeyboard() {
    // The keyboard's place is the top row, the row Enter compares.
    const PaneMetrics m = Metrics();
    OpenPopupAt(QPoint(m.NumberAreaWidth() + 2, m.FirstRowY() + m.lh / 2));
}

void CFileVelView::contextMenuEvent(QContextMenuEvent* event) {
    event->accept();
    // The mouse's menu opens on the button's release; this is the Menu key's or
    // Shift+F10's.
    if (event->reason() == QContextMenuEvent::Keyboard)
        OpenPopupFromKeyboard();
}

void CFileVelView::mouseReleaseEvent(QMouseEvent* event) {
    CFileVelDoc* doc = GetDocument();
    const QPoint pos = event->position().toPoint();
    if (event->button() == Qt::RightButton) {
        OpenPopupAt(pos);
        return;
    }
    if (event->button() != Qt::LeftButton || !doc)
        return;
    if (capturing_) {
        dragPoint_ = pos;
        ExtendSelection(pos);
        EndDrag();
        return;
    }
    const Side side = GetSide();
    if (event->modifiers() & Qt::ControlModifier) {
        const int row = RowAt(pos, false);
        if (row >= 0 && row < doc->SideRowCount(side))
            doc->SetSelected(side, row, !doc->Rows().rowWithoutText(side, row).selected);
        doc->ClearSelection(OtherSide(side));
    } else {
        for (Side s : kBothSides)
            doc->ClearSelection(s);
    }
    UpdateSelectionViews();
}

void CFileVelView::mouseDoubleClickEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton)
        OnDoubleClick(event->position().toPoint(), event->modifiers() & Qt::ControlModifier);
}

void CFileVelView::OnDoubleClick(const QPoint& point, bool ctrl) {
    CFileVelDoc* doc = GetDocument();
    if (!doc)
        return;
    const int row = RowAt(point, false);
    if (ctrl) {
        Edit(GetSide(), row >= 0 ? row : 0);
        return;
    }
    if (row == kHitHeader) {
        // Compare Properties belongs to whoever handles the command on the route.
        if (auto* main = qobject_cast<CMDIFrameWnd*>(window()))
            main->ExecuteCommand(ID_COMPARE_PROPERTIES);
        return;
    }
    if (row >= 0 && row < doc->rowCount)
        doc->ShowCompareLines(row, row);
}

void CFileVelView::ExtendSelectionByKeys(int rows) {
    CFileVelDoc* doc = GetDocument();
    const Side side = GetSide();
    const int count = doc ? doc->SideRowCount(side) : 0;
    if (count <= 0)
        return;
    const PaneMetrics m = Metrics();
    const int top = TopRow();
    const int page = VerticalPage(m.height, m.lh);
    // A click, the other pane or a new result took the selection since: start again.
    const bool running = keyAnchor_ >= 0 && keyAnchor_ < count && doc->HasSelection(side) &&
                         !doc->HasSelection(OtherSide(side));
    if (running) {
        for (int row = keySpan_.first; row <= keySpan_.last; ++row)
            doc->SetSelected(side, row, false);
        keyEnd_ = std::clamp(keyEnd_ + rows, 0, count - 1);
    } else {
        for (Side s : kBothSides)
            doc->ClearSelection(s);
        const int caret = doc->CaretRow();
        keyAnchor_ = std::clamp(caret >= top && caret < top + page ? caret : top, 0, count - 1);
        keyEnd_ = keyAnchor_;
    }
    keySpan_ = {std::min(keyAnchor_, keyEnd_), std::max(keyAnchor_, keyEnd_)};
    for (int row = keySpan_.first; row <= keySpan_.last; ++row)
        doc->SetSelected(side, row, true);
    doc->SetCaretRow(keyEnd_);
    if (keyEnd_ < top)
        doc->SetTopLine(GetParentFrame(), keyEnd_);
    else if (keyEnd_ >= top + page)
        doc->SetTopLine(GetParentFrame(), keyEnd_ - page + 1);
    UpdateSelectionViews();
}

bool CFileVelView::OnKeyDown(int key, Qt::KeyboardModifiers modifiers) {
    CFileVelDoc* doc = GetDocument();
    if (modifiers & Qt::ShiftModifier) {
        const int page = VerticalPage(Metrics().height, Metrics().lh);
        const std::pair<int, int> steps[] = {
            {Qt::Key_Up, -1}, {Qt::Key_Down, 1}, {Qt::Key_PageUp, -page}, {Qt::Key_PageDown, page}};
        for (const auto& [stepKey, rows] : steps)
            if (key == stepKey) {
                ExtendSelectionByKeys(rows);
                return true;
            }
    }
    switch (key) {
    case Qt::Key_Up:
        VScroll(ScrollAction::LineBack);
        return true;
    case Qt::Key_Down:
        VScroll(ScrollAction::LineForward);
        return true;
    case Qt::Key_PageUp:
        VScroll(ScrollAction::PageBack);
        return true;
    case Qt::Key_PageDown:
        VScroll(ScrollAction::PageForward);
        return true;
    case Qt::Key_Left:
        HScroll(ScrollAction::LineBack);
        return true;
    case Qt::Key_Right:
        HScroll(ScrollAction::LineForward);
        return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (!doc)
            return true;
        if ((modifiers & Qt::ControlModifier) && (modifiers & Qt::ShiftModifier))
            Edit(Side::Right, TopRow());
        else if (modifiers & Qt::ControlModifier)
            Edit(Side::Left, TopRow());
        else if (TopRow() < doc->rowCount)
            doc->ShowCompareLines(TopRow(), TopRow());
        return true;
    default:
        return false;
    }
}

void CFileVelView::keyPressEvent(QKeyEvent* event) {
    if (!OnKeyDown(event->key(), event->modifiers()))
        QWidget::keyPressEvent(event);
}

void CFileVelView::wheelEvent(QWheelEvent* event) {
    event->accept();
    // One notch is one line step of 3 rows; finer wheels add up to notches.
    const int notches = TakeWheelNotches(wheelAccumulated_, event->angleDelta().y());
    for (int i = 0; i < std::abs(notches); ++i)
        VScroll(notches > 0 ? ScrollAction::LineForward : ScrollAction::LineBack, 3);
}

void CFileVelView::dragEnterEvent(QDragEnterEvent* event) {
    if (event->mimeData()->hasUrls())
        event->acceptProposedAction();
}

void CFileVelView::dropEvent(QDropEvent* event) {
    DropOnPane(event, GetDocument(), GetSide());
}

bool CFileVelView::viewportEvent(QEvent* event) {
    if (event->type() == QEvent::ToolTip) {
        const auto* help = static_cast<QHelpEvent*>(event);
        if (help->pos().y() < Metrics().HeaderHeight())
            QToolTip::showText(help->globalPos(), ToQt(HeaderPath()), viewport());
        else
            QToolTip::hideText();
        return true;
    }
    return QAbstractScrollArea::viewportEvent(event);
}

} // namespace vel
