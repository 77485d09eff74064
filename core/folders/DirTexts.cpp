#include "core/folders/DirTexts.h"

#include "core/folders/DirSort.h"

#include <cstdio>

namespace vel {

std::string GroupDigits(const std::string& digits, int groupSize) {
    if (groupSize < 1 || digits.size() <= std::size_t(groupSize))
        return digits;
    std::string out;
    out.reserve(digits.size() + digits.size() / std::size_t(groupSize));
    std::size_t lead = digits.size() % std::size_t(groupSize);
    for (std::size_t i = 0; i < digits.size(); ++i) {
        if (i != 0 && (i + std::size_t(groupSize) - lead) % std::size_t(groupSize) == 0)
            out += ',';
        out += digits[i];
    }
    return out;
}

std::string DirSizeKbText(std::uint64_t bytes) {
    // Rounded up without bytes + 1023, which would wrap for the largest sizes.
    std::uint64_t kb = bytes / 1024 + (bytes % 1024 != 0 ? 1 : 0);
    return GroupDigits(std::to_string(kb), 3) + " KB";
}

std::string DirCellText(const CDirItem& item, int column, int side) {
    if (IsPlaceholder(item.Status, side))
        return std::string();
    switch (column) {
    case kColName:
        return item.Name;
    case kColSize:
        return item.IsFile ? DirSizeKbText(item.size()) : std::string("---");
    case kColType:
        return item.TypeName;
    case kColCreateTime:
        return item.CreateTime;
    case kColUpdateTime:
        return item.UpdateTime;
    case kColAccessTime:
        return item.AccessTime;
    case kColAttributes: {
        char buf[16];
        std::snprintf(buf, sizeof buf, "%04X", unsigned(item.Attributes));
        return buf;
    }
    default:
        return std::string();
    }
}

std::string DirCellText(const std::vector<CDirItem>& list, int index, int column, int side) {
    if (index < 0 || std::size_t(index) >= list.size())
        return std::string();
    return DirCellText(list[std::size_t(index)], column, side);
}

} // namespace vel
