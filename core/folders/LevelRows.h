#pragma once
// One level of a folder comparison made into rows: both sides' listings, split into
// folders and the files that pass the filter, and the rows appended in the order the
// comparison defines (left entries in listing order with their partners, then the
// right-only ones in the order of the scan's map walk). The one-level scan and the
// walk down a tree share it.

#include "core/folders/ExtFilter.h"
#include "core/folders/FolderListing.h"

#include <cstdint>
#include <string>
#include <vector>

namespace vel {

// One side's listing. Entries move into rows one by one; those at the front that have
// moved are dropped at once, so that a large folder's listing shrinks while its rows
// grow (the left side goes in listing order).
class SideListing {
public:
    std::vector<std::uint32_t> folders, files; // listing indexes by kind, files filtered

    int list(const OpenFolder& folder, bool keepDotDot);
    void split(const ExtFilterList& filter, ExtFilterRule rule);
    ListedEntry& at(std::uint32_t i) { return entries_[i - base_]; }
    bool used(std::uint32_t i) const { return used_[i] != 0; }
    // Makes the record of entry i (which gives up its name) and drops what has moved.
    void take(std::uint32_t i, const ItemTexts& texts, std::int32_t status, CDirItem& item);
    std::vector<const std::string*> names(const std::vector<std::uint32_t>& indexes);

private:
    ListedEntries entries_;
    std::vector<char> used_;
    std::uint32_t base_ = 0;
};

// Listed as a regular file, not through a link: its pair can be opened at once.
bool ListedRegular(const ListedEntry& e);

// The rows of one kind (folders or files) of a level, appended to two row-aligned
// lists.
class LevelRows {
public:
    LevelRows(SideListing& left, SideListing& right, bool files, const ItemTexts& texts);

    // Left entries of this kind, and each one's partner among the right ones (-1: none).
    const std::vector<std::uint32_t>& leftKind() const { return leftKind_; }
    const std::vector<std::uint32_t>& rightKind() const { return rightKind_; }
    int partnerOf(std::size_t i) const { return partner_[i]; }
    // Room in the lists for every row of this kind.
    void reserve(std::vector<CDirItem>& left, std::vector<CDirItem>& right) const;
    // The row of left entry i (in leftKind order): with its partner, the same or
    // different, or as only in the first.
    void appendRow(std::size_t i, bool same, std::vector<CDirItem>& left,
                   std::vector<CDirItem>& right);
    // The right entries no left entry took, as only in the second.
    void appendOnlyInRight(std::vector<CDirItem>& left, std::vector<CDirItem>& right);

private:
    SideListing& left_;
    SideListing& right_;
    const ItemTexts& texts_;
    const std::vector<std::uint32_t>& leftKind_;
    const std::vector<std::uint32_t>& rightKind_;
    std::vector<int> partner_;
    std::vector<int> walk_; // the right entries in map walk order, taken before any moves
};

} // namespace vel
