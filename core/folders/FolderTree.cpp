#include "core/folders/FolderTree.h"

#include "core/folders/DirPairing.h"
#include "core/folders/FolderListing.h"
#include "core/folders/FolderPaths.h"

#include <algorithm>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace vel {
FolderTreeTest::FolderTreeTest(ContentReaders& readers, bool recurse, const ExtFilterList& filter,
                               DirProblemList& problems)
    : ahead_(readers), recurse_(recurse), filter_(filter), problems_(problems) {}

bool FolderTreeTest::SameSubFolders(const FolderHandle& top1, const std::string& name1,
                                    const FolderHandle& top2, const std::string& name2) {
    levels_.clear();
    chains_[Side::Left].reset(top1);
    chains_[Side::Right].reset(top2);
    switch (enter({{name1, name2}})) {
    case Entered::Passed:
        return finish(true);
    case Entered::Failed:
        return finish(false);
    default:
        return finish(walk());
    }
}

bool FolderTreeTest::SameFolders(const FolderHandle& folder1, const FolderHandle& folder2) {
    if (folder1->id() == folder2->id())
        return true;
    levels_.clear();
    chains_[Side::Left].reset(folder1);
    chains_[Side::Right].reset(folder2);
    return finish(openLevel() && walk());
}

// The verdicts of what is still ahead decide a walk that found no difference itself.
bool FolderTreeTest::finish(bool walked) {
    while (walked && !ahead_.empty())
        walked = takeOldest();
    ahead_.clear();
    levels_.clear();
    for (FolderChain& chain : chains_)
        chain.reset(nullptr);
    return walked;
}

bool FolderTreeTest::takeOldest() {
    PerSide<std::string> paths;
    PairOutcome outcome = ahead_.takeOldest(&paths);
    switch (outcome.verdict) {
    case PairVerdict::Same:
        return true;
    case PairVerdict::Unreadable:
        AddSideProblems(problems_, paths, outcome.errors);
        return false;
    default:
        return false;
    }
}

// A difference found by the walk counts only when no pair before it differs.
bool FolderTreeTest::differ() {
    while (!ahead_.empty()) {
        if (!takeOldest())
            return false;
    }
    return false;
}

bool FolderTreeTest::unreadable(const PerSide<std::string>& paths, const PerSide<int>& errors) {
    while (!ahead_.empty()) {
        if (!takeOldest())
            return false;
    }
    if (ahead_.readers().aborted())
        return false;
    AddSideProblems(problems_, paths, errors);
    return false;
}

// Sub-folder names[side] of the deepest folder of each side: Below when the walk has gone
// down into them, Passed when they need no walk, Failed when they differ or cannot be
// read (the difference is then settled).
FolderTreeTest::Entered FolderTreeTest::enter(const PerSide<std::string>& names) {
    if (!recurse_)
        return Entered::Passed;
    const OpenFolder& parent1 = *chains_[Side::Left].deepest();
    const OpenFolder& parent2 = *chains_[Side::Right].deepest();
    const PerSide<const OpenFolder*> parents{{&parent1, &parent2}};
    PerSide<std::string> paths;
    PerSide<int> errors{};
    PerSide<FolderHandle> subs;
    for (Side side : kBothSides) {
        paths[side] = JoinFolderPath(parents[side]->path(), names[side]);
        subs[side] = OpenFolderAt(*parents[side], names[side], paths[side], errors[side]);
    }
    FolderHandle& sub1 = subs[Side::Left];
    FolderHandle& sub2 = subs[Side::Right];
    if (!sub1 || !sub2) {
        unreadable(paths, {{sub1 ? 0 : errors[Side::Left], sub2 ? 0 : errors[Side::Right]}});
        return Entered::Failed;
    }
    if (sub1->id() == sub2->id())
        return Entered::Passed; // one folder reached by two names
    const bool again1 = chains_[Side::Left].contains(sub1->id());
    const bool again2 = chains_[Side::Right].contains(sub2->id());
    if (again1 || again2) {
        // A loop: entering would only repeat what is being compared.
        if (again1 && again2 &&
            LinkTextAt(parent1, names[Side::Left]) == LinkTextAt(parent2, names[Side::Right]))
            return Entered::Passed;
        differ();
        return Entered::Failed;
    }
    for (Side side : kBothSides)
        chains_[side].push(std::move(subs[side]), names[side]);
    return openLevel() ? Entered::Below : Entered::Failed;
}

void FolderTreeTest::listFiltered(const OpenFolder& folder, std::vector<TreeEntry>& out,
                                  int& error) const {
    error = ListTreeEntriesAt(folder, out);
    if (filter_.empty())
        return;
    out.erase(std::remove_if(out.begin(), out.end(),
                             [this](const TreeEntry& e) {
                                 return !e.folder &&
                                        !PassesExtFilter(e.name, filter_, ExtFilterRule::Recursive);
                             }),
              out.end());
}

// Lists the deepest folders of both chains as a new level. False when the level
// settles the test (a difference, an unreadable folder, an abort).
bool FolderTreeTest::openLevel() {
    if (ahead_.readers().aborted())
        return false;
    Level level;
    PerSide<int> errors{};
    for (Side side : kBothSides)
        listFiltered(*chains_[side].deepest(), level.lists[side], errors[side]);
    if (errors[Side::Left] || errors[Side::Right])
        return unreadable(
            {{chains_[Side::Left].deepest()->path(), chains_[Side::Right].deepest()->path()}},
            errors);
    if (level.lists[Side::Left].size() != level.lists[Side::Right].size())
        return differ();
    PerSide<std::vector<const std::string*>> names;
    for (Side side : kBothSides) {
        names[side].reserve(level.lists[side].size());
        for (const TreeEntry& e : level.lists[side])
            names[side].push_back(&e.name);
    }
    level.partner = PairFolderNames(names[Side::Left], names[Side::Right]);
    levels_.push_back(std::move(level));
    return true;
}

// A folder above the walk could not be opened again on its way back up: it has gone
// or been replaced since the walk went down, and the rest of it cannot be compared.
bool FolderTreeTest::lostPlace(const PerSide<int>& errors) {
    return unreadable({{chains_[Side::Left].deepestPath(), chains_[Side::Right].deepestPath()}},
                      errors);
}

// Walks the levels on the stack to their end, going down into every pair of
// sub-folders and handing the file pairs to the readers in listing order.
bool FolderTreeTest::walk() {
    while (!levels_.empty()) {
        // Verdicts already in are taken at once, so that a difference stops the walk
        // as soon as a reader has found it.
        while (ahead_.oldestReady()) {
            if (!takeOldest())
                return false;
        }
        Level& level = levels_.back();
        if (level.next == level.lists[Side::Left].size()) {
            ahead_.flush();
            levels_.pop_back();
            if (levels_.empty())
                return true;
            PerSide<int> errors{};
            // The right side is not popped when the left one fails: the walk ends there.
            if (!chains_[Side::Left].pop(errors[Side::Left]) ||
                !chains_[Side::Right].pop(errors[Side::Right]))
                return lostPlace(errors);
            continue;
        }
        const std::size_t i = level.next++;
        if (level.partner[i] < 0)
            return differ();
        const TreeEntry& a = level.lists[Side::Left][i];
        const TreeEntry& b = level.lists[Side::Right][std::size_t(level.partner[i])];
        if (a.folder != b.folder)
            return differ();
        // Sub-paths from the real names: on a case-sensitive file system the key may
        // name another entry, or none.
        if (a.folder) {
            const PerSide<std::string> names{{a.name, b.name}}; // the stack may grow
            if (enter(names) == Entered::Failed)
                return false;
            continue;
        }
        while (ahead_.full()) {
            if (!takeOldest())
                return false;
        }
        ahead_.push(chains_[Side::Left].deepest(), a.name, chains_[Side::Right].deepest(), b.name,
                    a.regular && b.regular);
    }
    return true;
}

int IsSameFolderTree(const std::string& path1, const std::string& path2, int recurse,
                     int byContents, int byTime, int blockBytes, const ExtFilterList& filter,
                     DirProblemList* problems) {
    if (path1 == path2)
        return 1;
    DirProblemList found;
    int error1 = 0, error2 = 0;
    FolderHandle folder1 = OpenFolderPath(path1, error1);
    FolderHandle folder2 = OpenFolderPath(path2, error2);
    bool same = false;
    if (folder1 && folder2) {
        FileJudgeOptions judge;
        judge.byContents = byContents != 0;
        judge.byTime = byTime != 0;
        judge.blockBytes = blockBytes;
        ContentReaders readers(judge, nullptr);
        FolderTreeTest test(readers, recurse != 0, filter, found);
        same = test.SameFolders(folder1, folder2);
    } else {
        if (!folder1)
            found.push_back({Side::Left, path1, error1});
        if (!folder2)
            found.push_back({Side::Right, path2, error2});
    }
    if (problems)
        problems->insert(problems->end(), found.begin(), found.end());
    return same ? 1 : 0;
}

} // namespace vel
