#include "gui/documents/ComVelDoc.h"

#include "core/paths/CompareKey.h"
#include "core/paths/PathHelpers.h"
#include "core/settings/Settings.h"
#include "gui/dialogs/SaveResultsDialog.h"
#include "gui/documents/DocHost.h"
#include "gui/framework/MessageBox.h"
#include "gui/framework/QtText.h"
#include "gui/framework/WaitCursor.h"
#include "gui/printing/PrintInfo.h"
#include "gui/res/Resource.h"

namespace vel {

CComVelDoc::CComVelDoc(DocHost& host) : host_(host) {
    OnCommand(ID_FILE_SAVE, [this] { OnFileSave(); });
    // Closed from the event loop: the document goes with its last window.
    OnCommand(ID_FILE_CLOSE, [this] {
        if (SaveModified())
            host_.PostClose(*this);
    });
    OnCommand(ID_REFRESH, [this] { Refresh(); });
    OnUpdate(ID_INDICATOR_STATE, [this](CCmdUI& ui) { ui.SetText(ToQt(StatusText())); });
}

bool CComVelDoc::StartCompare(const std::string& first, const std::string& second) {
    SetPaths(first, second);
    host_.RunProgress(*this);
    return true;
}

void CComVelDoc::OnCompareDone(JobEnd) {}

void CComVelDoc::OnCompareProgress(int) {
    host_.SetStatusPaneText(0, QString());
}

bool CComVelDoc::SaveResultsText(const std::string&, int, bool) {
    return false;
}
bool CComVelDoc::SaveResultsXml(const std::string&, int, bool) {
    return false;
}
bool CComVelDoc::SaveResultsHtml(const std::string&, bool) {
    return false;
}

void CComVelDoc::PrintPage(QPainter&, CPrintInfo& info) {
    info.EndJob();
}

void CComVelDoc::ShowStatusMessage(const QString& text) {
    statusMessage_ = text;
    host_.SetStatusPaneText(0, text);
}

void CComVelDoc::DeleteContents() {
    if (!statusMessage_.isEmpty() && host_.StatusPaneText(0) == statusMessage_)
        host_.SetStatusPaneText(0, QString());
    statusMessage_.clear();
    paths_ = {};
    rowCount = 0;
    lineCounts = {};
    topRow = 0;
}

bool CComVelDoc::OnOpenDocument(const std::string& key) {
    std::string first, second;
    // Compare Again takes the paths the document was compared with, not the key split.
    const bool again = reopening_.active && key == GetPathName();
    if (again) {
        first = reopening_.first;
        second = reopening_.second;
    }
    reopening_.active = false;
    if ((again || host_.SplitKey(key, first, second)) && PathExists(first) && PathExists(second) &&
        CDocument::OnNewDocument()) {
        CWaitCursor wait;
        if (StartCompare(first, second)) {
            SetPathName(key, true);
            return true;
        }
    }
    host_.ShowOpenFailure(key);
    return false;
}

void CComVelDoc::SetPathName(const std::string& key, bool addToRecentList) {
    CDocument::SetPathName(key.size() <= 260 ? NormalizeCompareKey(key) : key, false);
    if (addToRecentList &&
        !(host_.OpenedFromFolderPane() == 1 && host_.Settings().DontAdd2MRUfromFolder))
        host_.AddToRecentFileList(key);
}

void CComVelDoc::Refresh() {
    if (!SaveModified())
        return;
    UpdateAllViews(nullptr, ViewHint::RememberTop);
    const std::string key = GetPathName();
    reopening_ = {true, FirstPath(), SecondPath()};
    if (!OnOpenDocument(key))
        return;
    ShowResult();
    if (host_.Settings().SaveVPos)
        UpdateAllViews(nullptr, ViewHint::RestoreTop);
}

bool CComVelDoc::StartCompareWorker(std::function<void()> job, const QString& failure) {
    if (host_.StartWorker(std::move(job)))
        return true;
    AfxMessageBox(failure, MB_OK | MB_ICONWARNING);
    return false;
}

void CComVelDoc::OnCompareNotStarted() {
    // Nothing was compared: no result is shown as if it had been.
    RequestClose();
}

void CComVelDoc::RedrawForNewSettings() {
    if (IsFileCompare()) {
        UpdateAllViews(nullptr, ViewHint::RowsChanged);
        return;
    }
    for (ViewHint hint :
         {ViewHint::RememberTop, ViewHint::RowsChanged, ViewHint::SortAgain, ViewHint::RestoreTop})
        UpdateAllViews(nullptr, hint);
}

void CComVelDoc::SetTopLine(CMDIChildWnd* frame, int row) {
    topRow = row;
    UpdateAllViews(nullptr, ViewHint::ScrollToTop, frame);
    UpdateAllViews(nullptr, ViewHint::RepaintNow, frame);
}

bool CComVelDoc::CompareDropped(int count, const std::string& first, const std::string& second,
                                Side side) {
    if (count >= 2)
        return host_.OpenComparePaths(first, second) != nullptr;
    if (count == 1)
        return (side == Side::Left ? host_.OpenComparePaths(first, paths_[Side::Right])
                                   : host_.OpenComparePaths(paths_[Side::Left], first)) != nullptr;
    return false;
}

void CComVelDoc::OnFileSave() {
    std::string path = host_.AskSavePath();
    if (!path.empty())
        SaveResultsTo(path);
}

bool CComVelDoc::SaveResultsTo(const std::string& path) {
    const int rowChars = GetSaveRowChars();
    const bool onlyDiff = host_.Settings().OnlyDiff != 0;
    const int type = SaveResultsTypeOf(path);
    const bool ok = type == kSaveXml    ? SaveResultsXml(path, rowChars, onlyDiff)
                    : type == kSaveHtml ? SaveResultsHtml(path, onlyDiff)
                                        : SaveResultsText(path, rowChars, onlyDiff);
    if (!ok)
        AfxMessageBox(QStringLiteral("%1\n%2").arg(VelTr("Fail to Save File!"), ToQt(path)));
    return ok;
}

void CComVelDoc::SetPaths(const std::string& first, const std::string& second) {
    paths_[Side::Left] = first;
    paths_[Side::Right] = second;
}

void CComVelDoc::RequestClose() {
    closing_ = true;
    host_.PostClose(*this);
}

} // namespace vel
