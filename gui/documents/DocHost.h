#pragma once
// What a comparison document asks of the shell around it. The application gives it;
// the documents never reach frames or dialogs but through this.

#include <QString>
#include <QStringList>

#include <string>

namespace vel {

class CComVelDoc;
class CDocument;
struct VelSettings;

class DocHost {
public:
    virtual ~DocHost() = default;
    virtual VelSettings& Settings() = 0;
    // Runs the modal progress window for the document until its comparison ended.
    virtual void RunProgress(CComVelDoc& doc) = 0;
    virtual void ShowOpenFailure(const std::string& key) = 0;
    virtual CDocument* OpenDocumentFile(const std::string& key) = 0;
    virtual void AddToRecentFileList(const std::string& key) = 0;
    // 1 while the current opening comes from a folder pane.
    virtual int OpenedFromFolderPane() const = 0;
    virtual void SetStatusPaneText(int pane, const QString& text) = 0;
    // The save dialog of Save Results; empty when cancelled.
    virtual std::string AskSavePath() = 0;
    // Posts the close command to the windows of the document.
    virtual void PostClose(CComVelDoc& doc) = 0;
    virtual bool IsControlKeyDown() const = 0;
    // The state texts loaded at start-up (" Same File", " (SAME)", ...).
    virtual QString StateText(int id) const = 0;
    // The editor on `path` at `line` (0: none), with both compared paths at hand;
    // reports its own failure. Nonzero when it started.
    virtual int LaunchEditor(const std::string& /*path*/, const std::string& /*path1*/,
                             const std::string& /*path2*/, int /*line*/) {
        return 0;
    }
    // The application's own handling of dropped paths (a drop with Shift held).
    virtual int HandleDroppedFiles(const QStringList& /*paths*/) { return 0; }
};

} // namespace vel
