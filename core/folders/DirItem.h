#pragma once
// One side of one row of a folder comparison.

#include "core/Side.h"

#include <cstdint>
#include <string>

namespace vel {

// Attribute bits of an entry, in the values the folder views and reports show.
enum DirAttribute : std::uint32_t {
    kAttrReadOnly = 0x01,
    kAttrHidden = 0x02,
    kAttrFolder = 0x10,
    kAttrArchive = 0x20,
    kAttrSymlink = 0x400,
};

// Row statuses. A side whose status is negative is a placeholder: a copy of the other
// side's record marking the entry absent here (-1 only in the right list, -2 only in
// the left list).
enum DirStatus : std::int32_t {
    kDirSame = 0,
    kDirDiff1 = 1,        // left side of a different row, or present only on the left
    kDirDiff2 = 2,        // right side of a different row, or present only on the right
    kDirOnlyInFirst = -1, // right placeholder
    kDirOnlyInSecond = -2 // left placeholder
};

struct CDirItem {
    std::uint32_t Attributes = 0;
    std::string Name;
    std::string TypeName;
    std::uint32_t SizeHigh = 0;
    std::uint32_t SizeLow = 0;
    std::string CreateTime;
    std::string UpdateTime;
    std::string AccessTime;
    std::int32_t IsFile = 1;
    std::int32_t Status = kDirSame;

    std::uint64_t size() const { return (std::uint64_t(SizeHigh) << 32) | SizeLow; }
    void setSize(std::uint64_t bytes) {
        SizeHigh = std::uint32_t(bytes >> 32);
        SizeLow = std::uint32_t(bytes);
    }
    bool isDotDot() const { return Name == ".."; }
};

// True when a record with this status is the placeholder of the given side.
inline bool IsPlaceholder(std::int32_t status, Side side) {
    return status == (side == Side::Left ? kDirOnlyInSecond : kDirOnlyInFirst);
}

} // namespace vel
