#include "core/folders/FolderTree.h"

#include "core/folders/DirPairing.h"
#include "core/folders/FolderListing.h"
#include "core/folders/FolderPaths.h"

#include <algorithm>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace vel {
namespace {

bool OnChain(const std::vector<FileId>& chain, const FileId& id) {
    return std::find(chain.begin(), chain.end(), id) != chain.end();
}

// The text of a symbolic link; "" for anything else.
std::string LinkText(const OpenFolder& parent, const std::string& name) {
    std::string text(256, '\0');
    for (;;) {
        ssize_t n = ::readlinkat(parent.fd(), name.c_str(), &text[0], text.size());
        if (n < 0)
            return std::string();
        if (std::size_t(n) < text.size()) {
            text.resize(std::size_t(n));
            return text;
        }
        text.resize(text.size() * 2);
    }
}

class ChainEntry {
public:
    ChainEntry(std::vector<FileId>& chain, FileId id) : chain_(chain) { chain_.push_back(id); }
    ~ChainEntry() { chain_.pop_back(); }
    ChainEntry(const ChainEntry&) = delete;
    ChainEntry& operator=(const ChainEntry&) = delete;

private:
    std::vector<FileId>& chain_;
};

} // namespace

FolderTreeTest::FolderTreeTest(ContentReaders& readers, bool recurse, const ExtFilterList& filter,
                               DirProblemList& problems)
    : ahead_(readers), recurse_(recurse), filter_(filter), problems_(problems) {}

bool FolderTreeTest::SameSubFolders(const FolderHandle& top1, const std::string& name1,
                                    const FolderHandle& top2, const std::string& name2) {
    ChainEntry in1(chain1_, top1->id());
    ChainEntry in2(chain2_, top2->id());
    return finish(enter(top1, name1, top2, name2));
}

bool FolderTreeTest::SameFolders(const FolderHandle& folder1, const FolderHandle& folder2) {
    if (folder1->id() == folder2->id())
        return true;
    ChainEntry in1(chain1_, folder1->id());
    ChainEntry in2(chain2_, folder2->id());
    return finish(walk(folder1, folder2));
}

// The verdicts of what is still ahead decide a walk that found no difference itself.
bool FolderTreeTest::finish(bool walked) {
    while (walked && !ahead_.empty())
        walked = takeOldest();
    ahead_.clear();
    return walked;
}

bool FolderTreeTest::takeOldest() {
    std::string path1, path2;
    PairOutcome outcome = ahead_.takeOldest(&path1, &path2);
    switch (outcome.verdict) {
    case PairVerdict::Same:
        return true;
    case PairVerdict::Unreadable:
        if (outcome.error1)
            problems_.push_back({1, path1, outcome.error1});
        if (outcome.error2)
            problems_.push_back({2, path2, outcome.error2});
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

bool FolderTreeTest::unreadable(const std::string& path1, int error1, const std::string& path2,
                                int error2) {
    while (!ahead_.empty()) {
        if (!takeOldest())
            return false;
    }
    if (ahead_.readers().aborted())
        return false;
    if (error1)
        problems_.push_back({1, path1, error1});
    if (error2)
        problems_.push_back({2, path2, error2});
    return false;
}

bool FolderTreeTest::enter(const FolderHandle& parent1, const std::string& name1,
                           const FolderHandle& parent2, const std::string& name2) {
    if (!recurse_)
        return true;
    std::string path1 = JoinFolderPath(parent1->path(), name1);
    std::string path2 = JoinFolderPath(parent2->path(), name2);
    int error1 = 0, error2 = 0;
    FolderHandle sub1 = OpenFolderAt(*parent1, name1, path1, error1);
    FolderHandle sub2 = OpenFolderAt(*parent2, name2, path2, error2);
    if (!sub1 || !sub2)
        return unreadable(path1, sub1 ? 0 : error1, path2, sub2 ? 0 : error2);
    if (sub1->id() == sub2->id())
        return true; // one folder reached by two names
    const bool again1 = OnChain(chain1_, sub1->id());
    const bool again2 = OnChain(chain2_, sub2->id());
    if (again1 || again2) {
        // A loop: entering would only repeat what is being compared.
        if (again1 && again2 && LinkText(*parent1, name1) == LinkText(*parent2, name2))
            return true;
        return differ();
    }
    ChainEntry in1(chain1_, sub1->id());
    ChainEntry in2(chain2_, sub2->id());
    return walk(sub1, sub2);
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

bool FolderTreeTest::walk(const FolderHandle& folder1, const FolderHandle& folder2) {
    if (ahead_.readers().aborted())
        return false;
    std::vector<TreeEntry> list1, list2;
    int error1 = 0, error2 = 0;
    listFiltered(*folder1, list1, error1);
    listFiltered(*folder2, list2, error2);
    if (error1 || error2)
        return unreadable(folder1->path(), error1, folder2->path(), error2);
    if (list1.size() != list2.size())
        return differ();
    std::vector<const std::string*> names1, names2;
    names1.reserve(list1.size());
    names2.reserve(list2.size());
    for (const TreeEntry& e : list1)
        names1.push_back(&e.name);
    for (const TreeEntry& e : list2)
        names2.push_back(&e.name);
    std::vector<int> partner = PairFolderNames(names1, names2);
    for (std::size_t i = 0; i < list1.size(); ++i) {
        // Verdicts already in are taken at once, so that a difference stops the walk
        // as soon as a reader has found it.
        while (ahead_.oldestReady()) {
            if (!takeOldest())
                return false;
        }
        if (partner[i] < 0)
            return differ();
        const TreeEntry& a = list1[i];
        const TreeEntry& b = list2[std::size_t(partner[i])];
        if (a.folder != b.folder)
            return differ();
        // Sub-paths from the real names: on a case-sensitive file system the key may
        // name another entry, or none.
        if (a.folder) {
            if (!enter(folder1, a.name, folder2, b.name))
                return false;
            continue;
        }
        while (ahead_.full()) {
            if (!takeOldest())
                return false;
        }
        ahead_.push(folder1, a.name, folder2, b.name, a.regular && b.regular);
    }
    ahead_.flush();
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
            found.push_back({1, path1, error1});
        if (!folder2)
            found.push_back({2, path2, error2});
    }
    if (problems)
        problems->insert(problems->end(), found.begin(), found.end());
    return same ? 1 : 0;
}

} // namespace vel
