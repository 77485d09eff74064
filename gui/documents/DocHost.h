#pragma once
// What a comparison document asks of the shell around it. The application gives it;
// the documents never reach frames or dialogs but through this.

#include <QString>
#include <QStringList>

#include <functional>
#include <string>

namespace vel {

class CComparePathsDlg;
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
    // Opens the comparison of two paths as they were given: a name that holds the
    // key's separator stays whole.
    virtual CDocument* OpenComparePaths(const std::string& first, const std::string& second) = 0;
    // The two paths of a key: those of the request being opened when it is that
    // request's key, else SplitCompareKey's.
    virtual bool SplitKey(const std::string& key, std::string& first,
                          std::string& second) const = 0;
    virtual void AddToRecentFileList(const std::string& key) = 0;
    // 1 while the current opening comes from a folder pane.
    virtual int OpenedFromFolderPane() const = 0;
    virtual void SetStatusPaneText(int pane, const QString& text) = 0;
    virtual QString StatusPaneText(int pane) const = 0;
    // The save dialog of Save Results; empty when cancelled.
    virtual std::string AskSavePath() = 0;
    // The save dialog of Save Left / Right As, starting at `current`; empty when
    // cancelled.
    virtual std::string AskSaveSidePath(const std::string& current, const QString& title) = 0;
    // Posts the close command to the windows of the document.
    virtual void PostClose(CComVelDoc& doc) = 0;
    virtual bool IsControlKeyDown() const = 0;
    // Runs a comparison job on a new worker thread; false when none could be started.
    virtual bool StartWorker(std::function<void()> job) = 0;
    // The state texts loaded at start-up (" Same File", " (SAME)", ...).
    virtual QString StateText(int id) const = 0;

    // What the panes start from a row or a drop: a comparison opened from a folder
    // pane, the editor, the desktop's file manager on a folder, the two-path dialog
    // (true when confirmed) and the application's own handling of dropped paths.
    virtual CDocument* OpenCompareFromFolderPane(const std::string& first,
                                                 const std::string& second) = 0;
    virtual int LaunchEditor(const std::string& path, const std::string& path1,
                             const std::string& path2, int line) = 0;
    virtual void ExploreFolder(const std::string& path) = 0;
    virtual bool RunComparePathsDialog(CComparePathsDlg& dialog) = 0;
    virtual int HandleDroppedFiles(const QStringList& paths) = 0;
};

} // namespace vel
