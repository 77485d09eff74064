#include "gui/framework/ChildFrame.h"

#include "gui/framework/DocTemplate.h"
#include "gui/framework/Document.h"
#include "gui/framework/MainFrameBase.h"
#include "gui/framework/QtText.h"
#include "gui/framework/View.h"

#include <QEvent>
#include <QMdiSubWindow>

#include <algorithm>

namespace vel {

CMDIChildWnd::CMDIChildWnd(QWidget* parent) : QWidget(parent) {}

CMDIChildWnd::~CMDIChildWnd() {
    BeginClose();
    for (CView* view : views_)
        view->frame_ = nullptr;
}

void CMDIChildWnd::AddView(CView* view, CDocument& doc) {
    views_.push_back(view);
    view->frame_ = this;
    doc.AddView(view);
    if (QWidget* w = view->GetWidget())
        w->installEventFilter(this);
    if (!activeView_)
        activeView_ = view;
}

void CMDIChildWnd::SetActiveView(CView* view) {
    if (view == activeView_)
        return;
    if (activeView_)
        activeView_->OnActivateView(false);
    activeView_ = view;
    if (view) {
        view->OnActivateView(true);
        if (QWidget* w = view->GetWidget())
            w->setFocus();
    }
}

CDocument* CMDIChildWnd::GetActiveDocument() const {
    if (activeView_ && activeView_->GetDocument())
        return activeView_->GetDocument();
    for (CView* view : views_)
        if (view->GetDocument())
            return view->GetDocument();
    return nullptr;
}

void CMDIChildWnd::SetSubWindow(QMdiSubWindow* sub) {
    sub_ = sub;
    if (sub)
        sub->installEventFilter(this);
}

void CMDIChildWnd::OnUpdateFrameTitle() {
    CDocument* doc = GetActiveDocument();
    QString title = doc ? ToQt(doc->GetTitle()) : QString();
    // The windows of one comparison are told apart by their number (in the order they
    // were made), as other MDI programs do; a window alone has none.
    if (doc) {
        const std::vector<CMDIChildWnd*> frames = doc->GetFrames();
        const auto at = std::find(frames.begin(), frames.end(), this);
        if (frames.size() > 1 && at != frames.end())
            title += QStringLiteral(":%1").arg(at - frames.begin() + 1);
    }
    setWindowTitle(title);
    if (sub_)
        sub_->setWindowTitle(title);
    // The main window's title follows the active comparison.
    if (auto* main = qobject_cast<CMDIFrameWnd*>(window()))
        main->OnUpdateFrameTitle();
}

void CMDIChildWnd::DestroyFrame() {
    if (sub_) {
        // The document goes: whatever it would lose was asked about before.
        destroying_ = true;
        sub_->close(); // the event filter detaches; the sub-window deletes itself later
        return;
    }
    BeginClose();
    deleteLater();
}

void CMDIChildWnd::BeginClose() {
    if (closing_)
        return;
    closing_ = true;
    OnClosing();
    CDocument* doc = GetActiveDocument();
    for (CView* view : views_)
        if (view->GetDocument())
            view->GetDocument()->RemoveView(view);
    if (doc && doc->GetViews().empty() && doc->GetDocTemplate())
        doc->GetDocTemplate()->RemoveDocument(doc);
    else if (doc)
        for (CMDIChildWnd* frame : doc->GetFrames())
            frame->OnUpdateFrameTitle(); // the numbers of the windows left
}

bool CMDIChildWnd::eventFilter(QObject* watched, QEvent* event) {
    if (watched == sub_ && event->type() == QEvent::Close) {
        // The last window of a document with changes asks first; Cancel keeps it.
        CDocument* doc = GetActiveDocument();
        if (!closing_ && !destroying_ && doc && doc->GetFrames().size() == 1 &&
            !doc->SaveModified()) {
            event->ignore();
            return true;
        }
        BeginClose();
    } else if (event->type() == QEvent::FocusIn) {
        for (CView* view : views_)
            if (view->GetWidget() == watched && view != activeView_) {
                if (activeView_)
                    activeView_->OnActivateView(false);
                activeView_ = view;
                view->OnActivateView(true);
            }
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace vel
