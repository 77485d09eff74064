#include "core/folders/DirTreeRows.h"

#include "core/folders/DirComparison.h"
#include "core/folders/DirSort.h"

namespace vel {

DirRowVerdict RowVerdict(const CDirComparison& doc, int index) {
    const CDirItem& l = doc.items[Side::Left][std::size_t(index)];
    const CDirItem& r = doc.items[Side::Right][std::size_t(index)];
    if (l.Status == kDirSame)
        return DirRowVerdict::Same;
    if (r.Status == kDirOnlyInFirst)
        return DirRowVerdict::OnlyInFirst;
    if (l.Status == kDirOnlyInSecond)
        return DirRowVerdict::OnlyInSecond;
    return DirRowVerdict::Different;
}

namespace {

std::vector<int> SortedLevel(const CDirComparison& doc, std::uint32_t first, std::uint32_t count,
                             const LevelSort& sort) {
    std::vector<int> rows(count);
    for (std::uint32_t i = 0; i < count; ++i)
        rows[i] = int(first + i);
    // A level is stored in the order its folder was read; rows that tie under the
    // column (folders by size or type) stand in name order, as the list's first sort
    // leaves them, and ".." stays on top.
    if (sort.column != kColName)
        SortDirRows(rows, doc.items[sort.side], kColName, true);
    SortDirRows(rows, doc.items[sort.side], sort.column, sort.ascending);
    return rows;
}

} // namespace

std::vector<int> TreeOrder(const CDirComparison& doc, const LevelSort& sort,
                           const std::function<bool(int row)>& open) {
    std::vector<int> out;
    out.reserve(doc.items[Side::Left].size());
    // One sorted level per open folder on the way down, each with its next position:
    // the walk needs no recursion, however deep the tree.
    struct Pending {
        std::vector<int> rows;
        std::size_t next = 0;
    };
    std::vector<Pending> stack;
    stack.push_back({SortedLevel(doc, 0, std::uint32_t(doc.TopRowCount()), sort), 0});
    while (!stack.empty()) {
        Pending& level = stack.back();
        if (level.next == level.rows.size()) {
            stack.pop_back();
            continue;
        }
        const int row = level.rows[level.next++];
        out.push_back(row);
        if (std::size_t(row) >= doc.links.size())
            continue;
        const DirTreeLink& link = doc.links[std::size_t(row)];
        if (link.level == DirLevel::Listed && link.childCount != 0 && (!open || open(row)))
            stack.push_back({SortedLevel(doc, link.firstChild, link.childCount, sort), 0});
    }
    return out;
}

std::vector<DirTreeRow> TreeRows(const CDirComparison& doc) {
    std::vector<DirTreeRow> rows;
    const std::vector<int> order = TreeOrder(doc, LevelSort());
    rows.reserve(order.size());
    for (int index : order) {
        DirTreeRow row;
        row.index = index;
        row.depth = std::size_t(index) < doc.links.size() ? doc.links[std::size_t(index)].depth : 0;
        row.folder = doc.items[Side::Left][std::size_t(index)].IsFile == 0;
        row.verdict = RowVerdict(doc, index);
        for (Side side : kBothSides)
            row.paths[side] = RelativeRowPath(doc, index, side);
        rows.push_back(std::move(row));
    }
    return rows;
}

} // namespace vel
