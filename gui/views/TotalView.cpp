#include "gui/views/TotalView.h"

#include "core/settings/Settings.h"
#include "core/settings/StateColor.h"
#include "core/text/Encoding.h"
#include "gui/documents/DocHost.h"
#include "gui/documents/FileVelDoc.h"
#include "gui/frames/LegendStatusBar.h"
#include "gui/framework/MainFrameBase.h"
#include "gui/res/Resource.h"
#include "gui/views/FileVelView.h"
#include "gui/views/FlickerFree.h"
#include "gui/views/StripGeometry.h"
#include "gui/views/ViewFont.h"

#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>

#include <cstdlib>
#include <vector>

namespace vel {

CTotalView::CTotalView(const VelSettings& settings, QWidget* parent)
    : QWidget(parent), settings_(settings) {
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_OpaquePaintEvent);
    RegisterCommands();
}

CFileVelDoc* CTotalView::GetDocument() const {
    return dynamic_cast<CFileVelDoc*>(CView::GetDocument());
}

void CTotalView::Redraw() {
    update();
}

CFileVelView* CTotalView::FilePane() const {
    CFileVelDoc* doc = GetDocument();
    if (!doc)
        return nullptr;
    for (CView* view : doc->GetViews())
        if (auto* pane = dynamic_cast<CFileVelView*>(view))
            if (pane->GetParentFrame() == GetParentFrame())
                return pane;
    return nullptr;
}

void CTotalView::RegisterCommands() {
    OnCommand(ID_EDIT_FIRST, [this] { EditAtTop(Side::Left); });
    OnCommand(ID_EDIT_SECOND, [this] { EditAtTop(Side::Right); });
    for (int id : {ID_EDIT_FIRST, ID_EDIT_SECOND})
        CCmdTarget::OnUpdate(id, [](CCmdUI& ui) { ui.Enable(true); });
    for (int id : {ID_NEXT_CHANGE, ID_PREV_CHANGE, ID_FILE_TOP, ID_FILE_END, ID_PREV_MARK,
                   ID_NEXT_MARK, ID_BOOKMARK, ID_JUMP_LINE, ID_FILE_PRINT, ID_FILE_PRINT_PREVIEW,
                   ID_EDIT_FIND, ID_EDIT_REPEAT, ID_EDIT_FIND_PREV})
        OnCommand(id, [this, id] { PassToPane(id); });
    // Merging acts on the pane's caret and is off where the pane says so, Copy is on
    // while the pane's rows are selected (by the keys this strip hands on), and Reload
    // Left / Right As is checked where the pane says so: its own update handlers
    // decide, so a window not yet clicked merges, copies and reads a side again from
    // the keyboard and the menus.
    std::vector<int> paneCommands = {
        ID_COPY_TO_RIGHT, ID_COPY_TO_LEFT, ID_COPY_ALL_TO_RIGHT, ID_COPY_ALL_TO_LEFT, ID_EDIT_UNDO,
        ID_EDIT_REDO,     ID_SAVE_CHANGES, ID_SAVE_LEFT_AS,      ID_SAVE_RIGHT_AS,    ID_EDIT_COPY};
    for (int first : {ID_RELOAD_LEFT_AS_FIRST, ID_RELOAD_RIGHT_AS_FIRST})
        for (int mode = 0; mode <= kReadModeLast; ++mode)
            paneCommands.push_back(first + mode);
    for (int id : paneCommands) {
        OnCommand(id, [this, id] { PassToPane(id); });
        CCmdTarget::OnUpdate(id, [this](CCmdUI& ui) {
            CFileVelView* pane = FilePane();
            if (!pane || !pane->OnUpdateCmdUI(ui))
                ui.Enable(false);
        });
    }
}

void CTotalView::PassToPane(int id) {
    CFileVelView* pane = FilePane();
    if (!pane)
        return;
    // Run at once, not queued: the keys typed after a command are already waiting in
    // the window system's queue, which Qt empties before its posted events. Queued, a
    // Ctrl+G followed by Return at typing speed opened Compare Lines first (the Return
    // went to this strip) and the Jump dialog over it, and the line number typed went
    // nowhere.
    auto* main = qobject_cast<CMDIFrameWnd*>(window());
    // The pane first, then the rest of the route (the document, the frames).
    CommandChain chain = main ? main->GetCommandChain() : CommandChain();
    if (!chain.empty())
        chain.front() = pane;
    else
        chain.push_back(pane);
    RouteCommand(chain, id);
}

void CTotalView::EditAtTop(Side side) {
    CFileVelDoc* doc = GetDocument();
    CFileVelView* pane = FilePane();
    if (!doc || !pane)
        return;
    const int top = pane->TopRow();
    const RowSource rows = doc->Rows();
    int line = 0;
    if (top >= 0 && top < rows.count())
        line = rows.rowWithoutText(side, top).lineIndex + 1;
    doc->Host().LaunchEditor(doc->Path(side), doc->FirstPath(), doc->SecondPath(), line);
}

void CTotalView::OnUpdate(CView* sender, ViewHint hint, CMDIChildWnd* frame) {
    const bool mine = frame && frame == GetParentFrame();
    switch (hint) {
    case ViewHint::ScrollToTop:
        if (mine)
            Redraw();
        break;
    case ViewHint::RepaintNow:
        if (mine)
            repaint();
        break;
    case ViewHint::RowsChanged:
        if (!mine) {
            GetViewFont(settings_);
            CFileVelDoc* doc = GetDocument();
            if (CFileVelView* pane = FilePane(); doc && pane)
                doc->topRow = pane->TopRow();
            Redraw();
        }
        break;
    case ViewHint::SelectionChanged:
        if (!mine)
            Redraw();
        break;
    default:
        // The framework's invalidation is cancelled for every other hint.
        break;
    }
    (void)sender;
}

void CTotalView::OnInitialUpdate() {
    CView::OnInitialUpdate();
    if (CFileVelDoc* doc = GetDocument())
        doc->topRow = 0;
    Redraw();
}

void CTotalView::paintEvent(QPaintEvent*) {
    PaintMaybeBuffered(this, settings_.FlickerOff != 0,
                       [this](QPainter& p) { DrawStrip(p, width(), height()); });
}

void CTotalView::DrawStrip(QPainter& p, int w, int h) const {
    GetViewFont(settings_);
    p.fillRect(0, 0, std::max(w, 32), h, ColorFromRef(settings_.Back));
    const CFileVelDoc* doc = GetDocument();
    if (h <= 8 || !doc || doc->rowCount == 0 ||
        std::max(doc->lineCounts[Side::Left], doc->lineCounts[Side::Right]) <= 0)
        return;
    for (Side side : kBothSides)
        DrawColumn(p, side, h);
}

StripColumn CTotalView::Column(Side side, int height) const {
    const CFileVelDoc* doc = GetDocument();
    return MakeStripColumn(side, doc->lineCounts[side], doc->lineCounts[OtherSide(side)], height);
}

void CTotalView::DrawColumn(QPainter& p, Side side, int h) const {
    const CFileVelDoc* doc = GetDocument();
    const StripColumn c = Column(side, h);
    auto fill = [&p](const StripBar& b, std::uint32_t color) {
        p.fillRect(b.x, b.y, b.width, b.height, ColorFromRef(color));
    };
    fill(ColumnBar(c), StateColor(settings_, RowState::Same));
    // Thousands of blocks share a pixel row in a long file: a bar that lies within the
    // one painted last adds nothing.
    StripBar last{0, 0, 0, 0};
    for (const ResultBlock& block : doc->SideBlocks(side)) {
        if (block.kind != OwnRowStatus(side))
            continue;
        const StripBar bar = DifferenceBar(c, block);
        if (bar.y >= last.y && bar.y + bar.height <= last.y + last.height)
            continue;
        fill(bar, StateColor(settings_, side == Side::Left ? RowState::Only1 : RowState::Only2));
        last = bar;
    }
    const int visible = StripVisibleRows(h, GetViewFont(settings_).lineHeight);
    const StripMarker marker = VisibleMarker(c, doc->Rows(), doc->topRow, visible);
    if (marker.valid)
        fill(marker.bar, settings_.Show);
}

void CTotalView::OnClick(const QPoint& point) {
    CFileVelDoc* doc = GetDocument();
    if (!doc || point.y() < 3 || height() <= 8 || doc->rowCount == 0)
        return;
    if (GetViewFont(settings_).lineHeight <= 0)
        return;
    const Side side = point.x() < width() / 2 ? Side::Left : Side::Right;
    const StripColumn c = Column(side, height());
    const int row =
        StripClickRow(c, point.y(), doc->Rows(), doc->SideBlocks(side), doc->IsBinary());
    if (row >= 0)
        doc->SetTopLine(GetParentFrame(), row);
}

void CTotalView::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    Redraw();
}

void CTotalView::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton)
        OnClick(event->position().toPoint());
    QWidget::mousePressEvent(event);
}

void CTotalView::keyPressEvent(QKeyEvent* event) {
    CFileVelView* pane = FilePane();
    if (pane) {
        switch (event->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
        case Qt::Key_PageUp:
        case Qt::Key_PageDown:
        case Qt::Key_Up:
        case Qt::Key_Down:
            pane->OnKeyDown(event->key(), event->modifiers());
            break;
        default:
            break;
        }
    }
    QWidget::keyPressEvent(event);
}

void CTotalView::wheelEvent(QWheelEvent* event) {
    event->accept();
    CFileVelView* pane = FilePane();
    if (!pane)
        return;
    const int notches = TakeWheelNotches(wheelAccumulated_, event->angleDelta().y());
    for (int i = 0; i < std::abs(notches); ++i)
        pane->VScroll(notches > 0 ? ScrollAction::LineForward : ScrollAction::LineBack, 3);
}

void CTotalView::contextMenuEvent(QContextMenuEvent* event) {
    event->accept();
    // The strip has no menu of its own: the Menu key opens the first pane's, as the
    // strip hands that pane its other commands.
    if (CFileVelView* pane = FilePane(); pane && event->reason() == QContextMenuEvent::Keyboard)
        pane->OpenPopupFromKeyboard();
}

} // namespace vel
