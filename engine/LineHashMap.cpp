#include "engine/LineHashMap.h"

#include "engine/LineEquality.h"

#include <algorithm>

namespace vel {

void LineHashMap::build(LineList& list, int first, int last, const CompareOptions& o) {
    clear();
    if (first == kNoLine || last < first)
        return;
    // Hash in the high half, line in the low half: one sort groups by hash and keeps
    // each group in file order.
    std::vector<std::uint64_t> keys;
    keys.reserve(static_cast<std::size_t>(last - first + 1));
    for (int i = first; i <= last; ++i) {
        LineRecord& r = list[i];
        if (r.partner != kNoLine)
            continue;
        std::uint32_t h = static_cast<std::uint32_t>(LineHash(r, o));
        keys.push_back(static_cast<std::uint64_t>(h) << 32 | static_cast<std::uint32_t>(i));
    }
    std::sort(keys.begin(), keys.end());
    lines_.resize(keys.size());
    for (std::size_t k = 0; k < keys.size(); ++k) {
        std::uint32_t h = static_cast<std::uint32_t>(keys[k] >> 32);
        if (hashes_.empty() || hashes_.back() != h) {
            hashes_.push_back(h);
            starts_.push_back(static_cast<std::int32_t>(k));
        }
        lines_[k] = static_cast<std::int32_t>(keys[k] & 0xFFFFFFFFu);
    }
    starts_.push_back(static_cast<std::int32_t>(keys.size()));
    cursors_.assign(hashes_.size(), 0);
}

void LineHashMap::clear() {
    hashes_.clear();
    starts_.clear();
    lines_.clear();
    cursors_.clear();
}

int LineHashMap::find(std::int32_t hash) const {
    std::uint32_t h = static_cast<std::uint32_t>(hash);
    auto it = std::lower_bound(hashes_.begin(), hashes_.end(), h);
    if (it == hashes_.end() || *it != h)
        return -1;
    return static_cast<int>(it - hashes_.begin());
}

} // namespace vel
