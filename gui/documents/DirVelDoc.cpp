#include "gui/documents/DirVelDoc.h"

#include "core/folders/DirComparison.h"
#include "core/folders/DirTreeRows.h"
#include "core/folders/DirTreeScan.h"
#include "core/folders/FolderJob.h"
#include "core/settings/Settings.h"
#include "core/text/VisibleText.h"
#include "gui/documents/DocHost.h"
#include "gui/framework/JobMessageBoxes.h"
#include "gui/framework/MessageBox.h"
#include "gui/framework/QtText.h"
#include "gui/res/Resource.h"
#include "platform/PostingJob.h"

#include <QTimer>

#include <algorithm>
#include <numeric>

#include "core/output/FolderReport.h"
#include "core/output/HtmlFolderReport.h"
#include "gui/printing/DirPageDrawing.h"

namespace vel {

CDirVelDoc::CDirVelDoc(DocHost& host)
    : CComVelDoc(host), data_(std::make_unique<CDirComparison>()) {}

CDirVelDoc::~CDirVelDoc() = default;

bool CDirVelDoc::BeginCompareThread() {
    if (listing_.index >= 0) {
        CDirComparison* data = data_.get();
        const Listing listing = listing_;
        return StartCompareWorker(
            [data, listing] {
                RunPostingJob(&WindowJobMessages(), [data, listing](const JobContext& job) {
                    job.report(0);
                    const bool done = ListFolderRow(*data, listing.index, listing.whole, job.abort);
                    return job.end(done ? JobEnd::Finished : JobEnd::Aborted);
                });
            },
            VelTr("The compare thread can not be started. Please restart this application."));
    }
    data_->paths[Side::Left] = FirstPath();
    data_->paths[Side::Right] = SecondPath();
    CDirComparison* data = data_.get();
    const VelSettings* settings = &Host().Settings();
    return StartCompareWorker(
        [data, settings] {
            RunPostingJob(&WindowJobMessages(), [data, settings](const JobContext& job) {
                return RunFolderJob(*data, *settings, job);
            });
        },
        VelTr("The compare thread can not be started. Please restart this application."));
}

namespace {

// One message for everything a comparison could not read, shown once it has ended.
QString UnreadableMessage(const DirProblemList& problems) {
    const std::size_t kShown = 10;
    QString text = VelTr("These entries could not be read; their rows are shown as different:");
    for (std::size_t i = 0; i < problems.size() && i < kShown; ++i)
        text += QStringLiteral("\n  ") + ToQt(DirProblemText(problems[i]));
    if (problems.size() > kShown)
        text += QStringLiteral("\n  ") +
                VelTr("... and %1 more").arg(static_cast<qulonglong>(problems.size() - kShown));
    return text;
}

} // namespace

void CDirVelDoc::OnCompareDone(JobEnd end) {
    if (listing_.index >= 0) {
        EndListing(end);
        return;
    }
    rowCount = data_->rowCount;
    open_.assign(data_->items[Side::Left].size(), 0);
    ReopenFolders();
    displayOrder_ = data_->InitialRowOrder();
    if (end == JobEnd::Finished) {
        ShowResult();
        // Shown once the progress window has gone and the rows are on screen (this
        // runs inside the progress window, under the comparison lock).
        if (!data_->problems.empty()) {
            const DirProblemList problems = data_->problems;
            QTimer::singleShot(0, [problems] { ShowProblems(problems); });
        }
        ShowLoops(0);
    } else {
        RequestClose();
    }
}

void CDirVelDoc::OnCompareNotStarted() {
    if (listing_.index >= 0)
        EndListing(JobEnd::Aborted);
    else
        CComVelDoc::OnCompareNotStarted();
}

void CDirVelDoc::ShowLoops(std::size_t from) {
    if (data_->loops.size() <= from)
        return;
    QString text = VelTr("These folders lead back to a folder above them (a link loop) and "
                         "were not entered:");
    for (std::size_t i = from; i < data_->loops.size() && i < from + 10; ++i)
        text += QStringLiteral("\n  ") + ToQt(VisibleText(data_->loops[i]));
    QTimer::singleShot(0, [text] { AfxMessageBox(text, MB_ICONINFORMATION); });
}

void CDirVelDoc::ShowProblems(const DirProblemList& problems) {
    AfxMessageBox(UnreadableMessage(problems), MB_ICONWARNING);
}

FolderReportInput CDirVelDoc::ReportInput() const {
    FolderReportInput in;
    in.paths = {{FirstPath(), SecondPath()}};
    for (Side side : kBothSides)
        in.items[side] = data_->items[side].data();
    in.rowCount = std::min<int>(rowCount, static_cast<int>(data_->items[Side::Left].size()));
    // The report lists the rows as the panes show them; in the tree, each by its path.
    if (TreeMode()) {
        in.rowCount = static_cast<int>(displayOrder_.size());
        const CDirComparison* data = data_.get();
        const std::vector<int>* order = &displayOrder_;
        in.nameOf = [data, order](int j, Side side) {
            return RelativeRowPath(*data, (*order)[static_cast<std::size_t>(j)], side);
        };
    }
    if (static_cast<int>(displayOrder_.size()) == in.rowCount) {
        in.order = {{displayOrder_.data(), displayOrder_.data()}};
    }
    return in;
}

bool CDirVelDoc::SaveResultsText(const std::string& path, int rowChars, bool onlyDiff) {
    return vel::SaveResultsText(ReportInput(), path, rowChars, onlyDiff);
}

bool CDirVelDoc::SaveResultsHtml(const std::string& path, bool onlyDiff) {
    return SaveFolderResultsHtml(ReportInput(), Host().Settings(), onlyDiff, data_->counters,
                                 data_->IsSameFolder, path);
}

bool CDirVelDoc::SaveResultsXml(const std::string& path, int rowChars, bool onlyDiff) {
    return vel::SaveResultsXml(ReportInput(), path, rowChars, onlyDiff);
}

int CDirVelDoc::GetSaveRowChars() const {
    return Host().Settings().DirSaveChars;
}

void CDirVelDoc::PrintPage(QPainter& painter, CPrintInfo& info) {
    DrawDirPage(painter, info, ReportInput(), Host().Settings());
}

void CDirVelDoc::DeleteContents() {
    // What was open stays open when the same folders are listed again (Refresh).
    reopen_.clear();
    for (std::size_t i = 0; i < open_.size() && i < data_->links.size(); ++i)
        if (open_[i])
            reopen_.push_back(RelativeRowPath(*data_, static_cast<int>(i), Side::Left));
    data_->DeleteContents();
    displayOrder_.clear();
    open_.clear();
    CComVelDoc::DeleteContents();
}

void CDirVelDoc::ShowResult() {
    for (ViewHint hint : {ViewHint::NewResult, ViewHint::RowsChanged, ViewHint::SortAgain})
        UpdateAllViews(nullptr, hint);
}

const CDirItem& CDirVelDoc::Item(Side side, int row) const {
    static const CDirItem none;
    const std::vector<CDirItem>& items = data_->items[side];
    const int index = IndexOf(row);
    return index >= 0 && index < static_cast<int>(items.size())
               ? items[static_cast<std::size_t>(index)]
               : none;
}

int CDirVelDoc::IndexOf(int row) const {
    if (row < 0 || row >= static_cast<int>(displayOrder_.size()))
        return -1;
    return displayOrder_[static_cast<std::size_t>(row)];
}

bool CDirVelDoc::RowDiffers(int row) const {
    return Item(Side::Left, row).Status != kDirSame || Item(Side::Right, row).Status != kDirSame;
}

void CDirVelDoc::ResetDisplayOrder() {
    if (TreeMode()) {
        BuildTreeOrder();
        return;
    }
    displayOrder_.resize(static_cast<std::size_t>(data_->TopRowCount()));
    std::iota(displayOrder_.begin(), displayOrder_.end(), 0);
}

void CDirVelDoc::SortDisplayOrder(Side side) {
    if (TreeMode()) {
        data_->sortSide = side;
        BuildTreeOrder();
        return;
    }
    displayOrder_ = data_->SortRows(displayOrder_, side);
}

std::string CDirVelDoc::StatusText() const {
    if (data_->IsSameFolder)
        return FromQt(Host().StateText(32800));
    if (TreeMode())
        return FromQt(Host().StateText(32802)) + " (" + std::to_string(ShownDifferences()) + ")";
    return FromQt(Host().StateText(32802)) + data_->diffText;
}

} // namespace vel
