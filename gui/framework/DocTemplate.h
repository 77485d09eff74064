#pragma once
// Document templates (one per kind of document: its resource id, its document
// string, how to make the document and its frame) and the document manager that asks
// every template to match a path name and opens it with the best one.

#include <QString>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace vel {

class CDocument;
class CMDIChildWnd;
class CMDIFrameWnd;

class CDocTemplate {
public:
    enum Confidence {
        noAttempt,
        maybeAttemptForeign,
        maybeAttemptNative,
        yesAttemptForeign,
        yesAttemptNative,
        yesAlreadyOpen,
    };
    enum DocStringIndex {
        windowTitle,
        docName,
        fileNewName,
        filterName,
        filterExt,
        regFileTypeId,
        regFileTypeName
    };

    using DocumentFactory = std::function<std::unique_ptr<CDocument>()>;
    using FrameFactory = std::function<CMDIChildWnd*()>;

    CDocTemplate(int resourceId, QString docString, DocumentFactory makeDocument,
                 FrameFactory makeFrame);
    virtual ~CDocTemplate();
    CDocTemplate(const CDocTemplate&) = delete;
    CDocTemplate& operator=(const CDocTemplate&) = delete;

    int GetResourceId() const { return resourceId_; }
    // Field `index` of the "\n"-separated document string ("" when absent).
    QString GetDocString(int index) const;

    // The framework's own rule: an open document with the same path name is
    // yesAlreadyOpen (paths compared exactly: file names are case-sensitive here);
    // otherwise a path ending in the filter extension is native, anything else foreign.
    virtual Confidence MatchDocType(const std::string& pathName, CDocument*& match);
    // Creates the document and its frame, opens the path name (a failed opening
    // destroys both and gives null), sets the path name and runs the initial update.
    virtual CDocument* OpenDocumentFile(const std::string& pathName);
    // One more window for an open document ("New Window").
    CMDIChildWnd* CreateNewFrame(CDocument& doc);
    void InitialUpdateFrame(CMDIChildWnd& frame, CDocument& doc);

    std::vector<CDocument*> GetDocuments() const;
    // Empties and destroys a document of this template.
    void RemoveDocument(CDocument* doc);
    void CloseAllDocuments();

    void SetMainFrame(CMDIFrameWnd* mainFrame) { mainFrame_ = mainFrame; }
    CMDIFrameWnd* GetMainFrame() const { return mainFrame_; }

private:
    int resourceId_;
    QString docString_;
    DocumentFactory makeDocument_;
    FrameFactory makeFrame_;
    CMDIFrameWnd* mainFrame_ = nullptr;
    std::vector<std::unique_ptr<CDocument>> documents_;
};

class CDocManager {
public:
    virtual ~CDocManager();
    void AddDocTemplate(std::unique_ptr<CDocTemplate> t);
    const std::vector<std::unique_ptr<CDocTemplate>>& GetTemplates() const { return templates_; }

    // Asks every template in order, keeps the best answer, stops at an open match.
    // An open document is activated and returned; no match gives null.
    virtual CDocument* OpenDocumentFile(const std::string& pathName);
    void CloseAllDocuments();
    std::vector<CDocument*> GetDocuments() const;

protected:
    CDocTemplate::Confidence FindBestTemplate(const std::string& pathName, CDocTemplate*& best,
                                              CDocument*& open) const;
    // Brings the window of an open document (and the main window) to the front.
    static void ActivateDocument(CDocument& doc);

private:
    std::vector<std::unique_ptr<CDocTemplate>> templates_;
};

} // namespace vel
