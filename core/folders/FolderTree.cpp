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
    chain1_.reset(top1);
    chain2_.reset(top2);
    switch (enter(name1, name2)) {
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
    chain1_.reset(folder1);
    chain2_.reset(folder2);
    return finish(openLevel() && walk());
}

// The verdicts of what is still ahead decide a walk that found no difference itself.
bool FolderTreeTest::finish(bool walked) {
    while (walked && !ahead_.empty())
        walked = takeOldest();
    ahead_.clear();
    levels_.clear();
    chain1_.reset(nullptr);
    chain2_.reset(nullptr);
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

// Sub-folder name1 of the deepest folder of side 1 against name2 of side 2: Below when
// the walk has gone down into them, Passed when they need no walk, Failed when they
// differ or cannot be read (the difference is then settled).
FolderTreeTest::Entered FolderTreeTest::enter(const std::string& name1, const std::string& name2) {
    if (!recurse_)
        return Entered::Passed;
    const OpenFolder& parent1 = *chain1_.deepest();
    const OpenFolder& parent2 = *chain2_.deepest();
    std::string path1 = JoinFolderPath(parent1.path(), name1);
    std::string path2 = JoinFolderPath(parent2.path(), name2);
    int error1 = 0, error2 = 0;
    FolderHandle sub1 = OpenFolderAt(parent1, name1, path1, error1);
    FolderHandle sub2 = OpenFolderAt(parent2, name2, path2, error2);
    if (!sub1 || !sub2) {
        unreadable({{path1, path2}}, {{sub1 ? 0 : error1, sub2 ? 0 : error2}});
        return Entered::Failed;
    }
    if (sub1->id() == sub2->id())
        return Entered::Passed; // one folder reached by two names
    const bool again1 = chain1_.contains(sub1->id());
    const bool again2 = chain2_.contains(sub2->id());
    if (again1 || again2) {
        // A loop: entering would only repeat what is being compared.
        if (again1 && again2 && LinkTextAt(parent1, name1) == LinkTextAt(parent2, name2))
            return Entered::Passed;
        differ();
        return Entered::Failed;
    }
    chain1_.push(std::move(sub1), name1);
    chain2_.push(std::move(sub2), name2);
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
    const OpenFolder& folder1 = *chain1_.deepest();
    const OpenFolder& folder2 = *chain2_.deepest();
    Level level;
    int error1 = 0, error2 = 0;
    listFiltered(folder1, level.list1, error1);
    listFiltered(folder2, level.list2, error2);
    if (error1 || error2)
        return unreadable({{folder1.path(), folder2.path()}}, {{error1, error2}});
    if (level.list1.size() != level.list2.size())
        return differ();
    std::vector<const std::string*> names1, names2;
    names1.reserve(level.list1.size());
    names2.reserve(level.list2.size());
    for (const TreeEntry& e : level.list1)
        names1.push_back(&e.name);
    for (const TreeEntry& e : level.list2)
        names2.push_back(&e.name);
    level.partner = PairFolderNames(names1, names2);
    levels_.push_back(std::move(level));
    return true;
}

// A folder above the walk could not be opened again on its way back up: it has gone
// or been replaced since the walk went down, and the rest of it cannot be compared.
bool FolderTreeTest::lostPlace(int error1, int error2) {
    return unreadable({{chain1_.deepestPath(), chain2_.deepestPath()}}, {{error1, error2}});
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
        if (level.next == level.list1.size()) {
            ahead_.flush();
            levels_.pop_back();
            if (levels_.empty())
                return true;
            int error1 = 0, error2 = 0;
            if (!chain1_.pop(error1) || !chain2_.pop(error2))
                return lostPlace(error1, error2);
            continue;
        }
        const std::size_t i = level.next++;
        if (level.partner[i] < 0)
            return differ();
        const TreeEntry& a = level.list1[i];
        const TreeEntry& b = level.list2[std::size_t(level.partner[i])];
        if (a.folder != b.folder)
            return differ();
        // Sub-paths from the real names: on a case-sensitive file system the key may
        // name another entry, or none.
        if (a.folder) {
            const std::string name1 = a.name, name2 = b.name; // the stack may grow
            if (enter(name1, name2) == Entered::Failed)
                return false;
            continue;
        }
        while (ahead_.full()) {
            if (!takeOldest())
                return false;
        }
        ahead_.push(chain1_.deepest(), a.name, chain2_.deepest(), b.name, a.regular && b.regular);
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
