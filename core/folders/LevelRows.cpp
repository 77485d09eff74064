#include "core/folders/LevelRows.h"

#include "core/folders/DirPairing.h"

namespace vel {

int SideListing::list(const OpenFolder& folder, bool keepDotDot) {
    int error = ListFolderEntriesAt(folder, keepDotDot, entries_);
    used_.assign(entries_.size(), 0);
    return error;
}

void SideListing::split(const ExtFilterList& filter, ExtFilterRule rule) {
    for (std::uint32_t i = 0; i < entries_.size(); ++i) {
        if (entries_[i].folder())
            folders.push_back(i);
        else if (PassesExtFilter(entries_[i].name, filter, rule))
            files.push_back(i);
        else
            used_[i] = 1; // never a row
    }
}

void SideListing::take(std::uint32_t i, const ItemTexts& texts, std::int32_t status,
                       CDirItem& item) {
    FillDirItem(at(i), texts, item);
    item.Status = status;
    used_[i] = 1;
    while (!entries_.empty() && used_[base_]) {
        entries_.pop_front();
        ++base_;
    }
}

std::vector<const std::string*> SideListing::names(const std::vector<std::uint32_t>& indexes) {
    std::vector<const std::string*> out;
    out.reserve(indexes.size());
    for (std::uint32_t i : indexes)
        out.push_back(&at(i).name);
    return out;
}

bool ListedRegular(const ListedEntry& e) {
    return (e.attributes & (kAttrArchive | kAttrSymlink)) == kAttrArchive;
}

LevelRows::LevelRows(SideListing& left, SideListing& right, bool files, const ItemTexts& texts)
    : left_(left), right_(right), texts_(texts), leftKind_(files ? left.files : left.folders),
      rightKind_(files ? right.files : right.folders),
      partner_(PairFolderNames(left.names(leftKind_), right.names(rightKind_))),
      walk_(FolderMapWalkOrder(right.names(rightKind_))) {}

void LevelRows::reserve(std::vector<CDirItem>& left, std::vector<CDirItem>& right) const {
    std::size_t paired = 0;
    for (int p : partner_)
        paired += p >= 0;
    const std::size_t rows = left.size() + leftKind_.size() + rightKind_.size() - paired;
    left.reserve(rows);
    right.reserve(rows);
}

void LevelRows::appendRow(std::size_t i, bool same, std::vector<CDirItem>& left,
                          std::vector<CDirItem>& right) {
    const std::uint32_t l = leftKind_[i];
    left.emplace_back();
    if (partner_[i] >= 0) {
        left_.take(l, texts_, same ? kDirSame : kDirDiff1, left.back());
        right.emplace_back();
        right_.take(rightKind_[std::size_t(partner_[i])], texts_, same ? kDirSame : kDirDiff2,
                    right.back());
    } else {
        left_.take(l, texts_, kDirDiff1, left.back());
        right.push_back(left.back()); // the only-in-first placeholder
        right.back().Status = kDirOnlyInFirst;
    }
}

void LevelRows::appendOnlyInRight(std::vector<CDirItem>& left, std::vector<CDirItem>& right) {
    for (int k : walk_) {
        const std::uint32_t r = rightKind_[std::size_t(k)];
        if (right_.used(r))
            continue;
        right.emplace_back();
        right_.take(r, texts_, kDirDiff2, right.back());
        left.push_back(right.back()); // the only-in-second placeholder
        left.back().Status = kDirOnlyInSecond;
    }
}

} // namespace vel
