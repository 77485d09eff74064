// Tree mode of the folder document: which folder rows are open, listing a level when it
// is first opened, and the display order of the open tree.

#include "core/folders/DirComparison.h"
#include "core/folders/DirTreeRows.h"
#include "core/folders/DirTreeScan.h"
#include "core/settings/Settings.h"
#include "gui/documents/DirVelDoc.h"
#include "gui/documents/DocHost.h"

#include <QTimer>

#include <set>

namespace vel {

bool CDirVelDoc::TreeMode() const {
    return Host().Settings().FolderTree != 0;
}

void CDirVelDoc::BuildTreeOrder() {
    open_.resize(data_->items[Side::Left].size(), 0);
    LevelSort sort;
    sort.column = data_->sortColumn;
    sort.ascending = data_->sortAscending;
    sort.side = data_->sortSide.value_or(Side::Left);
    displayOrder_ = TreeOrder(
        *data_, sort, [this](int row) { return open_[static_cast<std::size_t>(row)] != 0; });
}

bool CDirVelDoc::SetTreeMode(bool on) {
    if ((Host().Settings().FolderTree != 0) == on)
        return false;
    Host().Settings().FolderTree = on ? 1 : 0;
    if (rowCount == 0)
        return false;
    // Sub-folders judged from their levels need every level listed: compare again.
    if (on && data_->options.checkNestDir && !data_->options.wholeTree) {
        Refresh();
        return true;
    }
    ResetDisplayOrder();
    SortDisplayOrder(data_->sortSide.value_or(Side::Left));
    return true;
}

int CDirVelDoc::DepthOf(int row) const {
    const int index = IndexOf(row);
    return index >= 0 && static_cast<std::size_t>(index) < data_->links.size()
               ? data_->links[static_cast<std::size_t>(index)].depth
               : 0;
}

CDirVelDoc::Expander CDirVelDoc::ExpanderOf(int row) const {
    const int index = IndexOf(row);
    if (!TreeMode() || index < 0 || static_cast<std::size_t>(index) >= data_->links.size())
        return Expander::None;
    const DirTreeLink& link = data_->links[static_cast<std::size_t>(index)];
    if (link.level == DirLevel::NotListed ||
        (link.level == DirLevel::Listed && link.childCount != 0))
        return static_cast<std::size_t>(index) < open_.size() && open_[std::size_t(index)]
                   ? Expander::Open
                   : Expander::Closed;
    return Expander::None;
}

// Lists a level the comparison has not read yet on the worker, behind the progress
// window, which can abort it. What cannot be read is named once the rows are on screen.
bool CDirVelDoc::ListRow(int index, bool whole) {
    listing_ = Listing{index,
                       whole,
                       data_->items[Side::Left].size(),
                       data_->problems.size(),
                       data_->loops.size(),
                       data_->links};
    Host().RunProgress(*this);
    const bool listed = data_->items[Side::Left].size() != listing_.rows ||
                        data_->links[std::size_t(index)].level != DirLevel::NotListed;
    listing_ = Listing();
    open_.resize(data_->items[Side::Left].size(), 0);
    return listed;
}

// Called by the progress window under the comparison lock. An aborted listing leaves
// nothing of itself: its rows may hold verdicts not yet taken.
void CDirVelDoc::EndListing(JobEnd end) {
    Listing& listing = listing_;
    listing.index = -1;
    if (end == JobEnd::Aborted) {
        data_->items[Side::Left].resize(listing.rows);
        data_->items[Side::Right].resize(listing.rows);
        data_->links = std::move(listing.links);
        data_->problems.resize(listing.problems);
        data_->loops.resize(listing.loops);
        DecideFolderRows(*data_);
        return;
    }
    ShowLoops(listing.loops);
    if (data_->problems.size() > listing.problems) {
        DirProblemList found(data_->problems.begin() + std::ptrdiff_t(listing.problems),
                             data_->problems.end());
        QTimer::singleShot(0, [found] { ShowProblems(found); });
    }
}

void CDirVelDoc::ReopenFolders() {
    if (reopen_.empty() || !TreeMode())
        return;
    const std::set<std::string> wanted(reopen_.begin(), reopen_.end());
    reopen_.clear();
    for (std::size_t i = 0; i < data_->links.size(); ++i)
        if (data_->links[i].level == DirLevel::Listed &&
            wanted.count(RelativeRowPath(*data_, static_cast<int>(i), Side::Left)))
            open_[i] = 1;
}

bool CDirVelDoc::SetRowOpen(int row, bool open, bool all) {
    const int index = IndexOf(row);
    if (ExpanderOf(row) == Expander::None)
        return false;
    const DirLevel level = data_->links[static_cast<std::size_t>(index)].level;
    // An aborted listing leaves the folder as it was.
    if (open && (level == DirLevel::NotListed || all) && !ListRow(index, all) &&
        level == DirLevel::NotListed)
        return false;
    bool changed = (open_[std::size_t(index)] != 0) != open;
    open_[std::size_t(index)] = open ? 1 : 0;
    if (open && all) {
        // Every listed folder below it, found through the parents: rows of a level
        // come after their folder's row.
        std::vector<char> below(data_->items[Side::Left].size(), 0);
        below[std::size_t(index)] = 1;
        for (std::size_t i = std::size_t(index) + 1; i < data_->links.size(); ++i) {
            const int parent = data_->links[i].parent;
            if (parent >= 0 && below[std::size_t(parent)]) {
                below[i] = 1;
                changed = changed || !open_[i];
                open_[i] = 1;
            }
        }
    }
    if (changed)
        BuildTreeOrder();
    return changed;
}

bool CDirVelDoc::ExpandDifferences() {
    if (!TreeMode() || rowCount == 0)
        return false;
    // Sub-folders not judged: what differs below a folder is known only once read.
    for (int row = 0; row < data_->TopRowCount(); ++row)
        if (data_->links.size() > std::size_t(row) &&
            data_->links[std::size_t(row)].level == DirLevel::NotListed)
            ListRow(row, true);
    const std::vector<char> holds = RowsHoldingDifferences(*data_);
    bool changed = false;
    for (std::size_t i = 0; i < holds.size() && i < data_->links.size(); ++i) {
        if (holds[i] && data_->links[i].level == DirLevel::Listed && !open_[i]) {
            open_[i] = 1;
            changed = true;
        }
    }
    if (changed)
        BuildTreeOrder();
    return changed;
}

int CDirVelDoc::ShownDifferences() const {
    int n = 0;
    for (int row = 0; row < static_cast<int>(displayOrder_.size()); ++row) {
        const CDirItem& l = Item(Side::Left, row);
        if (l.Status != kDirSame && !l.isDotDot() && !Item(Side::Right, row).isDotDot())
            ++n;
    }
    return n;
}

} // namespace vel
