#include "core/folders/FolderScan.h"

#include "core/folders/DirComparison.h"
#include "core/folders/DirPairing.h"
#include "core/folders/FolderListing.h"
#include "core/folders/FolderPaths.h"

#include <algorithm>

namespace vel {
namespace {

// One side's listing. Entries move into rows one by one; those at the front that have
// moved are dropped at once, so that a large folder's listing shrinks while its rows
// grow (the left side goes in listing order).
class SideListing {
public:
    std::vector<std::uint32_t> folders, files; // listing indexes by kind, files filtered

    int list(const FolderHandle& folder) {
        int error = ListFolderEntriesAt(*folder, true, entries_);
        used_.assign(entries_.size(), 0);
        return error;
    }
    void split(const ExtFilterList& filter) {
        for (std::uint32_t i = 0; i < entries_.size(); ++i) {
            if (entries_[i].folder())
                folders.push_back(i);
            else if (PassesExtFilter(entries_[i].name, filter, ExtFilterRule::OneLevel))
                files.push_back(i);
            else
                used_[i] = 1; // never a row
        }
    }
    ListedEntry& at(std::uint32_t i) { return entries_[i - base_]; }
    bool used(std::uint32_t i) const { return used_[i] != 0; }
    // Makes the record of entry i (which gives up its name) and drops what has moved.
    void take(std::uint32_t i, const ItemTexts& texts, std::int32_t status, CDirItem& item) {
        FillDirItem(at(i), texts, item);
        item.Status = status;
        used_[i] = 1;
        while (!entries_.empty() && used_[base_]) {
            entries_.pop_front();
            ++base_;
        }
    }
    std::vector<const std::string*> names(const std::vector<std::uint32_t>& indexes) {
        std::vector<const std::string*> out;
        out.reserve(indexes.size());
        for (std::uint32_t i : indexes)
            out.push_back(&at(i).name);
        return out;
    }

private:
    ListedEntries entries_;
    std::vector<char> used_;
    std::uint32_t base_ = 0;
};

bool ListedRegular(const ListedEntry& e) {
    return (e.attributes & (kAttrArchive | kAttrSymlink)) == kAttrArchive;
}

// The scan over the two top folders, which are open (or null when they could not be
// listed, which leaves that side empty).
class Scan {
public:
    Scan(CDirComparison& doc, const FolderScanOptions& options, FolderScanSteps& steps)
        : doc_(doc), options_(options), steps_(steps), texts_(CurrentItemTexts()),
          readers_(options.judge, steps.abortFlag()),
          tree_(readers_, true, doc.filterList, doc.problems) {}

    bool run();

private:
    // One pass over the entries of one kind; false when the steps stop it.
    bool pass(bool files);
    void listSide(int side);
    bool isSameFolderPair(std::uint32_t l, std::uint32_t r);
    bool isSameFile(ReadAhead& ahead);
    void appendRow(std::uint32_t l, int r, bool same);
    void appendOnlyInRight(const std::vector<std::uint32_t>& rightKind,
                           const std::vector<int>& walk);

    CDirComparison& doc_;
    const FolderScanOptions& options_;
    FolderScanSteps& steps_;
    const ItemTexts texts_;
    ContentReaders readers_;
    FolderTreeTest tree_;
    FolderHandle top1_, top2_;
    SideListing left_, right_;
};

// Opens and lists one side; what fails is a problem of that side, which stays empty.
void Scan::listSide(int side) {
    const std::string& path = side == 1 ? doc_.path1 : doc_.path2;
    FolderHandle& top = side == 1 ? top1_ : top2_;
    SideListing& listing = side == 1 ? left_ : right_;
    int error = 0;
    top = OpenFolderPath(path, error);
    if (top)
        error = listing.list(top);
    if (error != 0) {
        top = nullptr;
        listing = SideListing();
        doc_.problems.push_back({side, path, error});
    }
    listing.split(doc_.filterList);
}

bool Scan::run() {
    listSide(1);
    listSide(2);
    if (!pass(false))
        return false;
    steps_.foldersDone();
    return pass(true);
}

bool Scan::isSameFolderPair(std::uint32_t l, std::uint32_t r) {
    const std::string& name1 = left_.at(l).name;
    const std::string& name2 = right_.at(r).name;
    if (name1 == ".." && name2 == "..")
        return ParentFolderOf(doc_.path1) == ParentFolderOf(doc_.path2);
    if (!options_.checkNestDir)
        return true;
    return tree_.SameSubFolders(top1_, name1, top2_, name2);
}

// The verdict of the oldest pair handed to the readers.
bool Scan::isSameFile(ReadAhead& ahead) {
    std::string path1, path2;
    PairOutcome outcome = ahead.takeOldest(&path1, &path2);
    if (outcome.verdict == PairVerdict::Unreadable) {
        if (outcome.error1)
            doc_.problems.push_back({1, path1, outcome.error1});
        if (outcome.error2)
            doc_.problems.push_back({2, path2, outcome.error2});
    }
    return outcome.verdict == PairVerdict::Same;
}

// Appends the row of left entry l: with its partner r, or (r < 0) as only in the first.
void Scan::appendRow(std::uint32_t l, int r, bool same) {
    doc_.left.emplace_back();
    if (r >= 0) {
        left_.take(l, texts_, same ? kDirSame : kDirDiff1, doc_.left.back());
        doc_.right.emplace_back();
        right_.take(std::uint32_t(r), texts_, same ? kDirSame : kDirDiff2, doc_.right.back());
    } else {
        left_.take(l, texts_, kDirDiff1, doc_.left.back());
        doc_.right.push_back(doc_.left.back()); // the only-in-first placeholder
        doc_.right.back().Status = kDirOnlyInFirst;
    }
}

void Scan::appendOnlyInRight(const std::vector<std::uint32_t>& rightKind,
                             const std::vector<int>& walk) {
    for (int k : walk) {
        const std::uint32_t r = rightKind[std::size_t(k)];
        if (right_.used(r))
            continue;
        doc_.right.emplace_back();
        right_.take(r, texts_, kDirDiff2, doc_.right.back());
        doc_.left.push_back(doc_.right.back()); // the only-in-second placeholder
        doc_.left.back().Status = kDirOnlyInSecond;
    }
}

bool Scan::pass(bool files) {
    const std::vector<std::uint32_t>& leftKind = files ? left_.files : left_.folders;
    const std::vector<std::uint32_t>& rightKind = files ? right_.files : right_.folders;
    std::vector<int> partner = PairFolderNames(left_.names(leftKind), right_.names(rightKind));
    const std::vector<int> walk = FolderMapWalkOrder(right_.names(rightKind));
    // Room for every row, so that the lists never grow by copying.
    std::size_t paired = 0;
    for (int p : partner)
        paired += p >= 0;
    const std::size_t rows = doc_.left.size() + leftKind.size() + rightKind.size() - paired;
    doc_.left.reserve(rows);
    doc_.right.reserve(rows);

    // Files: the readers judge the pairs ahead, in listing order; the rows take the
    // verdicts in the same order.
    ReadAhead ahead(readers_);
    std::size_t next = 0;
    const int rightCount = int(rightKind.size());
    for (std::size_t i = 0; i < leftKind.size(); ++i) {
        const bool refill = files && (next <= i || ahead.roomForBatch());
        for (; refill && next < leftKind.size() && (next <= i || !ahead.full()); ++next) {
            if (partner[next] < 0)
                continue;
            const ListedEntry& l = left_.at(leftKind[next]);
            const ListedEntry& r = right_.at(rightKind[std::size_t(partner[next])]);
            ahead.push(top1_, l.name, top2_, r.name, ListedRegular(l) && ListedRegular(r));
        }
        if (refill)
            ahead.flush();
        const int r = partner[i] >= 0 ? int(rightKind[std::size_t(partner[i])]) : -1;
        bool same = false;
        if (r >= 0)
            same = files ? isSameFile(ahead) : isSameFolderPair(leftKind[i], std::uint32_t(r));
        appendRow(leftKind[i], r, same);
        if (steps_.afterLeftEntry(int(i + 1), rightCount))
            return false;
    }
    appendOnlyInRight(rightKind, walk);
    return true;
}

} // namespace

bool ScanFolders(CDirComparison& doc, const FolderScanOptions& options, FolderScanSteps& steps) {
    Scan scan(doc, options, steps);
    return scan.run();
}

} // namespace vel
