// The application's commands: the compare requests, the recent list, drops on the main
// window, Esc, the editor launch and the About box.

#include "app/EditorCommand.h"
#include "app/VelApp.h"
#include "app/VelDocManager.h"
#include "core/paths/CompareKey.h"
#include "core/paths/PathHelpers.h"
#include "core/text/HexDigits.h"
#include "gui/dialogs/AboutDlg.h"
#include "gui/dialogs/ComparePathsDlg.h"
#include "gui/dialogs/PathSelection.h"
#include "gui/frames/LegendStatusBar.h"
#include "gui/frames/MainFrame.h"
#include "gui/framework/ChildFrame.h"
#include "gui/framework/Document.h"
#include "gui/framework/MessageBox.h"
#include "gui/framework/QtText.h"
#include "gui/options/OptSheetDlg.h"
#include "gui/printing/PrintJob.h"
#include "gui/res/Resource.h"

#include <QAction>
#include <QDesktopServices>
#include <QMenu>
#include <QProcess>
#include <QUrl>

namespace vel {

std::string RecentMenuText(int index, const std::string& entry) {
    std::string first, second;
    const std::string shown =
        SplitCompareKey(entry, first, second) ? first + "  -  " + second : entry;
    std::string text = "&";
    text += HexDigit(static_cast<unsigned>(index), HexCase::Lower);
    text += ' ';
    for (char c : shown) {
        text += c;
        if (c == '&')
            text += '&';
    }
    return text;
}

void CVelApp::RegisterCommands() {
    OnCommand(ID_COMPARE_FILES, [this] { OnCompareRequest(true); });
    OnCommand(ID_COMPARE_FOLDERS, [this] { OnCompareRequest(false); });
    OnCommandRange(ID_FILE_MRU_FILE1, ID_FILE_MRU_LAST, [this](int id) { OnOpenRecent(id); });
    OnUpdate(ID_FILE_MRU_FILE1, [this](CCmdUI& ui) { OnUpdateRecentMenu(ui); });
    OnCommand(ID_APP_ABOUT, [this] { OnAbout(); });
    OnCommand(ID_SET_OPTION, [this] { ShowOptions(); });
    OnCommand(ID_ESCAPE, [this] { OnEscape(); });
    OnCommand(ID_WINDOW_NEW, [this] { OnNewWindow(); });
    OnCommand(ID_FILE_PRINT_SETUP, [this] { PrintSetup(MainFrame()); });
}

void CVelApp::SetPending(const std::string& path) {
    PendingPath = path;
    SetStatusPaneText(0, ToQt(path));
}

void CVelApp::OnEscape() {
    if (PendingPath.empty())
        return;
    PendingPath.clear();
    SetStatusPaneText(0, QString());
}

void CVelApp::OnCompareRequest(bool files) {
    const QString open = files ? VelTr("Open") : QString();
    const QString title1 = open + VelTr(" : 1st Selection");
    const QString title2 = open + VelTr(" : 2nd Selection");
    auto select = [this, files](const std::string& start, const QString& title, std::string& a,
                                std::string& b) {
        return selectPaths ? selectPaths(files, start, title, a, b)
                           : SelectComparePaths(files, start, title, a, b, MainFrame());
    };
    std::string first, second, unused;
    if (select(settings.InitPath, title1, first, second) && !first.empty()) {
        SetPending(first);
        std::string start = settings.InitPath2;
        if (start.empty() && !files)
            start = GetParentFolder(first);
        if (second.empty() && !select(start, title2, second, unused))
            second.clear();
    }
    if (settings.CheckShow2PathsDlg == 1) {
        CComparePathsDlg dialog(MainFrame());
        dialog.FileMode = files ? 1 : 0;
        dialog.Paths = {{first, second}};
        if (RunComparePathsDialog(dialog))
            OpenComparePaths(dialog.Paths[Side::Left], dialog.Paths[Side::Right]);
    } else if (!first.empty() && !second.empty()) {
        OpenComparePaths(first, second);
    }
}

int CVelApp::HandleDroppedFiles(const QStringList& paths) {
    std::string first, second;
    if (paths.size() >= 2) {
        first = FromQt(paths[0]);
        second = FromQt(paths[1]);
    } else if (paths.size() == 1 && PendingPath.empty()) {
        SetPending(FromQt(paths[0]));
        return 1;
    } else if (paths.size() == 1) {
        first = PendingPath;
        second = FromQt(paths[0]);
    } else {
        return 0;
    }
    if (CMainFrame* frame = MainFrame()) {
        frame->raise();
        frame->activateWindow();
        frame->update();
    }
    SetStatusPaneText(0, QString());
    return OpenComparePaths(first, second) ? 1 : 0;
}

void CVelApp::OnUpdateRecentMenu(CCmdUI& ui) {
    QAction* placeholder = ui.action;
    if (!placeholder)
        return;
    if (recentPlaceholderText_.isEmpty())
        recentPlaceholderText_ = placeholder->text();
    QMenu* menu = qobject_cast<QMenu*>(placeholder->parent());
    if (menu)
        for (QAction* a : menu->actions()) {
            const int id = CMDIFrameWnd::CommandId(a);
            if (id > ID_FILE_MRU_FILE1 && id <= ID_FILE_MRU_LAST) {
                menu->removeAction(a);
                a->deleteLater();
            }
        }
    if (recent_[0].empty()) {
        ui.SetText(recentPlaceholderText_);
        ui.Enable(false);
        return;
    }
    ui.SetText(ToQt(RecentMenuText(0, recent_[0])));
    ui.Enable(true);
    if (!menu)
        return;
    const QList<QAction*> actions = menu->actions();
    const int at = static_cast<int>(actions.indexOf(placeholder));
    QAction* before = at + 1 < actions.size() ? actions[at + 1] : nullptr;
    for (int i = 1; i < recent_.GetSize() && !recent_[i].empty(); ++i) {
        QAction* entry = MainFrame()->MakeCommandAction(ID_FILE_MRU_FILE1 + i,
                                                        ToQt(RecentMenuText(i, recent_[i])), menu);
        entry->setStatusTip(VelTr("Open File"));
        menu->insertAction(before, entry);
    }
}

void CVelApp::OnOpenRecent(int id) {
    const int index = id - ID_FILE_MRU_FILE1;
    if (index < 0 || index >= recent_.GetSize() || recent_[index].empty())
        return;
    const std::string key = recent_[index];
    if (!OpenDocumentFile(key)) {
        // The entry may have moved meanwhile; remove the one that failed.
        for (int i = 0; i < recent_.GetSize(); ++i)
            if (recent_[i] == key) {
                recent_.Remove(i);
                break;
            }
    }
}

void CVelApp::OnNewWindow() {
    CMDIChildWnd* active = MainFrame() ? MainFrame()->MDIGetActive() : nullptr;
    CDocument* doc = active ? active->GetActiveDocument() : nullptr;
    if (!doc || !doc->GetDocTemplate())
        return;
    if (CMDIChildWnd* frame = doc->GetDocTemplate()->CreateNewFrame(*doc))
        doc->GetDocTemplate()->InitialUpdateFrame(*frame, *doc);
}

void CVelApp::ShowOptions() {
    COptSheetDlg sheet(settings, MainFrame());
    const bool ok = runOptionsSheet ? (sheet.OnInitDialog(), runOptionsSheet(sheet))
                                    : sheet.DoModal() == QDialog::Accepted;
    if (!ok)
        return;
    AcceptOptionsSheet(sheet.Values, settings, store_);
    RedrawForNewOptions(docManager_->GetDocuments(),
                        MainFrame() ? MainFrame()->GetStatusBar() : nullptr);
}

void CVelApp::OnAbout() {
    CAboutDlg dialog(MainFrame());
    dialog.exec();
}

int CVelApp::LaunchEditor(const std::string& path, const std::string& path1,
                          const std::string& path2, int line) {
    EditorCommand command = BuildEditorCommand(settings.EditorPath, path, path1, path2, line);
    bool started = false;
    if (command.error.empty()) {
        const std::string& program = command.arguments.front();
        std::vector<std::string> args(command.arguments.begin() + 1, command.arguments.end());
        if (startProcess) {
            started = startProcess(program, args);
        } else {
            QStringList qtArgs;
            for (const std::string& a : args)
                qtArgs.push_back(ToQt(a));
            started = QProcess::startDetached(ToQt(program), qtArgs);
        }
    }
    if (!started) {
        const std::string shown =
            command.error.empty() ? CommandLineText(command.arguments) : settings.EditorPath;
        AfxMessageBox(VelTr("Fail to Execute Editor!") + QStringLiteral("\n") + ToQt(shown),
                      MB_OK | MB_ICONWARNING, MainFrame(), QStringLiteral("Vel"));
    }
    return 1;
}

bool CVelApp::RunComparePathsDialog(CComparePathsDlg& dialog) {
    return runPathsDialog ? runPathsDialog(dialog) : dialog.DoModal() == QDialog::Accepted;
}

void CVelApp::ExploreFolder(const std::string& path) {
    if (openFolder) {
        openFolder(path);
        return;
    }
    // The URL carries the path's bytes percent-encoded, so that a name that is not
    // valid text still reaches the file manager as it is.
    const QByteArray bytes = QByteArray::fromStdString(path).toPercentEncoding("/");
    QDesktopServices::openUrl(QUrl::fromEncoded("file://" + bytes));
}

} // namespace vel
