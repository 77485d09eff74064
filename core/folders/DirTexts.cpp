#include "core/folders/DirTexts.h"

#include "core/folders/DirSort.h"
#include "core/text/CodePage.h"
#include "core/text/HexDigits.h"

#include <algorithm>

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

std::string DirCellText(const CDirItem& item, int column, Side side) {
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
        std::string out;
        AppendHex(item.Attributes, 4, out);
        return out;
    }
    default:
        return std::string();
    }
}

std::string DirCellText(const std::vector<CDirItem>& list, int index, int column, Side side) {
    if (index < 0 || std::size_t(index) >= list.size())
        return std::string();
    return DirCellText(list[std::size_t(index)], column, side);
}

namespace {
// The largest byte count <= n that ends on a character boundary of text.
std::size_t BoundaryAtOrBefore(const std::string& text, std::size_t n) {
    const CodePage& cp = InternalCodePage();
    while (n > 0 && !cp.isCharBoundary(text, n))
        --n;
    return n;
}
} // namespace

std::string ShortenWithDots(const std::string& text, int width, int margin,
                            const TextMeasure& measure) {
    const std::string considered =
        text.substr(0, BoundaryAtOrBefore(text, std::min<std::size_t>(text.size(), 255)));
    if (measure(considered) + margin <= width)
        return considered;
    // The widths of the prefixes grow with their length: the longest one that fits is
    // found by halving, on character boundaries only.
    const CodePage& cp = InternalCodePage();
    std::vector<std::size_t> ends{0};
    for (std::size_t i = 0; i < considered.size();) {
        i += std::size_t(
            cp.charLength(considered.data() + i, considered.data() + considered.size()));
        ends.push_back(i);
    }
    std::size_t lo = 0, hi = ends.size() - 1; // ends[lo] fits (or is empty); ends[hi] does not
    while (hi - lo > 1) {
        std::size_t mid = (lo + hi) / 2;
        if (measure(considered.substr(0, ends[mid]) + "...") + margin <= width)
            lo = mid;
        else
            hi = mid;
    }
    return considered.substr(0, ends[lo]) + "...";
}

} // namespace vel
