#include "core/engine/FileComparison.h"

#include "core/ChangeNavigation.h"
#include "core/engine/RowSource.h"

#include <cstdio>

namespace vel {

void FileComparison::clear() {
    result.clear();
    bookmarks.clear();
    for (LineList& list : lists)
        list.clear();
    counts = ChangeCounts();
    noDifference = false;
    differenceCount = 0;
    titleSuffix.clear();
}

std::string FileComparison::statusText() const {
    return (noDifference ? " Same File" : " Defferent File") + titleSuffix;
}

bool FileComparison::isChanged(int row) const {
    const RowSource rows(result);
    return rows.status(Side::Left, row) != 0 || rows.status(Side::Right, row) != 0;
}

int FileComparison::prevChange(int row) const {
    const int count = rowCount();
    if (row < 0 || row >= count)
        return -1;
    return PrevChangeTopRow([this](int r) { return isChanged(r); }, row, count);
}

int FileComparison::nextChange(int row) const {
    const int count = rowCount();
    if (row < 0 || row >= count)
        return -1;
    return NextChangeTopRow([this](int r) { return isChanged(r); }, row, count);
}

int FileComparison::prevMark(int row) const {
    int last = static_cast<int>(bookmarks.size()) - 1;
    for (int i = (row - 1 < last ? row - 1 : last); i >= 0; --i)
        if (bookmarks[static_cast<std::size_t>(i)] != 0)
            return i;
    return -1;
}

int FileComparison::nextMark(int row) const {
    const int count = static_cast<int>(bookmarks.size());
    for (int i = (row + 1 > 0 ? row + 1 : 0); i < count; ++i)
        if (bookmarks[static_cast<std::size_t>(i)] != 0)
            return i;
    return -1;
}

int FileComparison::findRowByLineNo(Side side, int lineNo) const {
    return RowSource(result).findLineNo(side, lineNo);
}

} // namespace vel
