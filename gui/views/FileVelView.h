#pragma once
// The two text panes of a file comparison (first file left or on top, second file
// right or below). A pane owns nothing but positions: its vertical position is the
// document's top row of its window (every vertical move goes through SetTopLine, so
// both panes and the overview strip follow), its horizontal position its own or the
// document's shared one. It paints the visible rows from the document on demand.
// The drawing, the mouse and keys and the commands live in their own sources.

#include "core/Side.h"
#include "gui/framework/Clock.h"
#include "gui/framework/View.h"
#include "gui/views/PaneGeometry.h"

#include <QAbstractScrollArea>

#include <chrono>
#include <memory>
#include <string>

class QMenu;
class QPainter;

namespace vel {

class CFileVelDoc;
struct VelSettings;

class CFileVelView : public QAbstractScrollArea, public CView {
    Q_OBJECT
public:
    CFileVelView(const VelSettings& settings, QWidget* parent);
    // While a drag in the number area holds the pointer above or below the pane, the
    // pane scrolls a step at each tick of this interval.
    static constexpr std::chrono::milliseconds kSelectTickInterval{120};

    QWidget* GetWidget() override { return this; }
    CFileVelDoc* GetDocument() const;
    // Invalidates the whole pane without erasing.
    virtual void Redraw();
    // The side of the file the pane shows.
    virtual Side GetSide() const = 0;

    void OnInitialUpdate() override;
    void OnUpdate(CView* sender, ViewHint hint, CMDIChildWnd* frame) override;

    // The pane's positions: its top row and its horizontal scroll position.
    int TopRow() const;
    int HorzPos() const;
    PaneMetrics Metrics() const;
    // A vertical scroll as the scroll bar gives it; `step` rows per line step.
    void VScroll(ScrollAction action, int step = 1, int track = 0);
    void HScroll(ScrollAction action, int track = 0);
    // A key press as the pane takes it (Up, Down, Page Up/Down, Left, Right, Enter).
    bool OnKeyDown(int key, Qt::KeyboardModifiers modifiers);
    // Draws the whole pane at `m` from top row `top`.
    void DrawPane(QPainter& p, const PaneMetrics& m, int top) const;
    // The header's text at `m` in the header's font: "[n] path", "*" after it while the
    // side has changes not saved, the path shortened in the middle to fit where the
    // settings ask for it, and its control characters shown as in the rows.
    QString HeaderLabel(const PaneMetrics& m, const QFontMetrics& fm) const;

    // The selected lines of the side that holds a selection, each ended by LF.
    std::string SelectionText() const;
    void CopySelection();
    // Launches the editor on `side`'s file at the line of row `row` (or below it).
    void Edit(Side side, int row);
    // The double click at a point, with or without Ctrl.
    void OnDoubleClick(const QPoint& point, bool ctrl);
    void SetPopupPoint(const QPoint& point) { popupPoint_ = point; }
    // Pop-up menu 137, its items routed to this pane.
    QMenu* MakePopupMenu(QWidget* parent);
    // Shows menu 137 for the row at client point `pos` / for the top row.
    void OpenPopupAt(const QPoint& pos);
    void OpenPopupFromKeyboard();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    bool viewportEvent(QEvent* event) override;

private:
    void RegisterCommands();
    // Copy to Right / Left, Copy All, Undo, Redo and the saves (FileVelMergeCommands.cpp).
    void RegisterMergeCommands();
    // The row the block copies act on: the document's caret, else the top row.
    int CopyRow() const;
    void RunPopupCommand(int id);
    // Row under a point of the client area (see RowAtY).
    int RowAt(const QPoint& point, bool clamp) const;
    // Sets a scroll bar without the scroll bar acting on it.
    void SetVerticalPosition(int row);
    void SetHorizontalPosition(int pos);
    void OnVerticalAction(int action);
    void OnHorizontalAction(int action);
    void ResetScrollBars();
    void SetDocumentTitle();
    bool AddressedTo(CMDIChildWnd* frame) const { return frame && frame == GetParentFrame(); }
    void UpdateSelectionViews();
    void ExtendSelection(const QPoint& point);
    // Shift with the arrow and page keys: the first press selects the caret row (the
    // top row when the caret is out of sight) on this side, each further one moves the
    // selection's far end by `rows` (negative up) and keeps it in sight.
    void ExtendSelectionByKeys(int rows);
    // Find, Find Next and Find Previous (FileVelFindCommands.cpp): with `ask` (or nothing looked
    // for yet) the text comes from the Find dialog; the row found goes on top.
    void FindText(bool ask, bool forward);
    void OnSelectTimer();
    void EndDrag();
    void DrawRow(QPainter& p, const PaneMetrics& m, int row, int y) const;
    void DrawHeader(QPainter& p, const PaneMetrics& m) const;
    // The whole path of the pane's file (the header shortens it; its tooltip has it all).
    std::string HeaderPath() const;

    const VelSettings& settings_;
    QPoint popupPoint_;
    int rememberedTop_ = 0;
    int anchor_ = -1;
    int keyAnchor_ = -1; // where the selection by keys began (-1: none running)
    int keyEnd_ = -1;
    RowSpan keySpan_; // the rows the keys have marked
    bool capturing_ = false;
    RowSpan dragSpan_; // the rows the running drag has marked
    QPoint dragPoint_;
    std::unique_ptr<RepeatingTick> selectTick_; // scrolls while the pointer is outside
    int wheelAccumulated_ = 0;
};

class CFileVelView1 : public CFileVelView {
    Q_OBJECT
public:
    CFileVelView1(const VelSettings& settings, QWidget* parent) : CFileVelView(settings, parent) {}
    Side GetSide() const override { return Side::Left; }
    // The first pane's first showing restores the window's maximised state.
    void OnInitialUpdate() override;
};

class CFileVelView2 : public CFileVelView {
    Q_OBJECT
public:
    CFileVelView2(const VelSettings& settings, QWidget* parent) : CFileVelView(settings, parent) {}
    Side GetSide() const override { return Side::Right; }
};

// The colour of a row state of a file comparison (0x00BBGGRR).
std::uint32_t FileRowColor(const VelSettings& settings, int status);

} // namespace vel
