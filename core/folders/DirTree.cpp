#include "core/folders/DirTree.h"

#include "core/folders/DirComparison.h"
#include "core/folders/FolderPaths.h"

#include <algorithm>

namespace vel {

void LinkTopRows(CDirComparison& doc) {
    doc.links.assign(doc.items[Side::Left].size(), DirTreeLink());
    for (std::size_t i = 0; i < doc.items[Side::Left].size(); ++i) {
        const CDirItem& l = doc.items[Side::Left][i];
        const CDirItem& r = doc.items[Side::Right][i];
        if (!l.IsFile && l.Status >= 0 && r.Status >= 0 && !l.isDotDot())
            doc.links[i].level = DirLevel::NotListed;
    }
}

std::string RelativeRowPath(const CDirComparison& doc, int row, Side side) {
    std::vector<int> chain;
    for (int r = row; r >= 0 && std::size_t(r) < doc.links.size();
         r = doc.links[std::size_t(r)].parent)
        chain.push_back(r);
    if (chain.empty() && row >= 0 && std::size_t(row) < doc.items[Side::Left].size())
        chain.push_back(row); // a comparison without links: the top level
    std::string path;
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        const CDirItem& item = doc.items[side][std::size_t(*it)];
        if (!path.empty())
            path += '/';
        path += item.Name;
    }
    return path;
}

std::string FullRowPath(const CDirComparison& doc, int row, Side side) {
    return JoinFolderPath(doc.paths[side], RelativeRowPath(doc, row, side));
}

std::string RowFolderPath(const CDirComparison& doc, int row, Side side) {
    const std::string& top = doc.paths[side];
    const int parent =
        row >= 0 && std::size_t(row) < doc.links.size() ? doc.links[std::size_t(row)].parent : -1;
    return parent < 0 ? top : FullRowPath(doc, parent, side);
}

void SetPairVerdict(CDirComparison& doc, int row, bool same) {
    doc.items[Side::Left][std::size_t(row)].Status = same ? kDirSame : kDirDiff1;
    doc.items[Side::Right][std::size_t(row)].Status = same ? kDirSame : kDirDiff2;
}

void DecideFolderRows(CDirComparison& doc) {
    for (std::size_t i = doc.links.size(); i-- > 0;) {
        const DirTreeLink& link = doc.links[i];
        if (link.level == DirLevel::Unreadable) {
            SetPairVerdict(doc, int(i), false);
        } else if (link.level == DirLevel::Listed && doc.options.checkNestDir) {
            const auto first = doc.items[Side::Left].begin() + link.firstChild;
            SetPairVerdict(doc, int(i),
                           std::all_of(first, first + link.childCount,
                                       [](const CDirItem& c) { return c.Status == kDirSame; }));
        }
    }
}

std::vector<char> RowsHoldingDifferences(const CDirComparison& doc) {
    std::vector<char> holds(doc.items[Side::Left].size(), 0);
    for (std::size_t i = doc.items[Side::Left].size(); i-- > 0;) {
        if (doc.items[Side::Left][i].Status != kDirSame ||
            doc.items[Side::Right][i].Status != kDirSame)
            holds[i] = 1;
        const int parent = i < doc.links.size() ? doc.links[i].parent : -1;
        if (holds[i] && parent >= 0)
            holds[std::size_t(parent)] = 1;
    }
    return holds;
}

} // namespace vel
