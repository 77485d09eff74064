#include "gui/documents/FileVelDoc.h"

#include "core/engine/ChangedCharacters.h"
#include "core/engine/FileCompareJob.h"
#include "core/engine/FileComparison.h"
#include "core/folders/FileIdentity.h"
#include "core/merge/MergeSides.h"
#include "core/output/FileReport.h"
#include "core/output/HtmlFileReport.h"
#include "core/paths/CompareKey.h"
#include "core/paths/OpenFailure.h"
#include "core/settings/Settings.h"
#include "core/text/Encoding.h"
#include "core/text/ReadSummary.h"
#include "core/text/VisibleText.h"
#include "gui/dialogs/CompareLinesDlg.h"
#include "gui/documents/DocHost.h"
#include "gui/framework/JobMessageBoxes.h"
#include "gui/framework/MessageBox.h"
#include "gui/framework/QtText.h"
#include "gui/framework/WaitCursor.h"
#include "gui/printing/FilePageDrawing.h"
#include "gui/res/Resource.h"
#include "platform/PostingJob.h"

#include <QApplication>
#include <algorithm>

namespace vel {
namespace {
// The fixed pieces of the read notes in the user's language.
std::string TranslatedPiece(const char* text) {
    return FromQt(VelTr(text));
}
} // namespace

CFileVelDoc::CFileVelDoc(DocHost& host)
    : CComVelDoc(host), data_(std::make_unique<FileComparison>()) {
    OnUpdate(ID_INDICATOR_READ, [this](CCmdUI& ui) { ui.SetText(ReadText()); });
}

QString CFileVelDoc::ReadText() const {
    if (!readTextMade_) {
        readText_ =
            data_->binary
                ? QString()
                : ToQt(DescribeReads(SummariseRead(data_->lists[Side::Left]),
                                     ReadModeOf(Side::Left) == kReadAuto,
                                     SummariseRead(data_->lists[Side::Right]),
                                     ReadModeOf(Side::Right) == kReadAuto, TranslatedPiece));
        readTextMade_ = true;
    }
    return readText_;
}

CFileVelDoc::~CFileVelDoc() = default;

bool CFileVelDoc::OnOpenDocument(const std::string& key) {
    if (Host().IsControlKeyDown()) {
        std::string first, second;
        if (!Host().SplitKey(key, first, second))
            return true;
        CWaitCursor wait;
        const bool same = IsSameFileContents(first, second, Host().Settings().ReadBlockBytes,
                                             &WindowJobMessages()) == 1;
        wait.Restore();
        AfxMessageBox(Host().StateText(same ? 32797 : 32798), MB_OK | MB_ICONINFORMATION);
        return false;
    }
    if (!CComVelDoc::OnOpenDocument(key))
        return false;
    UpdateAllViews(nullptr, ViewHint::SelectionChanged);
    return true;
}

int CFileVelDoc::ReadModeOf(Side side) const {
    if (readModes_[side] >= 0)
        return readModes_[side];
    const VelSettings& s = Host().Settings();
    return side == Side::Left ? s.ReadModeL : s.ReadModeR;
}

void CFileVelDoc::ReloadSideAs(Side side, int mode) {
    if (mode < 0 || mode > kReadModeLast)
        return;
    const int kept = readModes_[side];
    readModes_[side] = mode;
    if (!SaveModified()) {
        readModes_[side] = kept; // cancelled: nothing is read again
        return;
    }
    Refresh();
}

VelSettings CFileVelDoc::JobSettings() const {
    VelSettings s = Host().Settings();
    s.ReadModeL = ReadModeOf(Side::Left);
    s.ReadModeR = ReadModeOf(Side::Right);
    return s;
}

void CFileVelDoc::CompareThreadProc(const VelSettings& s) {
    RunPostingJob(&WindowJobMessages(), [this, &s](const JobContext& job) {
        return RunFileCompareJob(*data_, s, FirstPath(), SecondPath(), job);
    });
}

bool CFileVelDoc::BeginCompareThread() {
    for (Side side : kBothSides)
        data_->paths[side] = Path(side);
    // The settings are copied on the window's thread, before the worker starts.
    return StartCompareWorker([this, s = JobSettings()] { CompareThreadProc(s); },
                              VelTr("The compare thread could not be started. Unknown Error!"));
}

void CFileVelDoc::UpdateRowCounts() {
    rowCount = data_->rowCount();
    for (Side side : kBothSides)
        lineCounts[side] = data_->lineCount(side);
}

void CFileVelDoc::OnCompareDone(JobEnd end) {
    UpdateRowCounts();
    if (end == JobEnd::Finished) {
        ShowResult();
        return;
    }
    if (end == JobEnd::Failed) {
        // Each side that cannot be read, with the reason: "[2] PATH: Permission denied".
        QString reasons;
        for (Side side : kBothSides) {
            const std::string& path = Path(side);
            const std::string problem = PathProblem(path, true);
            if (!problem.empty())
                reasons += QStringLiteral("\n[%1] %2: %3")
                               .arg(SideNumber(side))
                               .arg(ToQt(VisibleText(path)),
                                    QCoreApplication::translate("vel", problem.c_str()));
        }
        AfxMessageBox(QStringLiteral("%1\n  or\n%2\n\n%3\n%4")
                          .arg(ToQt(data_->paths[Side::Left]), ToQt(data_->paths[Side::Right]),
                               VelTr("Failed to open document."), reasons));
    }
    RequestClose();
}

FileReportInput CFileVelDoc::ReportInput() const {
    FileReportInput in;
    for (Side side : kBothSides)
        in.paths[side] = Path(side);
    in.rows = RowSource(data_->result);
    in.tabCount = Host().Settings().TabCount;
    in.lineNumWidth = Host().Settings().LineNumWidth;
    if (Host().Settings().InlineDiff && !data_->binary)
        in.markOptions = &data_->options;
    in.lineFilters = ReportedLineFilters(data_->options);
    return in;
}

bool CFileVelDoc::SaveResultsText(const std::string& path, int rowChars, bool onlyDiff) {
    return vel::SaveResultsText(ReportInput(), path, rowChars, onlyDiff);
}

bool CFileVelDoc::SaveResultsXml(const std::string& path, int rowChars, bool onlyDiff) {
    return vel::SaveResultsXml(ReportInput(), path, rowChars, onlyDiff);
}

bool CFileVelDoc::SaveResultsHtml(const std::string& path, bool onlyDiff) {
    HtmlFileOptions o;
    o.onlyDiff = onlyDiff;
    return vel::SaveResultsHtml(*data_, Host().Settings(), o, path);
}

int CFileVelDoc::GetSaveRowChars() const {
    return Host().Settings().FileSaveChars;
}

void CFileVelDoc::PrintPage(QPainter& painter, CPrintInfo& info) {
    DrawFilePage(painter, info, ReportInput(), Host().Settings());
}

bool CFileVelDoc::ShowCompareLines(int row1, int row2) {
    const RowSource source = Rows();
    if (row1 < 0 || row1 >= source.count() || row2 < 0 || row2 >= source.count())
        return false;
    CCompareLinesDlg dlg(Host().Settings(), QApplication::activeWindow());
    const PerSide<int> rows{{row1, row2}};
    for (Side side : kBothSides) {
        RowText text;
        const ResultRow r = source.row(side, rows[side], text);
        dlg.LineNos[side] = r.lineNo == -1 ? std::string() : std::to_string(r.lineNo);
        if (r.text)
            dlg.Lines[side].assign(r.text, static_cast<std::size_t>(r.length));
        dlg.BreakKinds[side] = r.lineIndex == -1 ? 0 : r.breakKind;
    }
    dlg.Binary = data_->binary;
    if (!dlg.Binary)
        dlg.Marks =
            ChangedCharacters(dlg.Lines[Side::Left], dlg.Lines[Side::Right], data_->options);
    dlg.DoModal();
    return true;
}

void CFileVelDoc::DeleteContents() {
    marks_.Clear();
    largestRowNumber_ = -1;
    readTextMade_ = false;
    // The rows point into the texts the merge keeps: the result goes first.
    data_->clear();
    ClearMerge();
    CComVelDoc::DeleteContents();
}

void CFileVelDoc::ShowResult() {
    marks_.Clear();
    largestRowNumber_ = -1;
    readTextMade_ = false;
    UpdateAllViews(nullptr, ViewHint::NewResult);
    UpdateAllViews(nullptr, ViewHint::RowsChanged);
    const QString blocked = MergeBlockedReason();
    if (!blocked.isEmpty() && data_->differenceCount > 0)
        ShowStatusMessage(blocked);
    const QString binary = BinaryHint();
    if (!binary.isEmpty())
        ShowStatusMessage(binary);
}

QString CFileVelDoc::BinaryHint() const {
    if (data_->binary)
        return QString();
    return ToQt(DescribeBinaryLook(data_->lists[Side::Left], data_->lists[Side::Right],
                                   BinaryRemedy::Options, TranslatedPiece));
}

ResultRow CFileVelDoc::Row(Side side, int row, RowText& text) const {
    const RowSource rows = Rows();
    return row >= 0 && row < rows.count() ? rows.row(side, row, text) : ResultRow();
}

RowSource CFileVelDoc::Rows() const {
    return RowSource(data_->result);
}

std::string CFileVelDoc::StatusText() const {
    return FromQt(Host().StateText(data_->noDifference ? 32797 : 32798)) + data_->titleSuffix;
}

// What the panes change and ask.

namespace {
// The moves leave the panes where they are when there is nowhere to go (-1).
void MoveTop(CComVelDoc& doc, CMDIChildWnd* frame, int to) {
    if (to >= 0)
        doc.SetTopLine(frame, to);
}
} // namespace

// A move to a change puts the row above the block at the top; the block commands then
// act on the block itself.
void CFileVelDoc::PrevChange(int row, CMDIChildWnd* frame) {
    const int to = data_->prevChange(row);
    if (to >= 0)
        caretRow_ = to + 1 < rowCount && data_->isChanged(to + 1) ? to + 1 : to;
    MoveTop(*this, frame, to);
}

void CFileVelDoc::NextChange(int row, CMDIChildWnd* frame) {
    const int to = data_->nextChange(row);
    if (to >= 0)
        caretRow_ = to + 1 < rowCount && data_->isChanged(to + 1) ? to + 1 : to;
    MoveTop(*this, frame, to);
}

void CFileVelDoc::PrevMark(int row, CMDIChildWnd* frame) {
    MoveTop(*this, frame, data_->prevMark(row));
}

void CFileVelDoc::NextMark(int row, CMDIChildWnd* frame) {
    MoveTop(*this, frame, data_->nextMark(row));
}

const CharDiff* CFileVelDoc::CharMarks(int row) const {
    const ResultArrays& result = data_->result;
    if (!Host().Settings().InlineDiff || data_->binary || row < 0 || row >= result.rowCount())
        return nullptr;
    const auto i = static_cast<std::size_t>(row);
    return marks_.Marks(row, result.rows[Side::Left][i], result.rows[Side::Right][i],
                        data_->options);
}

int CFileVelDoc::LargestRowNumber() const {
    if (largestRowNumber_ < 0) {
        largestRowNumber_ = Rows().largestNumber();
    }
    return static_cast<int>(static_cast<std::uint32_t>(largestRowNumber_));
}

bool CFileVelDoc::IsBinary() const {
    return data_->binary;
}

const std::vector<ResultBlock>& CFileVelDoc::SideBlocks(Side side) const {
    return data_->result.blocks[side];
}

int CFileVelDoc::SideRowCount(Side) const {
    return data_->rowCount();
}

bool CFileVelDoc::IsBookmarked(int row) const {
    const auto& marks = data_->bookmarks;
    return row >= 0 && row < static_cast<int>(marks.size()) && marks[row] != 0;
}

void CFileVelDoc::ToggleBookmark(int row) {
    auto& marks = data_->bookmarks;
    if (row >= 0 && row < static_cast<int>(marks.size()))
        marks[row] = marks[row] ? 0 : 1;
}

void CFileVelDoc::ClearBookmarks() {
    std::fill(data_->bookmarks.begin(), data_->bookmarks.end(), 0);
}

void CFileVelDoc::SetSelected(Side side, int row, bool on) {
    data_->result.setSelected(side, row, on);
}

void CFileVelDoc::ClearSelection(Side side) {
    data_->result.clearSelection(side);
}

bool CFileVelDoc::HasSelection(Side side) const {
    return data_->result.hasSelection(side);
}

} // namespace vel
