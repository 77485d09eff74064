#pragma once
// Listing the levels below the folder rows of a comparison: each level is made into
// rows as the top level is (files filtered by the rule for sub-folders, no ".."), its
// file pairs judged by the readers ahead of the walk, and, when the whole tree is
// asked for, every level below it in turn. The walk keeps its levels on a stack of
// its own and its folders in two descriptor chains, so any depth can be listed.

#include "core/folders/ContentReaders.h"
#include "core/folders/FolderChain.h"
#include "core/folders/FolderListing.h"

#include <deque>
#include <vector>

namespace vel {

class CDirComparison;

class DirTreeScan {
public:
    DirTreeScan(CDirComparison& doc, ContentReaders& readers, const ItemTexts& texts);

    // Lists folder row `row`, whose two folders are in the folders open as above1 and
    // above2, and with `whole` every level below it. What cannot be read is a problem
    // and an unreadable level. False when the comparison was aborted.
    bool listBelow(int row, FolderHandle above1, FolderHandle above2, bool whole);
    // Takes the verdicts still out and decides the folder rows. False when aborted.
    bool finish();
    // Folders above the ones listBelow starts from (a level listed later, below the
    // compared folders): a link back to one of them is a loop too.
    void setFoldersAbove(std::vector<FileId> left, std::vector<FileId> right) {
        above_[Side::Left] = std::move(left);
        above_[Side::Right] = std::move(right);
    }

private:
    struct Frame {
        int row;
        std::uint32_t next; // the next row of its level to look at
    };
    bool listLevel(int row);
    void enterChild(int child, std::vector<Frame>& frames);
    void pushFilePair(const std::string& name1, const std::string& name2, bool regular, int row);
    bool takeOldest();
    bool takeReady();
    bool aborted() { return ahead_.readers().aborted(); }

    CDirComparison& doc_;
    const ItemTexts& texts_;
    ReadAhead ahead_;
    std::deque<int> taskRows_; // the row of each pair handed to the readers, oldest first
    PerSide<FolderChain> chains_;
    PerSide<std::vector<FileId>> above_;
};

// Lists folder row `row` of a finished comparison, and with `whole` every level below
// it not yet read, with the comparison's own options, then decides the folder rows
// again. The problems met are added to the comparison's. False when aborted (the rows
// listed so far may then hold verdicts not yet taken).
bool ListFolderRow(CDirComparison& doc, int row, bool whole, const std::atomic<bool>* abort);

} // namespace vel
