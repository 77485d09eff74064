#pragma once
// A child frame: the window of one comparison inside the main window's MDI area. It
// holds the views of one document, knows which of them is active, and detaches them
// from the document when it closes (the last frame of a document destroys it).

#include "gui/framework/CmdTarget.h"

#include <QWidget>

#include <vector>

class QMdiSubWindow;

namespace vel {

class CDocument;
class CView;

class CMDIChildWnd : public QWidget, public CCmdTarget {
    Q_OBJECT
public:
    explicit CMDIChildWnd(QWidget* parent = nullptr);
    ~CMDIChildWnd() override;

    // Creates the views for `doc` (through AddView); false makes the creation fail.
    virtual bool OnCreateClient(CDocument& doc) = 0;
    // The frame's own size and placement, once it sits in its sub-window.
    virtual void OnFrameCreated() {}
    // The size of the window's sub-window when it is new (and after Cascade); invalid
    // when the frame has none of its own.
    virtual QSize InitialSize() const { return QSize(); }
    // True when the window is first shown maximised (placed at its size all the same,
    // which un-maximising gives back).
    virtual bool OpensMaximised() const { return false; }
    // Runs once when the frame is about to go (the sub-window is still there).
    virtual void OnClosing() {}

    void AddView(CView* view, CDocument& doc);
    const std::vector<CView*>& GetViews() const { return views_; }
    CView* GetActiveView() const { return activeView_; }
    void SetActiveView(CView* view);
    CDocument* GetActiveDocument() const;

    void SetSubWindow(QMdiSubWindow* sub);
    QMdiSubWindow* SubWindow() const { return sub_; }
    // Title from the document's title.
    virtual void OnUpdateFrameTitle();
    // Closes the window; the views leave the document at once, the widgets go later.
    void DestroyFrame();
    bool IsClosing() const { return closing_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void BeginClose();

    std::vector<CView*> views_;
    CView* activeView_ = nullptr;
    QMdiSubWindow* sub_ = nullptr;
    bool closing_ = false;
    bool destroying_ = false; // closed by its document, which asked already
};

} // namespace vel
