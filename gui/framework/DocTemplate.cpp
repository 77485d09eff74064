#include "gui/framework/DocTemplate.h"

#include "gui/framework/ChildFrame.h"
#include "gui/framework/Document.h"
#include "gui/framework/MainFrameBase.h"
#include "gui/framework/View.h"

#include <QMdiArea>
#include <QMdiSubWindow>

#include <algorithm>

namespace vel {

CDocTemplate::CDocTemplate(int resourceId, QString docString, DocumentFactory makeDocument,
                           FrameFactory makeFrame)
    : resourceId_(resourceId), docString_(std::move(docString)),
      makeDocument_(std::move(makeDocument)), makeFrame_(std::move(makeFrame)) {}

CDocTemplate::~CDocTemplate() = default;

QString CDocTemplate::GetDocString(int index) const {
    const QStringList fields = docString_.split(QLatin1Char('\n'));
    return index >= 0 && index < fields.size() ? fields[index] : QString();
}

CDocTemplate::Confidence CDocTemplate::MatchDocType(const std::string& pathName,
                                                    CDocument*& match) {
    match = nullptr;
    for (const auto& doc : documents_)
        if (doc->GetPathName() == pathName) {
            match = doc.get();
            return yesAlreadyOpen;
        }
    const std::string ext = GetDocString(filterExt).toStdString();
    if (!ext.empty() && pathName.size() >= ext.size() &&
        pathName.compare(pathName.size() - ext.size(), ext.size(), ext) == 0)
        return yesAttemptNative;
    return yesAttemptForeign;
}

CMDIChildWnd* CDocTemplate::CreateNewFrame(CDocument& doc) {
    CMDIChildWnd* frame = makeFrame_ ? makeFrame_() : nullptr;
    if (!frame)
        return nullptr;
    if (!frame->OnCreateClient(doc)) {
        delete frame;
        return nullptr;
    }
    if (mainFrame_) {
        QMdiSubWindow* sub = mainFrame_->AddChildFrame(frame);
        frame->SetSubWindow(sub);
    }
    frame->OnFrameCreated();
    return frame;
}

void CDocTemplate::InitialUpdateFrame(CMDIChildWnd& frame, CDocument& doc) {
    for (CView* view : frame.GetViews())
        if (view->GetDocument() == &doc)
            view->OnInitialUpdate();
    // Another window of the document numbers all of them.
    for (CMDIChildWnd* other : doc.GetFrames())
        if (other != &frame)
            other->OnUpdateFrameTitle();
    frame.OnUpdateFrameTitle();
    if (QMdiSubWindow* sub = frame.SubWindow()) {
        if (!sub->isVisible()) {
            if (mainFrame_ && !sub->isMaximized())
                mainFrame_->PlaceNewChild(sub);
            if (frame.OpensMaximised())
                sub->showMaximized();
            else
                sub->show();
        }
        if (mainFrame_)
            mainFrame_->mdiArea()->setActiveSubWindow(sub);
    } else {
        frame.show();
    }
}

CDocument* CDocTemplate::OpenDocumentFile(const std::string& pathName) {
    if (!makeDocument_)
        return nullptr;
    documents_.push_back(makeDocument_());
    CDocument* doc = documents_.back().get();
    doc->SetDocTemplate(this);
    CMDIChildWnd* frame = CreateNewFrame(*doc);
    if (!frame) {
        RemoveDocument(doc);
        return nullptr;
    }
    if (!doc->OnOpenDocument(pathName)) {
        // Closing the only frame destroys the document as well.
        QWidget* window = frame->SubWindow();
        delete (window ? window : frame);
        return nullptr;
    }
    doc->SetPathName(pathName, true);
    InitialUpdateFrame(*frame, *doc);
    return doc;
}

std::vector<CDocument*> CDocTemplate::GetDocuments() const {
    std::vector<CDocument*> docs;
    for (const auto& doc : documents_)
        docs.push_back(doc.get());
    return docs;
}

void CDocTemplate::RemoveDocument(CDocument* doc) {
    auto it = std::find_if(documents_.begin(), documents_.end(),
                           [doc](const auto& d) { return d.get() == doc; });
    if (it == documents_.end())
        return;
    std::unique_ptr<CDocument> owned = std::move(*it);
    documents_.erase(it);
    owned->DeleteContents();
}

void CDocTemplate::CloseAllDocuments() {
    for (CDocument* doc : GetDocuments())
        doc->OnCloseDocument();
}

CDocManager::~CDocManager() = default;

void CDocManager::AddDocTemplate(std::unique_ptr<CDocTemplate> t) {
    templates_.push_back(std::move(t));
}

CDocTemplate::Confidence CDocManager::FindBestTemplate(const std::string& pathName,
                                                       CDocTemplate*& best,
                                                       CDocument*& open) const {
    CDocTemplate::Confidence bestMatch = CDocTemplate::noAttempt;
    best = nullptr;
    open = nullptr;
    for (const auto& t : templates_) {
        CDocument* match = nullptr;
        CDocTemplate::Confidence c = t->MatchDocType(pathName, match);
        if (c > bestMatch) {
            bestMatch = c;
            best = t.get();
        }
        if (c == CDocTemplate::yesAlreadyOpen) {
            open = match;
            break;
        }
    }
    return bestMatch;
}

void CDocManager::ActivateDocument(CDocument& doc) {
    std::vector<CMDIChildWnd*> frames = doc.GetFrames();
    if (frames.empty())
        return;
    CMDIChildWnd* frame = frames.front();
    if (QMdiSubWindow* sub = frame->SubWindow()) {
        if (QMdiArea* area = sub->mdiArea())
            area->setActiveSubWindow(sub);
        if (QWidget* top = sub->window()) {
            top->raise();
            top->activateWindow();
        }
    }
}

CDocument* CDocManager::OpenDocumentFile(const std::string& pathName) {
    CDocTemplate* best = nullptr;
    CDocument* open = nullptr;
    FindBestTemplate(pathName, best, open);
    if (open) {
        ActivateDocument(*open);
        return open;
    }
    return best ? best->OpenDocumentFile(pathName) : nullptr;
}

void CDocManager::CloseAllDocuments() {
    for (const auto& t : templates_)
        t->CloseAllDocuments();
}

std::vector<CDocument*> CDocManager::GetDocuments() const {
    std::vector<CDocument*> docs;
    for (const auto& t : templates_)
        for (CDocument* d : t->GetDocuments())
            docs.push_back(d);
    return docs;
}

} // namespace vel
