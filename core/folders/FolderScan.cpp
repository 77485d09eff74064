#include "core/folders/FolderScan.h"

#include "core/folders/DirComparison.h"
#include "core/folders/DirTreeScan.h"
#include "core/folders/FolderPaths.h"
#include "core/folders/LevelRows.h"

#include <algorithm>

namespace vel {
namespace {

// The scan over the two top folders, which are open (or null when they could not be
// listed, which leaves that side empty).
class Scan {
public:
    Scan(CDirComparison& doc, const FolderScanOptions& options, FolderScanSteps& steps)
        : doc_(doc), options_(options), steps_(steps), texts_(CurrentItemTexts()),
          readers_(options.judge, steps.abortFlag()),
          tree_(readers_, true, doc.filterList, doc.problems), below_(doc, readers_, texts_) {}

    bool run();

private:
    // One pass over the entries of one kind; false when the steps stop it.
    bool pass(bool files);
    void listSide(Side side);
    bool isSameFolderPair(const std::string& name1, const std::string& name2);
    bool isSameFile(ReadAhead& ahead);
    bool listTrees();

    CDirComparison& doc_;
    const FolderScanOptions& options_;
    FolderScanSteps& steps_;
    const ItemTexts texts_;
    ContentReaders readers_;
    FolderTreeTest tree_;
    DirTreeScan below_;
    FolderHandle top1_, top2_;
    SideListing left_, right_;
};

// Opens and lists one side; what fails is a problem of that side, which stays empty.
void Scan::listSide(Side side) {
    const std::string& path = doc_.paths[side];
    FolderHandle& top = side == Side::Left ? top1_ : top2_;
    SideListing& listing = side == Side::Left ? left_ : right_;
    int error = 0;
    top = OpenFolderPath(path, error);
    if (top)
        error = listing.list(*top, true);
    if (error != 0) {
        top = nullptr;
        listing = SideListing();
        doc_.problems.push_back({side, path, error});
    }
    listing.split(doc_.filterList, ExtFilterRule::OneLevel);
}

bool Scan::run() {
    listSide(Side::Left);
    listSide(Side::Right);
    if (!pass(false))
        return false;
    steps_.foldersDone();
    if (!pass(true))
        return false;
    doc_.topRows = int(doc_.items[Side::Left].size());
    LinkTopRows(doc_);
    return !options_.wholeTree || listTrees();
}

bool Scan::isSameFolderPair(const std::string& name1, const std::string& name2) {
    if (name1 == ".." && name2 == "..")
        return ParentFolderOf(doc_.paths[Side::Left]) == ParentFolderOf(doc_.paths[Side::Right]);
    // A whole tree is judged from its rows once they are all listed.
    if (!options_.checkNestDir || options_.wholeTree)
        return true;
    return tree_.SameSubFolders(top1_, name1, top2_, name2);
}

// Lists every level below the top folder pairs, each pair's tree reported as one step.
bool Scan::listTrees() {
    std::vector<int> pairs;
    for (int row = 0; row < doc_.topRows; ++row)
        if (doc_.links[std::size_t(row)].level == DirLevel::NotListed)
            pairs.push_back(row);
    for (std::size_t i = 0; i < pairs.size(); ++i) {
        if (!below_.listBelow(pairs[i], top1_, top2_, true))
            return false;
        if (steps_.afterLeftEntry(int(i + 1), int(pairs.size())))
            return false;
    }
    return below_.finish();
}

// The verdict of the oldest pair handed to the readers.
bool Scan::isSameFile(ReadAhead& ahead) {
    PerSide<std::string> paths;
    PairOutcome outcome = ahead.takeOldest(&paths);
    if (outcome.verdict == PairVerdict::Unreadable)
        AddSideProblems(doc_.problems, paths, outcome.errors);
    return outcome.verdict == PairVerdict::Same;
}

bool Scan::pass(bool files) {
    LevelRows rows(left_, right_, files, texts_);
    const std::vector<std::uint32_t>& leftKind = rows.leftKind();
    const std::vector<std::uint32_t>& rightKind = rows.rightKind();
    // Room for every row, so that the lists never grow by copying.
    rows.reserve(doc_.items[Side::Left], doc_.items[Side::Right]);

    // Files: the readers judge the pairs ahead, in listing order; the rows take the
    // verdicts in the same order.
    ReadAhead ahead(readers_);
    std::size_t next = 0;
    const int rightCount = int(rightKind.size());
    for (std::size_t i = 0; i < leftKind.size(); ++i) {
        const bool refill = files && (next <= i || ahead.roomForBatch());
        for (; refill && next < leftKind.size() && (next <= i || !ahead.full()); ++next) {
            if (rows.partnerOf(next) < 0)
                continue;
            const ListedEntry& l = left_.at(leftKind[next]);
            const ListedEntry& r = right_.at(rightKind[std::size_t(rows.partnerOf(next))]);
            ahead.push(top1_, l.name, top2_, r.name, ListedRegular(l) && ListedRegular(r));
        }
        if (refill)
            ahead.flush();
        const int r = rows.partnerOf(i);
        bool same = false;
        if (r >= 0)
            same = files ? isSameFile(ahead)
                         : isSameFolderPair(left_.at(leftKind[i]).name,
                                            right_.at(rightKind[std::size_t(r)]).name);
        rows.appendRow(i, same, doc_.items[Side::Left], doc_.items[Side::Right]);
        if (steps_.afterLeftEntry(int(i + 1), rightCount))
            return false;
    }
    rows.appendOnlyInRight(doc_.items[Side::Left], doc_.items[Side::Right]);
    return true;
}

} // namespace

bool ScanFolders(CDirComparison& doc, const FolderScanOptions& options, FolderScanSteps& steps) {
    Scan scan(doc, options, steps);
    return scan.run();
}

} // namespace vel
