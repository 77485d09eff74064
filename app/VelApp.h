#pragma once
// The application object: starts the program in its fixed order, owns the settings
// record, the two document types and the recent list, turns every way of asking for a
// comparison into one compare key and opens it, and runs the application commands.

#include "core/settings/Settings.h"
#include "gui/documents/DocHost.h"
#include "gui/framework/CmdTarget.h"
#include "gui/framework/RecentFileList.h"

#include <QObject>
#include <QStringList>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace vel {

class CCmdUI;
class CComparePathsDlg;
class COptSheetDlg;
class CDocTemplate;
class CMainFrame;
class CVelDocManager;
class ProfileStore;

class CVelApp : public QObject, public CCmdTarget, public DocHost {
    Q_OBJECT
public:
    explicit CVelApp(ProfileStore& store);
    ~CVelApp() override;

    // The start-up; `args` are the command-line arguments after the options. False:
    // the program ends (no main window, or the command-line comparison failed).
    bool InitInstance(const std::vector<std::string>& args);
    void ExitInstance();

    CDocument* OpenDocumentFile(const std::string& key) override;
    CDocument* OpenComparePaths(const std::string& first, const std::string& second) override;
    bool SplitKey(const std::string& key, std::string& first, std::string& second) const override;
    CDocument* OpenCompareFromFolderPane(const std::string& first,
                                         const std::string& second) override;
    void AddToRecentFileList(const std::string& key) override;
    int HandleDroppedFiles(const QStringList& paths) override;
    int LaunchEditor(const std::string& path, const std::string& path1, const std::string& path2,
                     int line) override;
    void ExploreFolder(const std::string& path) override;
    bool RunComparePathsDialog(CComparePathsDlg& dialog) override;
    void ShowOpenFailure(const std::string& key) override;
    // Compare Files (true) or Compare Folders (false).
    void OnCompareRequest(bool files);
    void OnEscape();
    // "Set Option": the options sheet; on OK the record, the store and the open
    // comparisons take the new values.
    void ShowOptions();

    // DocHost
    VelSettings& Settings() override { return settings; }
    void RunProgress(CComVelDoc& doc) override;
    int OpenedFromFolderPane() const override { return openedFromFolderPane_; }
    void SetStatusPaneText(int pane, const QString& text) override;
    QString StatusPaneText(int pane) const override;
    std::string AskSavePath() override;
    std::string AskSaveSidePath(const std::string& current, const QString& title) override;
    void PostClose(CComVelDoc& doc) override;
    bool IsControlKeyDown() const override;
    bool StartWorker(std::function<void()> job) override;
    QString StateText(int id) const override;

    CMainFrame* MainFrame() const { return mainFrame_.get(); }
    CVelDocManager* DocManager() const { return docManager_.get(); }
    CDocTemplate* FileTemplate = nullptr;
    CDocTemplate* DirTemplate = nullptr;
    CRecentFileList& RecentList() { return recent_; }
    ProfileStore& Store() { return store_; }

    VelSettings settings;
    std::string PendingPath;

    // Seams for the tests; each defaults to the real dialog or process.
    std::function<bool(bool files, const std::string& start, const QString& title,
                       std::string& first, std::string& second)>
        selectPaths;
    std::function<bool(CComparePathsDlg& dialog)> runPathsDialog;
    std::function<bool(COptSheetDlg& sheet)> runOptionsSheet;
    std::function<std::string()> chooseSavePath;
    // The same for Save Left / Right As (given the side's path).
    std::function<std::string(const std::string&)> chooseSaveSidePath;
    std::function<bool(const std::string& program, const std::vector<std::string>& args)>
        startProcess;
    std::function<bool()> controlKeyDown;
    std::function<bool(std::function<void()> job)> startWorker;
    std::function<bool(const std::string& folder)> openFolder;

private:
    void RegisterTemplates();
    void LoadStateTexts();
    void RegisterCommands();
    void OnUpdateRecentMenu(CCmdUI& ui);
    void OnOpenRecent(int id);
    void OnAbout();
    void OnNewWindow();
    void SetPending(const std::string& path);
    // Opens `key`, or when it is null the two paths as given.
    CDocument* OpenKey(const std::string* key, const std::string* first, const std::string* second,
                       int fromFolderPane);

    ProfileStore& store_;
    std::unique_ptr<CMainFrame> mainFrame_;
    std::unique_ptr<CVelDocManager> docManager_;
    CRecentFileList recent_;
    int openedFromFolderPane_ = 0;
    QString recentPlaceholderText_;
    std::vector<QString> stateTexts_;
};

// The application of this run (set while one exists).
CVelApp* AfxGetVelApp();

// The recent menu item text of entry `index`: "&" + the index as a lower-case hex
// digit + " " + the entry, a splittable entry as first path "  -  " second path, and
// every "&" doubled. In the internal code page.
std::string RecentMenuText(int index, const std::string& entry);
// The failure text of a key that cannot be opened, with its two paths when known.
QString OpenFailureText(const std::string& key, const std::string* first,
                        const std::string* second);

} // namespace vel
