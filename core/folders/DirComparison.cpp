#include "core/folders/DirComparison.h"

#include "core/paths/CompareKey.h"

#include "core/folders/DirSort.h"
#include "core/folders/FolderPaths.h"
#include "core/folders/FolderScan.h"
#include "core/settings/Settings.h"

#include <cstdio>
#include <numeric>

namespace vel {

FolderScanOptions FolderScanOptionsFrom(const VelSettings& settings) {
    FolderScanOptions o;
    o.checkNestDir = settings.CheckNestDir != 0;
    o.judge.byContents = settings.CheckCompletely != 0;
    o.judge.byTime = settings.CheckTimeStamp != 0;
    o.judge.blockBytes = settings.ReadBlockBytes;
    o.filterText = GetCurrentExtFilter(settings);
    // The tree needs every level at once only when each folder's verdict depends on it.
    o.wholeTree = settings.FolderTree != 0 && o.checkNestDir;
    return o;
}

void CDirComparison::DeleteContents() {
    for (std::vector<CDirItem>& list : items)
        list.clear();
    links.clear();
    topRows = 0;
    problems.clear();
    loops.clear();
    IsSameFolder = false;
    paths = {};
    rowCount = 0;
}

bool CDirComparison::CompareFolders(const FolderScanOptions& options, FolderScanSteps& steps) {
    ParseExtFilter(options.filterText, filterList);
    this->options = options;
    problems.clear();
    loops.clear();
    if (!ScanFolders(*this, options, steps))
        return false;
    steps.filesDone();
    CountResult();
    return true;
}

void CDirComparison::CountResult() {
    DirCounters c;
    int n = 0;
    for (std::size_t i = 0; i < items[Side::Left].size() && i < items[Side::Right].size(); ++i) {
        const CDirItem& l = items[Side::Left][i];
        const CDirItem& r = items[Side::Right][i];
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
    rowCount = TopRowCount();
}

std::string CDirComparison::StatusText() const {
    if (IsSameFolder)
        return " Same Folder";
    return " Defferent Folder" + diffText;
}

bool CDirComparison::PairPaths(int row, std::string& first, std::string& second) const {
    first.clear();
    second.clear();
    if (row < 0 || std::size_t(row) >= items[Side::Left].size() || std::size_t(row) >= items[Side::Right].size())
        return false;
    const CDirItem& l = items[Side::Left][std::size_t(row)];
    const CDirItem& r = items[Side::Right][std::size_t(row)];
    if (IsPlaceholder(l.Status, Side::Left) || IsPlaceholder(r.Status, Side::Right))
        return false;
    if (l.isDotDot() && r.isDotDot()) {
        first = ParentFolderOf(paths[Side::Left]);
        second = ParentFolderOf(paths[Side::Right]);
    } else {
        first = JoinFolderPath(RowFolderPath(*this, row, Side::Left), l.Name);
        second = JoinFolderPath(RowFolderPath(*this, row, Side::Right), r.Name);
    }
    return true;
}

std::string CDirComparison::PairText(int row) const {
    std::string first, second;
    return PairPaths(row, first, second) ? JoinCompareKey(first, second) : std::string();
}

void CDirComparison::ClickSortColumn(int column, Side side) {
    if (column == sortColumn && side == sortSide) {
        sortAscending = !sortAscending;
    } else {
        sortAscending = true;
        sortColumn = column;
    }
}

std::vector<int> CDirComparison::SortRows(const std::vector<int>& order, Side side) {
    sortSide = side;
    std::vector<int> sorted = order;
    SortDirRows(sorted, items[side], sortColumn, sortAscending);
    return sorted;
}

std::vector<int> CDirComparison::InitialRowOrder() const {
    std::vector<int> order(static_cast<std::size_t>(TopRowCount()));
    std::iota(order.begin(), order.end(), 0);
    SortDirRows(order, items[Side::Left], 0, true);
    return order;
}

} // namespace vel
