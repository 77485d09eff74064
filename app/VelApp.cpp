#include "app/VelApp.h"
#include "gui/dialogs/PathSelection.h"

#include "core/paths/OpenFailure.h"

#include "app/VelDocManager.h"
#include "core/Side.h"
#include "core/folders/FolderListing.h"
#include "core/paths/CompareKey.h"
#include "core/paths/PathHelpers.h"
#include "core/settings/ProfileStore.h"
#include "core/text/VisibleText.h"
#include "gui/documents/ComVelDoc.h"
#include "gui/documents/DirVelDoc.h"
#include "gui/documents/FileVelDoc.h"
#include "gui/documents/ProgressDlg.h"
#include "gui/frames/CompareChildFrame.h"
#include "gui/frames/LegendStatusBar.h"
#include "gui/frames/MainFrame.h"
#include "gui/framework/ChildFrame.h"
#include "gui/framework/MessageBox.h"
#include "gui/framework/QtText.h"
#include "gui/res/Resource.h"
#include "gui/views/DirVelView.h"
#include "gui/views/FileVelView.h"
#include "gui/views/TotalView.h"
#include "platform/MimeTypeNames.h"
#include "platform/QtPostTarget.h"
#include "platform/QtProfileStore.h"

#include "gui/dialogs/SaveResultsDialog.h"
#include <QApplication>
#include <QFileDialog>
#include <QPointer>

namespace vel {
namespace {
CVelApp* g_app = nullptr;

const int kStateTextIds[] = {32797, 32798, 32800, 32802, 32803, 32804, 145};
const char* const kStateTexts[] = {" Same File",        " Defferent File", " Same Folder",
                                   " Defferent Folder", " (SAME)",         " (DIFF)",
                                   "[ File Folder ]"};
} // namespace

CVelApp* AfxGetVelApp() {
    return g_app;
}

CVelApp::CVelApp(ProfileStore& store) : store_(store), recent_(16) {
    g_app = this;
    stateTexts_.resize(std::size(kStateTextIds));
    RegisterCommands();
}

CVelApp::~CVelApp() {
    if (docManager_)
        docManager_->CloseAllDocuments();
    mainFrame_.reset();
    if (g_app == this)
        g_app = nullptr;
}

bool CVelApp::InitInstance(const std::vector<std::string>& args) {
    recent_.ReadList(store_);
    RegisterTemplates();
    LoadStateTexts();
    LoadSettingsFirstPhase(store_, settings);

    mainFrame_ = std::make_unique<CMainFrame>(settings, store_);
    if (!mainFrame_->Create()) {
        mainFrame_.reset();
        return false;
    }
    mainFrame_->SetAppTarget(this);
    mainFrame_->onDropFiles = [this](const QStringList& paths) {
        return HandleDroppedFiles(paths);
    };
    mainFrame_->onClosing = [this] { docManager_->CloseAllDocuments(); };
    mainFrame_->mayClose = [this] {
        for (CDocument* doc : docManager_->GetDocuments())
            if (!doc->SaveModified())
                return false;
        return true;
    };
    mainFrame_->menuIdOf = [](CMDIChildWnd* frame) {
        CDocument* doc = frame->GetActiveDocument();
        CDocTemplate* t = doc ? doc->GetDocTemplate() : nullptr;
        return t ? t->GetResourceId() : IDR_MAINFRAME;
    };
    FileTemplate->SetMainFrame(mainFrame_.get());
    DirTemplate->SetMainFrame(mainFrame_.get());

    LoadSettingsSecondPhase(store_, settings);
    mainFrame_->update();
    // FileFolderText comes with the state texts.
    const bool maximised = store_.GetProfileInt("Pos", "showcmd", -1) != -1;

    // The window is shown before a comparison of the command line runs, so that its
    // progress lies over a status bar the user sees, as for one opened from the menu.
    mainFrame_->OnIdleUpdateCmdUI();
    if (maximised)
        mainFrame_->showMaximized();
    else
        mainFrame_->show();
    if (args.size() == 2) {
        if (!OpenComparePaths(args[0], args[1]))
            return false;
        mainFrame_->OnIdleUpdateCmdUI();
    }
    // The window was mapped while the start-up comparison's progress window came and
    // went; some window managers then leave it without the keyboard (no key reached it
    // until a click), so it asks for the focus a new window gets.
    mainFrame_->raise();
    mainFrame_->activateWindow();
    return true;
}

void CVelApp::ExitInstance() {
    // Past the event loop nothing can be asked any more: the windows just go.
    if (mainFrame_)
        mainFrame_->mayClose = nullptr;
    if (auto* qt = dynamic_cast<QtProfileStore*>(&store_)) {
        std::vector<std::string> entries;
        for (int i = 0; i < recent_.GetSize(); ++i)
            entries.push_back(recent_[i]);
        qt->saveRecentFileList(entries);
        qt->sync();
    } else {
        recent_.WriteList(store_);
    }
}

void CVelApp::RegisterTemplates() {
    docManager_ = std::make_unique<CVelDocManager>(*this);
    auto fileTemplate = std::make_unique<CVelDocTemplate>(
        IDR_FILETYPE, VelTr("\nCompareFiles\nCompareFiles.\n\n.file\nVel.Document\nVel Document"),
        [this] { return std::make_unique<CFileVelDoc>(*this); },
        [this]() -> CMDIChildWnd* {
            return new CFileChildFrame(settings, store_, [this](int which, QWidget* parent) {
                CView* view = nullptr;
                if (which == 0)
                    view = new CTotalView(settings, parent);
                else if (which == 1)
                    view = new CFileVelView1(settings, parent);
                else
                    view = new CFileVelView2(settings, parent);
                return view;
            });
        },
        *docManager_);
    auto dirTemplate = std::make_unique<CVelDocTemplate>(
        IDR_DIRTYPE, VelTr("\nCompareDir\nCompareDir.\n\n.dir\nVel.Document\nVel Document"),
        [this] { return std::make_unique<CDirVelDoc>(*this); },
        [this]() -> CMDIChildWnd* {
            return new CDirChildFrame(settings, store_, [this](int which, QWidget* parent) {
                CView* view = nullptr;
                if (which == 1)
                    view = new CDirVelView1(settings, parent);
                else
                    view = new CDirVelView2(settings, parent);
                return view;
            });
        },
        *docManager_);
    FileTemplate = fileTemplate.get();
    DirTemplate = dirTemplate.get();
    docManager_->AddDocTemplate(std::move(fileTemplate));
    docManager_->AddDocTemplate(std::move(dirTemplate));
}

void CVelApp::LoadStateTexts() {
    for (std::size_t i = 0; i < std::size(kStateTexts); ++i)
        stateTexts_[i] = VelTr(kStateTexts[i]);
    // The folder panes show folders by this text and files by their MIME type's name.
    SetFolderTypeText(FromQt(StateText(145)));
    InstallMimeTypeNames();
}

QString CVelApp::StateText(int id) const {
    for (std::size_t i = 0; i < std::size(kStateTextIds); ++i)
        if (kStateTextIds[i] == id)
            return stateTexts_[i];
    return QString();
}

CDocument* CVelApp::OpenKey(const std::string* key, const std::string* first,
                            const std::string* second, int fromFolderPane) {
    openedFromFolderPane_ = fromFolderPane;
    CDocument* doc =
        key ? docManager_->OpenDocumentFile(*key) : docManager_->OpenComparePaths(*first, *second);
    // The request is over whatever came of it: its first path no longer waits.
    if (!PendingPath.empty()) {
        PendingPath.clear();
        SetStatusPaneText(0, QString());
    }
    if (mainFrame_)
        mainFrame_->OnIdleUpdateCmdUI();
    return doc;
}

CDocument* CVelApp::OpenDocumentFile(const std::string& key) {
    return OpenKey(&key, nullptr, nullptr, 0);
}

CDocument* CVelApp::OpenComparePaths(const std::string& first, const std::string& second) {
    return OpenKey(nullptr, &first, &second, 0);
}

CDocument* CVelApp::OpenCompareFromFolderPane(const std::string& first, const std::string& second) {
    return OpenKey(nullptr, &first, &second, 1);
}

bool CVelApp::SplitKey(const std::string& key, std::string& first, std::string& second) const {
    return docManager_ ? docManager_->SplitKey(key, first, second)
                       : SplitCompareKey(key, first, second);
}

void CVelApp::AddToRecentFileList(const std::string& key) {
    recent_.Add(key.size() <= 530 ? NormalizeCompareKey(key) : key);
}

QString OpenFailureText(const std::string& key, const std::string* first,
                        const std::string* second) {
    QString c;
    if (first && second) {
        const QString invalid = VelTr("Invalidate Path!");
        if (!PathExists(*first))
            c += invalid + QStringLiteral(" : ") + ToQt(*first) + QStringLiteral("\n");
        if (!PathExists(*second))
            c += invalid + QStringLiteral(" : ") + ToQt(*second);
        // A special file exists but is no input: its side and kind are said at once.
        const PerSide<const std::string*> paths{{first, second}};
        for (Side side : kBothSides) {
            const std::string& path = *paths[side];
            if (PathExists(path) && !IsComparableFile(path) && !IsExistingFolder(path))
                c += QStringLiteral("\n[%1] %2: %3")
                         .arg(SideNumber(side))
                         .arg(ToQt(VisibleText(path)),
                              QCoreApplication::translate("vel", PathProblem(path, false).c_str()));
        }
    }
    return QStringLiteral("%1\n\n%2\n\n%3").arg(ToQt(key), VelTr("Failed to open document."), c);
}

void CVelApp::ShowOpenFailure(const std::string& key) {
    std::string path1, path2;
    const bool split = SplitKey(key, path1, path2);
    const QString detail = split ? ToQt(OpenFailureReasons(path1, path2)) : QString();
    AfxMessageBoxWithDetail(split ? OpenFailureText(key, &path1, &path2)
                                  : OpenFailureText(key, nullptr, nullptr),
                            detail, MB_OK | MB_ICONWARNING, mainFrame_.get());
}

void CVelApp::RunProgress(CComVelDoc& doc) {
    CProgressDlg dialog(doc, mainFrame_.get(),
                        mainFrame_ ? static_cast<QWidget*>(mainFrame_->GetStatusBar()) : nullptr);
    dialog.DoModal();
}

void CVelApp::SetStatusPaneText(int pane, const QString& text) {
    if (mainFrame_ && mainFrame_->GetStatusBar())
        mainFrame_->GetStatusBar()->SetPaneText(pane, text);
}

QString CVelApp::StatusPaneText(int pane) const {
    return mainFrame_ && mainFrame_->GetStatusBar() ? mainFrame_->GetStatusBar()->GetPaneText(pane)
                                                    : QString();
}

std::string CVelApp::AskSavePath() {
    if (chooseSavePath)
        return chooseSavePath();
    return AskSaveResultsPath(mainFrame_.get());
}

std::string CVelApp::AskSaveSidePath(const std::string& current, const QString& title) {
    if (chooseSaveSidePath)
        return chooseSaveSidePath(current);
    QFileDialog dialog(mainFrame_.get(), title);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.selectFile(PathToQt(current));
    SizeFileDialog(dialog);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::string();
    return PathFromQt(dialog.selectedFiles().front());
}

void CVelApp::PostClose(CComVelDoc& doc) {
    CDocument* target = &doc;
    QMetaObject::invokeMethod(
        this,
        [this, target] {
            // The document may have gone meanwhile (closed by the user).
            for (CDocument* d : docManager_->GetDocuments())
                if (d == target) {
                    d->OnCloseDocument();
                    return;
                }
        },
        Qt::QueuedConnection);
}

bool CVelApp::StartWorker(std::function<void()> job) {
    if (startWorker)
        return startWorker(std::move(job));
    return StartCompareThread(std::move(job));
}

bool CVelApp::IsControlKeyDown() const {
    if (controlKeyDown)
        return controlKeyDown();
    return QGuiApplication::queryKeyboardModifiers() & Qt::ControlModifier;
}

} // namespace vel
