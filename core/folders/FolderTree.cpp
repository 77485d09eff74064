#include "core/folders/FolderTree.h"
#include "core/paths/SystemNames.h"

#include "core/folders/DirPairing.h"
#include "core/folders/FileIdentity.h"
#include "core/folders/FolderListing.h"
#include "core/folders/FolderPaths.h"

#include <sys/stat.h>
#include <vector>

namespace vel {
namespace {

struct FolderId {
    dev_t dev;
    ino_t ino;
    bool operator==(const FolderId& o) const { return dev == o.dev && ino == o.ino; }
};

// Index of id in the chain of folders being visited on one side, or -1.
int DepthOf(const std::vector<FolderId>& chain, const FolderId& id) {
    for (std::size_t i = 0; i < chain.size(); ++i) {
        if (chain[i] == id)
            return int(i);
    }
    return -1;
}

class TreeTest {
public:
    TreeTest(bool recurse, const FileJudgeOptions& judge, const ExtFilterList& filter)
        : recurse_(recurse), judge_(judge), filter_(filter) {}

    bool same(const std::string& path1, const std::string& path2);

private:
    bool sameEntries(const std::string& path1, const std::string& path2);
    void listFiltered(const std::string& path, std::vector<TreeEntry>& out) const;

    bool recurse_;
    FileJudgeOptions judge_;
    const ExtFilterList& filter_;
    std::vector<FolderId> chain1_, chain2_;
};

bool TreeTest::same(const std::string& path1, const std::string& path2) {
    if (path1 == path2)
        return true;
    struct stat s1, s2;
    bool have1 = ::stat(NameToSystem(path1).c_str(), &s1) == 0;
    bool have2 = ::stat(NameToSystem(path2).c_str(), &s2) == 0;
    FolderId id1{have1 ? s1.st_dev : 0, have1 ? s1.st_ino : 0};
    FolderId id2{have2 ? s2.st_dev : 0, have2 ? s2.st_ino : 0};
    if (have1 && have2 && id1 == id2)
        return true;
    int depth1 = have1 ? DepthOf(chain1_, id1) : -1;
    int depth2 = have2 ? DepthOf(chain2_, id2) : -1;
    if (depth1 >= 0 || depth2 >= 0)
        return depth1 == depth2; // a link loop: compared already, on the way down
    chain1_.push_back(id1);
    chain2_.push_back(id2);
    bool result = sameEntries(path1, path2);
    chain1_.pop_back();
    chain2_.pop_back();
    return result;
}

void TreeTest::listFiltered(const std::string& path, std::vector<TreeEntry>& out) const {
    ListTreeEntries(path, out); // an unlistable folder counts as empty
    if (filter_.empty())
        return;
    std::vector<TreeEntry> kept;
    kept.reserve(out.size());
    for (TreeEntry& e : out) {
        if (e.folder || PassesExtFilter(e.name, filter_, ExtFilterRule::Recursive))
            kept.push_back(std::move(e));
    }
    out.swap(kept);
}

bool TreeTest::sameEntries(const std::string& path1, const std::string& path2) {
    std::vector<TreeEntry> list1, list2;
    listFiltered(path1, list1);
    listFiltered(path2, list2);
    if (list1.size() != list2.size())
        return false;
    std::vector<const std::string*> names1, names2;
    names1.reserve(list1.size());
    names2.reserve(list2.size());
    for (const TreeEntry& e : list1)
        names1.push_back(&e.name);
    for (const TreeEntry& e : list2)
        names2.push_back(&e.name);
    std::vector<int> partner = PairFolderNames(names1, names2);
    for (std::size_t i = 0; i < list1.size(); ++i) {
        if (partner[i] < 0)
            return false;
        const TreeEntry& a = list1[i];
        const TreeEntry& b = list2[std::size_t(partner[i])];
        if (a.folder != b.folder)
            return false;
        // Sub-paths from the real names: on a case-sensitive file system the key may
        // name another entry, or none.
        std::string sub1 = JoinFolderPath(path1, a.name);
        std::string sub2 = JoinFolderPath(path2, b.name);
        if (a.folder) {
            if (recurse_ && !same(sub1, sub2))
                return false;
        } else if (!IsSameFilePair(sub1, sub2, a.size, b.size, judge_)) {
            return false;
        }
    }
    return true;
}

} // namespace

int IsSameUpdateTime(const std::string& path1, const std::string& path2) {
    struct stat s1, s2;
    if (::stat(NameToSystem(path1).c_str(), &s1) != 0 ||
        ::stat(NameToSystem(path2).c_str(), &s2) != 0)
        return 0;
    return s1.st_mtim.tv_sec == s2.st_mtim.tv_sec ? 1 : 0;
}

bool IsSameFilePair(const std::string& path1, const std::string& path2, std::uint64_t size1,
                    std::uint64_t size2, const FileJudgeOptions& options) {
    if (size1 != size2)
        return false;
    if (options.byTime && !IsSameUpdateTime(path1, path2))
        return false;
    if (options.byContents && !IsSameFileContents(path1, path2, options.blockBytes))
        return false;
    return true;
}

int IsSameFolderTree(const std::string& path1, const std::string& path2, int recurse,
                     int byContents, int byTime, int blockBytes, const ExtFilterList& filter) {
    FileJudgeOptions judge;
    judge.byContents = byContents != 0;
    judge.byTime = byTime != 0;
    judge.blockBytes = blockBytes;
    TreeTest test(recurse != 0, judge, filter);
    return test.same(path1, path2) ? 1 : 0;
}

} // namespace vel
