#include "core/folders/DirComparison.h"

#include "core/folders/DirPairing.h"
#include "core/folders/DirSort.h"
#include "core/folders/FolderListing.h"
#include "core/folders/FolderPaths.h"
#include "core/settings/Settings.h"

#include <cstdio>
#include <numeric>

namespace vel {
namespace {

// One pass of the scan (folders, then files) over the entries of one kind.
class ScanPass {
public:
    ScanPass(CDirComparison& doc, const FolderScanOptions& options, FolderScanSteps& steps)
        : doc_(doc), options_(options), steps_(steps) {}

    // Pairs leftItems with rightItems, appending rows; false when the steps stop it.
    bool run(std::vector<CDirItem>& leftItems, std::vector<CDirItem>& rightItems);

private:
    bool isSamePair(const CDirItem& l, const CDirItem& r) const;
    void appendOnlyInRight(std::vector<CDirItem>& rightItems);

    CDirComparison& doc_;
    const FolderScanOptions& options_;
    FolderScanSteps& steps_;
};

bool ScanPass::isSamePair(const CDirItem& l, const CDirItem& r) const {
    if (l.IsFile == 0) {
        if (l.isDotDot() && r.isDotDot())
            return ParentFolderOf(doc_.path1) == ParentFolderOf(doc_.path2);
        if (!options_.checkNestDir)
            return true;
        return IsSameFolderTree(JoinFolderPath(doc_.path1, l.Name),
                                JoinFolderPath(doc_.path2, r.Name), 1, options_.judge.byContents,
                                options_.judge.byTime, options_.judge.blockBytes,
                                doc_.filterList) != 0;
    }
    return IsSameFilePair(JoinFolderPath(doc_.path1, l.Name), JoinFolderPath(doc_.path2, r.Name),
                          l.size(), r.size(), options_.judge);
}

bool ScanPass::run(std::vector<CDirItem>& leftItems, std::vector<CDirItem>& rightItems) {
    std::vector<const std::string*> leftNames, rightNames;
    for (const CDirItem& item : leftItems)
        leftNames.push_back(&item.Name);
    for (const CDirItem& item : rightItems)
        rightNames.push_back(&item.Name);
    std::vector<int> partner = PairFolderNames(leftNames, rightNames);
    const int rightCount = int(rightItems.size());
    for (std::size_t i = 0; i < leftItems.size(); ++i) {
        CDirItem& l = leftItems[i];
        if (partner[i] >= 0) {
            CDirItem& r = rightItems[std::size_t(partner[i])];
            bool same = isSamePair(l, r);
            l.Status = same ? kDirSame : kDirDiff1;
            r.Status = same ? kDirSame : kDirDiff2;
            doc_.left.push_back(l);
            doc_.right.push_back(r);
        } else {
            doc_.right.push_back(l); // still the only-in-first placeholder
            l.Status = kDirDiff1;
            doc_.left.push_back(l);
        }
        if (steps_.afterLeftEntry(int(i + 1), rightCount))
            return false;
    }
    appendOnlyInRight(rightItems);
    return true;
}

void ScanPass::appendOnlyInRight(std::vector<CDirItem>& rightItems) {
    std::vector<const std::string*> names;
    for (const CDirItem& item : rightItems)
        names.push_back(&item.Name);
    for (int r : FolderMapWalkOrder(names)) {
        CDirItem& item = rightItems[std::size_t(r)];
        if (item.Status != kDirOnlyInSecond)
            continue;
        doc_.left.push_back(item);
        item.Status = kDirDiff2;
        doc_.right.push_back(item);
    }
}

// Splits one side's listing by kind; files pass the one-level filter rule.
void SplitByKind(std::vector<CDirItem>& all, const ExtFilterList& filter, std::int32_t status,
                 std::vector<CDirItem>& folders, std::vector<CDirItem>& files) {
    for (CDirItem& item : all) {
        item.Status = status;
        if (item.IsFile == 0)
            folders.push_back(std::move(item));
        else if (PassesExtFilter(item.Name, filter, ExtFilterRule::OneLevel))
            files.push_back(std::move(item));
    }
    all.clear();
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
    IsSameFolder = false;
    path1.clear();
    path2.clear();
    rowCount = 0;
}

bool CDirComparison::CompareFolders(const FolderScanOptions& options, FolderScanSteps& steps) {
    ParseExtFilter(options.filterText, filterList);
    // Each side is listed once and split by kind; an unlistable side is empty.
    std::vector<CDirItem> all, leftFolders, leftFiles, rightFolders, rightFiles;
    ListFolderItems(path2, true, all);
    SplitByKind(all, filterList, kDirOnlyInSecond, rightFolders, rightFiles);
    ListFolderItems(path1, true, all);
    SplitByKind(all, filterList, kDirOnlyInFirst, leftFolders, leftFiles);

    ScanPass pass(*this, options, steps);
    if (!pass.run(leftFolders, rightFolders))
        return false;
    steps.foldersDone();
    if (!pass.run(leftFiles, rightFiles))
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
    if (n == 0) {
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
