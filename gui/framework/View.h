#pragma once
// A view: one pane that shows its document. Concrete views are widgets that also
// derive from CView (class V : public QAbstractScrollArea, public CView), so that a
// view can be any kind of Qt widget.

#include "gui/framework/CmdTarget.h"
#include "gui/framework/ViewHint.h"

class QWidget;

namespace vel {

class CDocument;
class CMDIChildWnd;

class CView : public CCmdTarget {
public:
    CView() = default;
    ~CView() override;
    CView(const CView&) = delete;
    CView& operator=(const CView&) = delete;

    virtual QWidget* GetWidget() = 0;
    CDocument* GetDocument() const { return document_; }
    // The child frame that holds this view.
    CMDIChildWnd* GetParentFrame() const { return frame_; }

    // Default: NewResult to this view alone.
    virtual void OnInitialUpdate();
    // Default: repaint.
    virtual void OnUpdate(CView* sender, ViewHint hint, CMDIChildWnd* frame);
    // Called when this view becomes or stops being its frame's active view.
    virtual void OnActivateView(bool /*activate*/) {}

private:
    friend class CDocument;
    friend class CMDIChildWnd;
    CDocument* document_ = nullptr;
    CMDIChildWnd* frame_ = nullptr;
};

} // namespace vel
