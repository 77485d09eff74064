#pragma once
// A document: the data of one comparison, shown by one or more views. The document
// owns what it shows; the views own nothing but their positions. Documents never
// know frames or dialogs; they reach the views through UpdateAllViews.

#include "gui/framework/CmdTarget.h"
#include "gui/framework/ViewHint.h"

#include <string>
#include <vector>

namespace vel {

class CView;
class CDocTemplate;
class CMDIChildWnd;

class CDocument : public CCmdTarget {
public:
    CDocument() = default;
    ~CDocument() override;
    CDocument(const CDocument&) = delete;
    CDocument& operator=(const CDocument&) = delete;

    void AddView(CView* view);
    void RemoveView(CView* view);
    const std::vector<CView*>& GetViews() const { return views_; }

    // Calls OnUpdate(sender, hint, frame) of every view but the sender, in the order
    // the views were added. `frame` addresses the views of one window; the views
    // decide what a frame means for their hint.
    void UpdateAllViews(CView* sender, ViewHint hint = ViewHint::NewResult,
                        CMDIChildWnd* frame = nullptr);

    // Empties the document before it is (re)opened and when it closes.
    virtual void DeleteContents() {}
    virtual bool OnNewDocument();
    virtual bool OnOpenDocument(const std::string& pathName);
    virtual void SetPathName(const std::string& pathName, bool addToRecentList = true);
    const std::string& GetPathName() const { return pathName_; }
    virtual void SetTitle(const std::string& title);
    const std::string& GetTitle() const { return title_; }
    virtual bool IsModified() const { return modified_; }
    virtual void SetModifiedFlag(bool modified = true) { modified_ = modified; }
    // Before the document's changes would be lost (its last window closes, the program
    // ends): true when they may go. A document with changes asks the user.
    virtual bool SaveModified() { return true; }

    // Closes every window of the document; the template then destroys it.
    virtual void OnCloseDocument();

    CDocTemplate* GetDocTemplate() const { return template_; }
    void SetDocTemplate(CDocTemplate* t) { template_ = t; }
    // The frames that show this document, first view's frame first.
    std::vector<CMDIChildWnd*> GetFrames() const;

private:
    std::vector<CView*> views_;
    std::string pathName_;
    std::string title_;
    bool modified_ = false;
    CDocTemplate* template_ = nullptr;
};

} // namespace vel
