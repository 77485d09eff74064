#include "core/folders/DirComparison.h"

#include "core/folders/DirPairing.h"
#include "core/folders/DirSort.h"
#include "core/folders/FolderListing.h"
#include "core/folders/FolderPaths.h"
#include "core/settings/Settings.h"

#include <algorithm>
#include <cstdio>
#include <numeric>

namespace vel {
namespace {

// One pass of the scan (folders, then files) over the entries of one kind. The two
// top folders are open (or null when they could not be listed, which leaves no pairs).
class ScanPass {
public:
    ScanPass(CDirComparison& doc, const FolderScanOptions& options, FolderScanSteps& steps,
             ContentReaders& readers, FolderHandle top1, FolderHandle top2)
        : doc_(doc), options_(options), steps_(steps), readers_(readers), top1_(std::move(top1)),
          top2_(std::move(top2)), tree_(readers, true, doc.filterList, doc.problems) {}

    // Pairs leftItems with rightItems, appending rows; false when the steps stop it.
    bool runFolders(std::vector<CDirItem>& leftItems, std::vector<CDirItem>& rightItems);
    bool runFiles(std::vector<CDirItem>& leftItems, std::vector<CDirItem>& rightItems);

private:
    bool isSameFolderPair(const CDirItem& l, const CDirItem& r);
    bool isSameFile(ReadAhead& ahead);
    void appendPair(CDirItem& l, CDirItem* r, bool same);
    void appendOnlyInRight(std::vector<CDirItem>& rightItems, const std::vector<int>& walk);

    CDirComparison& doc_;
    const FolderScanOptions& options_;
    FolderScanSteps& steps_;
    ContentReaders& readers_;
    FolderHandle top1_, top2_;
    FolderTreeTest tree_;
};

bool ListedRegular(const CDirItem& item) {
    return (item.Attributes & (kAttrArchive | kAttrSymlink)) == kAttrArchive;
}

std::vector<int> PairItems(const std::vector<CDirItem>& leftItems,
                           const std::vector<CDirItem>& rightItems) {
    std::vector<const std::string*> leftNames, rightNames;
    leftNames.reserve(leftItems.size());
    rightNames.reserve(rightItems.size());
    for (const CDirItem& item : leftItems)
        leftNames.push_back(&item.Name);
    for (const CDirItem& item : rightItems)
        rightNames.push_back(&item.Name);
    return PairFolderNames(leftNames, rightNames);
}

bool ScanPass::isSameFolderPair(const CDirItem& l, const CDirItem& r) {
    if (l.isDotDot() && r.isDotDot())
        return ParentFolderOf(doc_.path1) == ParentFolderOf(doc_.path2);
    if (!options_.checkNestDir)
        return true;
    return tree_.SameSubFolders(top1_, l.Name, top2_, r.Name);
}

// The verdict of the oldest pair handed to the readers.
bool ScanPass::isSameFile(ReadAhead& ahead) {
    std::string path1, path2;
    PairOutcome outcome = ahead.takeOldest(&path1, &path2);
    if (outcome.verdict == PairVerdict::Unreadable) {
        if (outcome.error1)
            doc_.problems.push_back({1, path1, outcome.error1});
        if (outcome.error2)
            doc_.problems.push_back({2, path2, outcome.error2});
    }
    return outcome.verdict == PairVerdict::Same;
}

// Appends the row of left record l: with its partner r, or as only in the first. The
// records move into the rows: a large folder is not held twice.
void ScanPass::appendPair(CDirItem& l, CDirItem* r, bool same) {
    if (r) {
        l.Status = same ? kDirSame : kDirDiff1;
        r->Status = same ? kDirSame : kDirDiff2;
        doc_.left.push_back(std::move(l));
        doc_.right.push_back(std::move(*r));
    } else {
        doc_.right.push_back(l); // still the only-in-first placeholder
        l.Status = kDirDiff1;
        doc_.left.push_back(std::move(l));
    }
}

// The order of the right-only rows, taken before any record has moved into a row.
std::vector<int> RightWalk(const std::vector<CDirItem>& rightItems) {
    std::vector<const std::string*> names;
    names.reserve(rightItems.size());
    for (const CDirItem& item : rightItems)
        names.push_back(&item.Name);
    return FolderMapWalkOrder(names);
}

// Room for every row of a pass, so that the lists never grow by copying.
void ReserveRows(CDirComparison& doc, std::size_t leftCount, std::size_t rightCount,
                 const std::vector<int>& partner) {
    std::size_t paired = 0;
    for (int p : partner)
        paired += p >= 0;
    const std::size_t rows = doc.left.size() + leftCount + rightCount - paired;
    doc.left.reserve(rows);
    doc.right.reserve(rows);
}

bool ScanPass::runFolders(std::vector<CDirItem>& leftItems, std::vector<CDirItem>& rightItems) {
    std::vector<int> partner = PairItems(leftItems, rightItems);
    const std::vector<int> walk = RightWalk(rightItems);
    ReserveRows(doc_, leftItems.size(), rightItems.size(), partner);
    const int rightCount = int(rightItems.size());
    for (std::size_t i = 0; i < leftItems.size(); ++i) {
        CDirItem* r = partner[i] >= 0 ? &rightItems[std::size_t(partner[i])] : nullptr;
        appendPair(leftItems[i], r, r && isSameFolderPair(leftItems[i], *r));
        if (steps_.afterLeftEntry(int(i + 1), rightCount))
            return false;
    }
    appendOnlyInRight(rightItems, walk);
    return true;
}

bool ScanPass::runFiles(std::vector<CDirItem>& leftItems, std::vector<CDirItem>& rightItems) {
    std::vector<int> partner = PairItems(leftItems, rightItems);
    const std::vector<int> walk = RightWalk(rightItems);
    ReserveRows(doc_, leftItems.size(), rightItems.size(), partner);
    const int rightCount = int(rightItems.size());
    // The readers judge the pairs ahead, in listing order; the rows take the verdicts
    // in the same order.
    ReadAhead ahead(readers_);
    std::size_t next = 0;
    for (std::size_t i = 0; i < leftItems.size(); ++i) {
        const bool refill = next <= i || ahead.roomForBatch();
        for (; refill && next < leftItems.size() && (next <= i || !ahead.full()); ++next) {
            if (partner[next] >= 0) {
                const CDirItem& l = leftItems[next];
                const CDirItem& r = rightItems[std::size_t(partner[next])];
                ahead.push(top1_, l.Name, top2_, r.Name, ListedRegular(l) && ListedRegular(r));
            }
        }
        if (refill)
            ahead.flush();
        CDirItem* r = partner[i] >= 0 ? &rightItems[std::size_t(partner[i])] : nullptr;
        appendPair(leftItems[i], r, r && isSameFile(ahead));
        if (steps_.afterLeftEntry(int(i + 1), rightCount))
            return false;
    }
    appendOnlyInRight(rightItems, walk);
    return true;
}

void ScanPass::appendOnlyInRight(std::vector<CDirItem>& rightItems, const std::vector<int>& walk) {
    for (int r : walk) {
        CDirItem& item = rightItems[std::size_t(r)];
        if (item.Status != kDirOnlyInSecond)
            continue;
        doc_.left.push_back(item);
        item.Status = kDirDiff2;
        doc_.right.push_back(std::move(item));
    }
}

// Opens and lists one side; what fails is a problem of that side, which stays empty.
FolderHandle ListSide(const std::string& path, int side, std::vector<CDirItem>& all,
                      DirProblemList& problems) {
    int error = 0;
    FolderHandle folder = OpenFolderPath(path, error);
    if (folder)
        error = ListFolderItemsAt(*folder, true, all);
    if (error == 0)
        return folder;
    all.clear();
    problems.push_back({side, path, error});
    return nullptr;
}

// Splits one side's listing by kind; files pass the one-level filter rule.
void SplitByKind(std::vector<CDirItem>& all, const ExtFilterList& filter, std::int32_t status,
                 std::vector<CDirItem>& folders, std::vector<CDirItem>& files) {
    std::size_t folderCount = 0;
    for (const CDirItem& item : all)
        folderCount += item.IsFile == 0;
    folders.reserve(folderCount);
    files.reserve(all.size() - folderCount);
    for (CDirItem& item : all) {
        item.Status = status;
        if (item.IsFile == 0)
            folders.push_back(std::move(item));
        else if (PassesExtFilter(item.Name, filter, ExtFilterRule::OneLevel))
            files.push_back(std::move(item));
    }
    std::vector<CDirItem>().swap(all);
}

} // namespace

FolderScanOptions FolderScanOptionsFrom(const VelSettings& settings) {
    FolderScanOptions o;
    o.checkNestDir = settings.CheckNestDir != 0;
    o.judge.byContents = settings.CheckCompletely != 0;
    o.judge.byTime = settings.CheckTimeStamp != 0;
    o.judge.blockBytes = settings.ReadBlockBytes;
    o.filterText = GetCurrentExtFilter(settings);
    return o;
}

void CDirComparison::DeleteContents() {
    left.clear();
    right.clear();
    problems.clear();
    IsSameFolder = false;
    path1.clear();
    path2.clear();
    rowCount = 0;
}

bool CDirComparison::CompareFolders(const FolderScanOptions& options, FolderScanSteps& steps) {
    ParseExtFilter(options.filterText, filterList);
    problems.clear();
    // Each side is listed once and split by kind; an unlistable side is empty.
    std::vector<CDirItem> all, leftFolders, leftFiles, rightFolders, rightFiles;
    DirProblemList listing;
    FolderHandle top2 = ListSide(path2, 2, all, listing);
    SplitByKind(all, filterList, kDirOnlyInSecond, rightFolders, rightFiles);
    FolderHandle top1 = ListSide(path1, 1, all, listing);
    SplitByKind(all, filterList, kDirOnlyInFirst, leftFolders, leftFiles);
    // The first side's problem first, as the rows name it.
    std::sort(listing.begin(), listing.end(),
              [](const DirProblem& a, const DirProblem& b) { return a.side < b.side; });
    problems = listing;

    ContentReaders readers(options.judge, steps.abortFlag());
    ScanPass pass(*this, options, steps, readers, top1, top2);
    if (!pass.runFolders(leftFolders, rightFolders))
        return false;
    steps.foldersDone();
    if (!pass.runFiles(leftFiles, rightFiles))
        return false;
    steps.filesDone();
    CountResult();
    return true;
}

void CDirComparison::CountResult() {
    DirCounters c;
    int n = 0;
    for (std::size_t i = 0; i < left.size() && i < right.size(); ++i) {
        const CDirItem& l = left[i];
        const CDirItem& r = right[i];
        if (l.Status != kDirSame && (l.isDotDot() || r.isDotDot()))
            continue;
        if (l.Status != kDirSame)
            ++n;
        bool file = l.IsFile != 0;
        if (l.Status == kDirSame)
            ++(file ? c.sameFiles : c.sameFolders);
        else if (r.Status == kDirOnlyInFirst)
            ++(file ? c.filesOnlyIn1 : c.foldersOnlyIn1);
        else if (l.Status == kDirOnlyInSecond)
            ++(file ? c.filesOnlyIn2 : c.foldersOnlyIn2);
        else
            ++(file ? c.diffFiles : c.diffFolders);
    }
    counters = c;
    if (n == 0 && problems.empty()) {
        IsSameFolder = true;
    } else {
        DiffCount = n;
        char buf[32];
        std::snprintf(buf, sizeof buf, " (%d)", n);
        diffText = buf;
        IsSameFolder = false;
    }
    rowCount = int(left.size());
}

std::string CDirComparison::StatusText() const {
    if (IsSameFolder)
        return " Same Folder";
    return " Defferent Folder" + diffText;
}

std::string CDirComparison::PairText(int row) const {
    if (row < 0 || std::size_t(row) >= left.size() || std::size_t(row) >= right.size())
        return std::string();
    const CDirItem& l = left[std::size_t(row)];
    const CDirItem& r = right[std::size_t(row)];
    if (IsPlaceholder(l.Status, 1) || IsPlaceholder(r.Status, 2))
        return std::string();
    if (l.isDotDot() && r.isDotDot())
        return ParentFolderOf(path1) + " *** " + ParentFolderOf(path2);
    return JoinFolderPath(path1, l.Name) + " *** " + JoinFolderPath(path2, r.Name);
}

void CDirComparison::ClickSortColumn(int column, int side) {
    if (column == sortColumn && side == sortSide) {
        sortAscending = !sortAscending;
    } else {
        sortAscending = true;
        sortColumn = column;
    }
}

std::vector<int> CDirComparison::SortRows(const std::vector<int>& order, int side) {
    sortSide = side;
    std::vector<int> sorted = order;
    SortDirRows(sorted, side == 1 ? left : right, sortColumn, sortAscending);
    return sorted;
}

std::vector<int> CDirComparison::InitialRowOrder() const {
    std::vector<int> order(left.size());
    std::iota(order.begin(), order.end(), 0);
    SortDirRows(order, left, 0, true);
    return order;
}

} // namespace vel
