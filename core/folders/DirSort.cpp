#include "core/folders/DirSort.h"

#include "core/folders/DirPairing.h"

#include <algorithm>
#include <string>

namespace vel {
namespace {

int Sign(int v) {
    return (v > 0) - (v < 0);
}

int CompareBytes(const std::string& a, const std::string& b) {
    return Sign(a.compare(b));
}

// "yy/mm/dd hh:mm:ss" with its century in front: 19 for the years 75 to 99.
std::string WithCentury(const std::string& t) {
    bool nineteen = t.size() >= 2 && t[0] >= '7' && t[0] <= '9' && t[1] >= '0' && t[1] <= '9' &&
                    (t[0] != '7' || t[1] >= '5');
    return ((nineteen ? "19" : "20") + t).substr(0, 19);
}

const std::string& TimeOf(const CDirItem& item, int column) {
    if (column == kColCreateTime)
        return item.CreateTime;
    return column == kColUpdateTime ? item.UpdateTime : item.AccessTime;
}

// The column comparison in the ascending sense; folder order aside. keyA and keyB are
// the case-folded Name or TypeName for the text columns and the times with their
// century for the time columns.
int CompareColumn(const CDirItem& a, const CDirItem& b, int column, const std::string& keyA,
                  const std::string& keyB) {
    switch (column) {
    case kColName:
    case kColType:
        return CompareBytes(keyA, keyB);
    case kColSize:
        if (a.IsFile == 0)
            return 0;
        return (a.size() > b.size()) - (a.size() < b.size());
    case kColCreateTime:
    case kColUpdateTime:
    case kColAccessTime:
        return -CompareBytes(keyA, keyB);
    case kColAttributes:
        return (a.Attributes > b.Attributes) - (a.Attributes < b.Attributes);
    default:
        return 0;
    }
}

int Ordered(const CDirItem& a, const CDirItem& b, int column, bool ascending,
            const std::string& keyA, const std::string& keyB) {
    if ((a.IsFile == 0) != (b.IsFile == 0))
        return a.IsFile == 0 ? -1 : 1;
    int r = CompareColumn(a, b, column, keyA, keyB);
    return ascending ? r : -r;
}

std::string SortKey(const CDirItem& item, int column) {
    if (column == kColName)
        return FolderKey(item.Name);
    if (column == kColType)
        return FolderKey(item.TypeName);
    if (column == kColCreateTime || column == kColUpdateTime || column == kColAccessTime)
        return WithCentury(TimeOf(item, column));
    return std::string();
}

} // namespace

int CompareDirItems(const CDirItem& a, const CDirItem& b, int column, bool ascending) {
    return Ordered(a, b, column, ascending, SortKey(a, column), SortKey(b, column));
}

void SortDirRows(std::vector<int>& rows, const std::vector<CDirItem>& records, int column,
                 bool ascending) {
    rows.erase(std::remove_if(rows.begin(), rows.end(),
                              [&](int r) { return r < 0 || std::size_t(r) >= records.size(); }),
               rows.end());
    // The keys are made once per row sorted, not once per comparison, and only for
    // those rows: a tree sorts each level of a long list on its own.
    std::vector<std::string> keys(rows.size());
    std::vector<std::size_t> at(rows.size());
    for (std::size_t k = 0; k < rows.size(); ++k) {
        keys[k] = SortKey(records[std::size_t(rows[k])], column);
        at[k] = k;
    }
    std::stable_sort(at.begin(), at.end(), [&](std::size_t x, std::size_t y) {
        return Ordered(records[std::size_t(rows[x])], records[std::size_t(rows[y])], column,
                       ascending, keys[x], keys[y]) < 0;
    });
    std::vector<int> sorted(rows.size());
    for (std::size_t k = 0; k < rows.size(); ++k)
        sorted[k] = rows[at[k]];
    rows.swap(sorted);
}

} // namespace vel
