#include "core/folders/DirTreeScan.h"

#include "core/folders/DirComparison.h"
#include "core/folders/DirTree.h"
#include "core/folders/FolderPaths.h"
#include "core/folders/LevelRows.h"
#include "core/paths/SystemNames.h"

#include <algorithm>
#include <sys/stat.h>

namespace vel {

DirTreeScan::DirTreeScan(CDirComparison& doc, ContentReaders& readers, const ItemTexts& texts)
    : doc_(doc), texts_(texts), ahead_(readers) {}

bool DirTreeScan::takeOldest() {
    PerSide<std::string> paths;
    const PairOutcome outcome = ahead_.takeOldest(&paths);
    if (outcome.verdict == PairVerdict::Stopped) {
        taskRows_.clear(); // the readers' tasks are gone with the abort
        return false;
    }
    const int row = taskRows_.front();
    taskRows_.pop_front();
    if (outcome.verdict == PairVerdict::Same)
        return true;
    SetPairVerdict(doc_, row, false);
    if (outcome.verdict == PairVerdict::Unreadable)
        AddSideProblems(doc_.problems, paths, outcome.errors);
    return true;
}

bool DirTreeScan::takeReady() {
    while (ahead_.oldestReady()) {
        if (!takeOldest())
            return false;
    }
    return !aborted();
}

void DirTreeScan::pushFilePair(const std::string& name1, const std::string& name2, bool regular,
                               int row) {
    while (ahead_.full() && takeOldest()) {
    }
    if (aborted())
        return;
    ahead_.push(chains_[Side::Left].deepest(), name1, chains_[Side::Right].deepest(), name2,
                regular);
    taskRows_.push_back(row);
}

// Lists the deepest folders of both chains as the level of `row`. False when either
// cannot be read: the level is then unreadable, and named in the problems.
bool DirTreeScan::listLevel(int row) {
    SideListing left, right;
    const int error1 = left.list(*chains_[Side::Left].deepest(), false);
    const int error2 = right.list(*chains_[Side::Right].deepest(), false);
    DirTreeLink& link = doc_.links[std::size_t(row)];
    if (error1 || error2) {
        AddSideProblems(
            doc_.problems,
            {{chains_[Side::Left].deepest()->path(), chains_[Side::Right].deepest()->path()}},
            {{error1, error2}});
        link.level = DirLevel::Unreadable;
        return false;
    }
    const ExtFilterList& filter = doc_.filterList;
    left.split(filter, ExtFilterRule::Recursive);
    right.split(filter, ExtFilterRule::Recursive);
    const std::size_t first = doc_.items[Side::Left].size();
    for (bool files : {false, true}) {
        LevelRows rows(left, right, files, texts_);
        for (std::size_t i = 0; i < rows.leftKind().size(); ++i) {
            const int partner = rows.partnerOf(i);
            if (files && partner >= 0) {
                const ListedEntry& l = left.at(rows.leftKind()[i]);
                const ListedEntry& r = right.at(rows.rightKind()[std::size_t(partner)]);
                pushFilePair(l.name, r.name, ListedRegular(l) && ListedRegular(r),
                             int(doc_.items[Side::Left].size()));
            }
            rows.appendRow(i, true, doc_.items[Side::Left], doc_.items[Side::Right]);
        }
        rows.appendOnlyInRight(doc_.items[Side::Left], doc_.items[Side::Right]);
    }
    const DirTreeLink parent = doc_.links[std::size_t(row)];
    for (std::size_t i = first; i < doc_.items[Side::Left].size(); ++i) {
        DirTreeLink child;
        child.parent = row;
        child.depth = parent.depth + 1;
        const CDirItem& l = doc_.items[Side::Left][i];
        if (!l.IsFile && l.Status >= 0 && doc_.items[Side::Right][i].Status >= 0)
            child.level = DirLevel::NotListed;
        doc_.links.push_back(child);
    }
    DirTreeLink& listed = doc_.links[std::size_t(row)];
    listed.firstChild = std::uint32_t(first);
    listed.childCount = std::uint32_t(doc_.items[Side::Left].size() - first);
    listed.level = DirLevel::Listed;
    return true;
}

// Goes down into the folder pair of row `child`, whose level is then on the stack, or
// settles why it cannot be listed.
void DirTreeScan::enterChild(int child, std::vector<Frame>& frames) {
    PerSide<std::string> names;
    PerSide<int> errors{};
    PerSide<FolderHandle> subs;
    for (Side side : kBothSides) {
        const std::string& name = doc_.items[side][std::size_t(child)].Name;
        const OpenFolder& parent = *chains_[side].deepest();
        names[side] = NameToSystem(name);
        // The path from the parent's (not from the row, which would walk up the tree).
        subs[side] =
            OpenFolderAt(parent, names[side], JoinFolderPath(parent.path(), name), errors[side]);
    }
    FolderHandle& sub1 = subs[Side::Left];
    FolderHandle& sub2 = subs[Side::Right];
    DirTreeLink& link = doc_.links[std::size_t(child)];
    if (!sub1 || !sub2) {
        // Gone, or no longer a folder, since its level was listed.
        for (Side side : kBothSides)
            if (!subs[side])
                doc_.problems.push_back({side, FullRowPath(doc_, child, side), errors[side]});
        link.level = DirLevel::Unreadable;
        return;
    }
    auto again = [&](Side side) {
        const FileId& id = subs[side]->id();
        const std::vector<FileId>& ids = above_[side];
        return chains_[side].contains(id) || std::find(ids.begin(), ids.end(), id) != ids.end();
    };
    const bool again1 = again(Side::Left);
    const bool again2 = again(Side::Right);
    if (again1 || again2) {
        // Entering would only repeat a folder above: the two links compare by their text.
        link.level = DirLevel::Loop;
        doc_.loops.push_back(again1 ? sub1->path() : sub2->path());
        SetPairVerdict(doc_, child,
                       again1 && again2 &&
                           LinkTextAt(*chains_[Side::Left].deepest(), names[Side::Left]) ==
                               LinkTextAt(*chains_[Side::Right].deepest(), names[Side::Right]));
        return;
    }
    for (Side side : kBothSides)
        chains_[side].push(std::move(subs[side]), names[side]);
    if (listLevel(child)) {
        frames.push_back({child, 0});
        return;
    }
    for (FolderChain& chain : chains_) {
        int error = 0;
        chain.pop(error);
    }
}

bool DirTreeScan::listBelow(int row, FolderHandle above1, FolderHandle above2, bool whole) {
    chains_[Side::Left].reset(std::move(above1));
    chains_[Side::Right].reset(std::move(above2));
    std::vector<Frame> frames;
    enterChild(row, frames);
    while (whole && !frames.empty()) {
        if (!takeReady())
            return false;
        const Frame top = frames.back();
        const DirTreeLink& link = doc_.links[std::size_t(top.row)];
        if (top.next == link.childCount) {
            frames.pop_back();
            PerSide<int> errors{};
            // The right side is not popped when the left one fails: the listing ends there.
            if (!frames.empty() && (!chains_[Side::Left].pop(errors[Side::Left]) ||
                                    !chains_[Side::Right].pop(errors[Side::Right]))) {
                // A folder above has gone or been replaced: what is left of it stays
                // unlisted, and the folder is never the same.
                AddSideProblems(
                    doc_.problems,
                    {{chains_[Side::Left].deepestPath(), chains_[Side::Right].deepestPath()}},
                    errors);
                for (const Frame& f : frames)
                    doc_.links[std::size_t(f.row)].level = DirLevel::Unreadable;
                return !aborted();
            }
            continue;
        }
        frames.back().next++;
        const int child = int(link.firstChild + top.next);
        if (doc_.links[std::size_t(child)].level == DirLevel::NotListed)
            enterChild(child, frames);
    }
    ahead_.flush();
    return !aborted();
}

bool DirTreeScan::finish() {
    ahead_.flush();
    while (!ahead_.empty()) {
        if (!takeOldest())
            return false;
    }
    DecideFolderRows(doc_);
    return !aborted();
}

namespace {

// The compared folder and the folders between it and row's folder, on one side.
std::vector<FileId> FoldersAbove(const CDirComparison& doc, int row, Side side) {
    std::vector<FileId> ids;
    auto add = [&ids](const std::string& path) {
        struct stat st;
        if (::stat(NameToSystem(path).c_str(), &st) == 0)
            ids.push_back(FileId{st.st_dev, st.st_ino});
    };
    add(doc.paths[side]);
    for (int r = doc.links[std::size_t(row)].parent; r >= 0; r = doc.links[std::size_t(r)].parent)
        add(FullRowPath(doc, r, side));
    return ids;
}

} // namespace

bool ListFolderRow(CDirComparison& doc, int row, bool whole, const std::atomic<bool>* abort) {
    if (row < 0 || std::size_t(row) >= doc.links.size())
        return true;
    // The levels to list: the row's own, or with `whole` every one not yet read below it
    // (rows of a level come after their folder's row, so one pass finds them).
    std::vector<int> targets;
    const DirLevel level = doc.links[std::size_t(row)].level;
    if (level == DirLevel::NotListed) {
        targets.push_back(row);
    } else if (level == DirLevel::Listed && whole) {
        std::vector<char> below(doc.links.size(), 0);
        below[std::size_t(row)] = 1;
        for (std::size_t i = std::size_t(row) + 1; i < doc.links.size(); ++i) {
            const int parent = doc.links[i].parent;
            if (parent >= 0 && below[std::size_t(parent)]) {
                below[i] = 1;
                if (doc.links[i].level == DirLevel::NotListed)
                    targets.push_back(int(i));
            }
        }
    }
    if (targets.empty())
        return true;
    ContentReaders readers(doc.options.judge, abort);
    const ItemTexts texts = CurrentItemTexts();
    DirTreeScan scan(doc, readers, texts);
    for (int target : targets) {
        if (doc.links[std::size_t(target)].level != DirLevel::NotListed)
            continue;
        int error1 = 0, error2 = 0;
        FolderHandle above1 = OpenFolderPath(RowFolderPath(doc, target, Side::Left), error1);
        FolderHandle above2 = OpenFolderPath(RowFolderPath(doc, target, Side::Right), error2);
        if (!above1 || !above2) {
            // Gone since its level was listed.
            if (!above1)
                doc.problems.push_back(
                    {Side::Left, RowFolderPath(doc, target, Side::Left), error1});
            if (!above2)
                doc.problems.push_back(
                    {Side::Right, RowFolderPath(doc, target, Side::Right), error2});
            doc.links[std::size_t(target)].level = DirLevel::Unreadable;
            continue;
        }
        scan.setFoldersAbove(FoldersAbove(doc, target, Side::Left),
                             FoldersAbove(doc, target, Side::Right));
        if (!scan.listBelow(target, std::move(above1), std::move(above2), whole))
            return false;
    }
    return scan.finish();
}

} // namespace vel
