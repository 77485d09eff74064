// The file document's merging: copying change blocks across, undo and redo, comparing
// the sides again from memory, and saving them with the questions that go with it.

#include "core/engine/FileComparison.h"
#include "core/folders/FileIdentity.h"
#include "core/merge/MergeCompare.h"
#include "core/merge/MergeSides.h"
#include "core/merge/SideSave.h"
#include "core/paths/CompareKey.h"
#include "core/settings/Settings.h"
#include "gui/documents/DocHost.h"
#include "gui/documents/FileVelDoc.h"
#include "gui/framework/JobMessageBoxes.h"
#include "gui/framework/MessageBox.h"
#include "gui/framework/QtText.h"
#include "gui/framework/ViewHint.h"
#include "gui/framework/WaitCursor.h"
#include "platform/CompareState.h"

#include <algorithm>
#include <cstring>
#include <mutex>

namespace vel {

namespace {

QString SideWord(Side side) {
    return side == Side::Left ? VelTr("the left file") : VelTr("the right file");
}

// Asks whether to save the side under another name after `problem` (a text with the
// path as %1).
bool OfferSaveAs(const QString& problem, const std::string& path) {
    return AfxMessageBox(problem.arg(PathToQt(path)) + QStringLiteral("\n\n") +
                             VelTr("Save it under another name?"),
                         MB_YESNO | MB_ICONWARNING) == IDYES;
}

} // namespace

QString CFileVelDoc::MergeBlockedReason() const {
    const VelSettings& s = Host().Settings();
    if (data_->binary)
        return VelTr("Merging is off: this is a binary comparison.");
    if (data_->columnStart != 0 || data_->columnEnd != 0 || s.AreaStart != 0 || s.AreaEnd != 0)
        return VelTr("Merging is off: a column range is in force.");
    if (s.LineStart1 != 0 || s.LineEnd1 != 0 || s.LineStart2 != 0 || s.LineEnd2 != 0)
        return VelTr("Merging is off: a row range is in force.");
    return QString();
}

bool CFileVelDoc::BeginMerge() {
    if (!CanMerge())
        return false;
    if (!merge_)
        merge_ = std::make_unique<MergeSides>();
    if (!merge_->active())
        merge_->adopt(data_->lists[Side::Left], data_->lists[Side::Right]);
    return true;
}

bool CFileVelDoc::CopyBlock(int row, Side to) {
    if (!BeginMerge())
        return false;
    int first = 0, last = 0;
    if (!MergeSides::blockAt(data_->result, row, first, last))
        return false;
    // The row after the block, as a line of the side copied from (its numbering stays).
    const Side from = OtherSide(to);
    const std::vector<ResultRow>& rows = data_->result.rows[from];
    const int own = from == Side::Left ? kRowOnly1 : kRowOnly2;
    int after = 0;
    for (int r = 0; r <= last; ++r)
        if (rows[static_cast<std::size_t>(r)].status == kRowSame ||
            rows[static_cast<std::size_t>(r)].status == own)
            after = rows[static_cast<std::size_t>(r)].lineIndex + 1;
    if (!merge_->copyBlock(data_->result, row, to))
        return false;
    discarded_ = false;
    CompareSidesAgain(static_cast<int>(SideIndex(from)), after);
    return true;
}

bool CFileVelDoc::CopyAll(Side to) {
    if (!BeginMerge())
        return false;
    if (merge_->copyAll(data_->result, to) == 0)
        return false;
    discarded_ = false;
    CompareSidesAgain(-1, 0);
    return true;
}

bool CFileVelDoc::CanUndo() const {
    return merge_ && merge_->canUndo() && !data_->binary;
}

bool CFileVelDoc::CanRedo() const {
    return merge_ && merge_->canRedo() && !data_->binary;
}

bool CFileVelDoc::Undo() {
    if (!CanUndo() || !merge_->undo())
        return false;
    discarded_ = false;
    CompareSidesAgain(-1, 0);
    return true;
}

bool CFileVelDoc::Redo() {
    if (!CanRedo() || !merge_->redo())
        return false;
    discarded_ = false;
    CompareSidesAgain(-1, 0);
    return true;
}

bool CFileVelDoc::SideModified(Side side) const {
    return merge_ && merge_->modified(side) && !discarded_;
}

bool CFileVelDoc::IsModified() const {
    return SideModified(Side::Left) || SideModified(Side::Right);
}

// The sides compared again with the options in force; the panes stay where they were
// and the caret goes to the row that shows line `caretLine` of side `caretSide`.
void CFileVelDoc::CompareSidesAgain(int caretSide, int caretLine) {
    CWaitCursor wait;
    const int top = topRow;
    {
        // From memory, on this thread: short enough to go without the progress window,
        // and nothing to abort, since the sides stay whatever happens.
        std::lock_guard<std::mutex> lock(g_csCompare);
        JobContext job;
        job.messages = &WindowJobMessages();
        vel::CompareSidesAgain(*data_, Host().Settings(), *merge_, job);
    }
    UpdateRowCounts();
    caretRow_ = caretSide < 0 ? -1
                              : RowOfLine(data_->result, caretSide == 0 ? Side::Left : Side::Right,
                                          caretLine);
    ShowResult();
    // Each window back at its top row, drawn once.
    for (CMDIChildWnd* frame : GetFrames())
        SetTopLine(frame, std::max(0, std::min(top, rowCount - 1)));
}

void CFileVelDoc::ClearMerge() {
    merge_.reset();
    caretRow_ = -1;
    discarded_ = false;
}

bool CFileVelDoc::SaveChanges() {
    for (Side side : kBothSides)
        if (SideModified(side) &&
            !SaveSideTo(side, side == Side::Left ? FirstPath() : SecondPath()))
            return false;
    return true;
}

bool CFileVelDoc::SaveSideAs(Side side) {
    // With nothing taken across yet, the side as it was read.
    if ((!merge_ || !merge_->active()) && !BeginMerge())
        return false;
    const std::string& current = side == Side::Left ? FirstPath() : SecondPath();
    const std::string target = Host().AskSaveSidePath(
        current, side == Side::Left ? VelTr("Save Left As") : VelTr("Save Right As"));
    return !target.empty() && SaveSideTo(side, target);
}

bool CFileVelDoc::SaveSideTo(Side side, const std::string& target) {
    // Written over the other side's file, the window would show one file as two
    // different texts, and that side's next save would be refused as changed on disk.
    if (IsSameFileObject(target, side == Side::Left ? SecondPath() : FirstPath()))
        return OfferSaveAs(VelTr("%1\nis the file of the other side of this comparison."),
                           target) &&
               SaveSideAs(side);
    const VelSettings& s = Host().Settings();
    MergeFiles files;
    files.paths = {{FirstPath(), SecondPath()}};
    files.returnModes = {{s.ReturnModeL, s.ReturnModeR}};
    CWaitCursor wait;
    SaveResult r = SaveSide(*merge_, side, files, target);
    wait.Restore();
    if (r.outcome == SaveOutcome::ChangedOnDisk) {
        const QString ask = VelTr("%1\nhas changed on disk since it was read.\n\nOverwrite it "
                                  "with the text shown here?");
        if (AfxMessageBox(ask.arg(PathToQt(target)), MB_YESNO | MB_ICONWARNING) != IDYES)
            return false;
        r = SaveSide(*merge_, side, files, target, true);
    }
    switch (r.outcome) {
    case SaveOutcome::Saved:
        AfterSave(side, target);
        return true;
    case SaveOutcome::ChangedOnDisk:
        return false;
    case SaveOutcome::Unencodable:
        AfxMessageBox(VelTr("Line %1 of %2 holds the character \"%3\" (%4), which %5 cannot "
                            "hold.\nNothing was written.")
                          .arg(r.line)
                          .arg(SideWord(side), ToQt(r.character),
                               QString::fromStdString(DescribeCharacter(r.character)),
                               QString::fromStdString(r.charset)),
                      MB_OK | MB_ICONWARNING);
        return false;
    case SaveOutcome::ReadOnly:
        return OfferSaveAs(VelTr("%1\ncannot be written."), target) && SaveSideAs(side);
    case SaveOutcome::Missing:
        return OfferSaveAs(VelTr("%1\nno longer exists."), target) && SaveSideAs(side);
    case SaveOutcome::IsFolder:
        return OfferSaveAs(VelTr("%1\nis not a file any more."), target) && SaveSideAs(side);
    case SaveOutcome::Failed:
        AfxMessageBox(VelTr("%1\ncould not be saved: %2\nThe file is as it was.")
                          .arg(PathToQt(target), QString::fromLocal8Bit(std::strerror(r.error))),
                      MB_OK | MB_ICONWARNING);
        return false;
    }
    return false;
}

// A side saved under another name stands for that file from now on.
void CFileVelDoc::AfterSave(Side side, const std::string& target) {
    const std::string& current = side == Side::Left ? FirstPath() : SecondPath();
    if (target != current) {
        const std::string first = side == Side::Left ? target : FirstPath();
        const std::string second = side == Side::Right ? target : SecondPath();
        SetPaths(first, second);
        data_->paths[Side::Left] = first;
        data_->paths[Side::Right] = second;
        SetPathName(JoinCompareKey(first, second), true);
    }
    UpdateAllViews(nullptr, ViewHint::RememberTop);
    UpdateAllViews(nullptr, ViewHint::NewResult);
    UpdateAllViews(nullptr, ViewHint::RowsChanged);
    UpdateAllViews(nullptr, ViewHint::RestoreTop);
}

bool CFileVelDoc::SaveModified() {
    if (!IsModified() || IsClosing())
        return true;
    QString sides;
    for (Side side : kBothSides)
        if (SideModified(side))
            sides +=
                QStringLiteral("\n") + PathToQt(side == Side::Left ? FirstPath() : SecondPath());
    const int answer = AfxMessageBox(VelTr("These files have changes that are not saved:") + sides +
                                         QStringLiteral("\n\n") + VelTr("Save them?"),
                                     MB_SAVEDISCARDCANCEL | MB_ICONQUESTION);
    if (answer == IDYES)
        return SaveChanges();
    if (answer == IDNO) {
        discarded_ = true;
        return true;
    }
    return false;
}

} // namespace vel
