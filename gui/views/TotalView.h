#pragma once
// The overview strip beside the file panes: both files scaled to the strip's height,
// one column each, the differing stretches in their colours and a marker for what the
// panes show. It holds no state of its own; a click scrolls the panes there, and keys
// and commands given to it are passed on to its window's file pane.

#include "core/Side.h"
#include "gui/framework/View.h"

#include <QWidget>

class QPainter;

namespace vel {

class CFileVelDoc;
class CFileVelView;
struct StripColumn;
struct VelSettings;

class CTotalView : public QWidget, public CView {
    Q_OBJECT
public:
    CTotalView(const VelSettings& settings, QWidget* parent);

    QWidget* GetWidget() override { return this; }
    CFileVelDoc* GetDocument() const;
    // Invalidates the strip without erasing.
    virtual void Redraw();
    void OnInitialUpdate() override;
    void OnUpdate(CView* sender, ViewHint hint, CMDIChildWnd* frame) override;
    // The first file pane of the document in the strip's window, or null.
    CFileVelView* FilePane() const;
    void DrawStrip(QPainter& p, int width, int height) const;
    // A click at a point of the strip (the left button going down).
    void OnClick(const QPoint& point);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    void RegisterCommands();
    void PassToPane(int id);
    void EditAtTop(Side side);
    void DrawColumn(QPainter& p, Side side, int height) const;
    // The strip's column of `side` at a client height.
    StripColumn Column(Side side, int height) const;

    const VelSettings& settings_;
    int wheelAccumulated_ = 0;
};

} // namespace vel
