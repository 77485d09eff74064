#include "gui/framework/Document.h"

#include "core/text/VisibleText.h"
#include "gui/framework/ChildFrame.h"
#include "gui/framework/View.h"

#include <QWidget>

#include <algorithm>

namespace vel {

CDocument::~CDocument() {
    for (CView* view : views_)
        view->document_ = nullptr;
}

void CDocument::AddView(CView* view) {
    if (std::find(views_.begin(), views_.end(), view) != views_.end())
        return;
    views_.push_back(view);
    view->document_ = this;
}

void CDocument::RemoveView(CView* view) {
    auto it = std::find(views_.begin(), views_.end(), view);
    if (it == views_.end())
        return;
    views_.erase(it);
    view->document_ = nullptr;
}

void CDocument::UpdateAllViews(CView* sender, ViewHint hint, CMDIChildWnd* frame) {
    // A copy: a view may not add or remove views, but a hint may close nothing else.
    const std::vector<CView*> views = views_;
    for (CView* view : views)
        if (view != sender)
            view->OnUpdate(sender, hint, frame);
}

bool CDocument::OnNewDocument() {
    DeleteContents();
    SetModifiedFlag(false);
    pathName_.clear();
    return true;
}

bool CDocument::OnOpenDocument(const std::string&) {
    DeleteContents();
    SetModifiedFlag(false);
    return true;
}

void CDocument::SetPathName(const std::string& pathName, bool) {
    pathName_ = pathName;
    std::string::size_type slash = pathName.find_last_of('/');
    SetTitle(slash == std::string::npos ? pathName : pathName.substr(slash + 1));
}

void CDocument::SetTitle(const std::string& title) {
    // A title names paths, which may hold a newline: the title bar and the Window menu
    // showed it as a box or a space, as if another file.
    title_ = VisibleText(title);
    for (CMDIChildWnd* frame : GetFrames())
        frame->OnUpdateFrameTitle();
}

std::vector<CMDIChildWnd*> CDocument::GetFrames() const {
    std::vector<CMDIChildWnd*> frames;
    for (CView* view : views_) {
        CMDIChildWnd* frame = view->GetParentFrame();
        if (frame && std::find(frames.begin(), frames.end(), frame) == frames.end())
            frames.push_back(frame);
    }
    return frames;
}

void CDocument::OnCloseDocument() {
    // Closing the last frame destroys this document (see CMDIChildWnd), so nothing
    // of `this` is touched after the loop.
    for (CMDIChildWnd* frame : GetFrames())
        frame->DestroyFrame();
}

CView::~CView() {
    if (document_)
        document_->RemoveView(this);
}

void CView::OnInitialUpdate() {
    OnUpdate(nullptr, ViewHint::NewResult, nullptr);
}

void CView::OnUpdate(CView*, ViewHint, CMDIChildWnd*) {
    if (QWidget* w = GetWidget())
        w->update();
}

} // namespace vel
