#pragma once
// Judging folder entries: a file pair by size, last-write time and contents, and a
// folder pair by the recursive identity test of its two trees. Paths are in the
// internal code page.

#include "core/folders/ContentReaders.h"
#include "core/folders/DirProblem.h"
#include "core/folders/ExtFilter.h"
#include "core/folders/FolderChain.h"
#include "core/folders/FolderListing.h"
#include "core/folders/PairJudge.h"

#include <cstdint>
#include <string>
#include <vector>

namespace vel {

// The recursive identity test of the folder pairs of one comparison: the same filtered
// entries (paired by key) at every level, folders against folders, files judged by
// the readers. The trees are walked by descriptor, so depth and path length do not
// matter. The walk runs ahead of the verdicts, handing file pairs to the readers in
// listing order, and takes the verdicts in that order: the first difference ends the
// test, exactly where a walk that read each pair in turn would have stopped.
//
// What cannot be read (a folder, a file, a FIFO, a link that leads nowhere) is a
// difference, and is added to the problem list when it is the difference that ends
// the test. A folder reached again through a link while it is being walked (a link
// loop such as `dot -> .`) is not entered: the two links compare by their text.
//
// The walk keeps its levels on a stack of its own and its folders in two chains that
// hold a bounded number of descriptors, so neither the depth of a tree nor the limits
// on the stack and on open files bound what it can compare; only memory does.
class FolderTreeTest {
public:
    FolderTreeTest(ContentReaders& readers, bool recurse, const ExtFilterList& filter,
                   DirProblemList& problems);

    // Sub-folder name1 of top1 against name2 of top2; the two top folders count as
    // being walked.
    bool SameSubFolders(const FolderHandle& top1, const std::string& name1,
                        const FolderHandle& top2, const std::string& name2);
    // Two open folders.
    bool SameFolders(const FolderHandle& folder1, const FolderHandle& folder2);

private:
    // The entries of one level of both trees, paired, and the next one to look at.
    struct Level {
        PerSide<std::vector<TreeEntry>> lists;
        std::vector<int> partner;
        std::size_t next = 0;
    };
    enum class Entered { Below, Passed, Failed };

    Entered enter(const PerSide<std::string>& names);
    bool openLevel();
    bool walk();
    bool lostPlace(const PerSide<int>& errors);
    bool finish(bool walked);
    bool takeOldest();
    bool differ();
    bool unreadable(const PerSide<std::string>& paths, const PerSide<int>& errors);
    void listFiltered(const OpenFolder& folder, std::vector<TreeEntry>& out, int& error) const;

    ReadAhead ahead_;
    bool recurse_;
    const ExtFilterList& filter_;
    DirProblemList& problems_;
    PerSide<FolderChain> chains_;
    std::vector<Level> levels_;
};

// 1 when the two folder trees are identical (a comparison of its own, with its own
// readers). The walk never enters a folder that it is already inside on that side.
int IsSameFolderTree(const std::string& path1, const std::string& path2, int recurse,
                     int byContents, int byTime, int blockBytes, const ExtFilterList& filter,
                     DirProblemList* problems = nullptr);

} // namespace vel
