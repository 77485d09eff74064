#include "core/engine/ByteHashMap.h"

#include <algorithm>
#include <numeric>

namespace vel {

// Sorts the keys (in file order) by (hash, position) and counts the directory. Most
// hashes are read in file order, where they are cheap: one pass counts the directory
// and both 16-bit halves, and the stable pass over the low half scatters in file order;
// only the pass over the high half reads them at random. A small map is sorted alone.
void ByteHashMap::sortByHash() {
    constexpr std::size_t kRadixFrom = 1 << 14;
    const bool radix = keys_.size() >= kRadixFrom;
    std::vector<std::uint32_t> low, high;
    if (radix) {
        low.assign(1 << 16, 0);
        high.assign(1 << 16, 0);
    }
    if (radix || dirBits_ > 0) {
        for (std::uint32_t k : keys_) {
            const std::uint32_t h = hashOf(k);
            if (dirBits_ > 0)
                ++dir_[(h >> (32 - dirBits_)) + 1];
            if (radix) {
                ++low[h & 0xFFFF];
                ++high[h >> 16];
            }
        }
    }
    // dir_[slot]: the keys whose top bits are below slot.
    for (std::size_t slot = 1; slot < dir_.size(); ++slot)
        dir_[slot] += dir_[slot - 1];
    if (!radix) {
        std::sort(keys_.begin(), keys_.end(), [this](std::uint32_t a, std::uint32_t b) {
            const std::uint32_t ha = hashOf(a), hb = hashOf(b);
            return ha != hb ? ha < hb : a < b;
        });
        return;
    }
    std::exclusive_scan(low.begin(), low.end(), low.begin(), 0u);
    std::exclusive_scan(high.begin(), high.end(), high.begin(), 0u);
    std::vector<std::uint32_t> other(keys_.size());
    for (std::uint32_t k : keys_)
        other[low[hashOf(k) & 0xFFFF]++] = k;
    for (std::uint32_t k : other)
        keys_[high[hashOf(k) >> 16]++] = k;
}

namespace {
// Below this many keys the records a lookup reads stay in the cache.
constexpr std::size_t kKeepHashesFrom = 1 << 14;
} // namespace

void ByteHashMap::build(ByteList& list, int first, int last, const CompareOptions& o) {
    clear();
    list_ = &list;
    if (first == kNoLine || last < first)
        return;
    keys_.reserve(UnpairedIn(list, first, last));
    for (int i = first; i <= last; ++i)
        if (list[i].partner == kNoLine)
            keys_.push_back(static_cast<std::uint32_t>(i));
    sizeDirectory(keys_.size());
    sortByHash();
    // Kept once the sort's second array is gone, in the room the cursors would take.
    const bool cursors =
        o.analysisType == AnalysisType::TopDown || o.analysisType == AnalysisType::BottomUp;
    if (!cursors && keys_.size() >= kKeepHashesFrom) {
        hashes_.resize(keys_.size());
        for (std::size_t k = 0; k < keys_.size(); ++k)
            hashes_[k] = hashOf(keys_[k]);
    }
}

void ByteHashMap::clear() {
    keys_ = std::vector<std::uint32_t>();
    hashes_ = std::vector<std::uint32_t>();
    clearState();
}

ByteHashMap::Entry ByteHashMap::find(std::int32_t hash) const {
    const std::uint32_t h = static_cast<std::uint32_t>(hash);
    std::size_t from = 0, to = keys_.size();
    if (dirBits_ > 0) {
        const std::size_t slot = h >> (32 - dirBits_);
        from = dir_[slot];
        to = dir_[slot + 1];
    }
    while (from < to) { // the first key whose hash is not below h
        const std::size_t mid = from + (to - from) / 2;
        if (hashAt(mid) < h)
            from = mid + 1;
        else
            to = mid;
    }
    const std::size_t n = keys_.size();
    if (from == n || hashAt(from) != h)
        return Entry();
    std::size_t hi = from + 1;
    for (int k = 0; k < 8 && hi != n && hashAt(hi) == h; ++k)
        ++hi;
    if (hi != n && hashAt(hi) == h) {
        std::size_t top = n;
        while (hi < top) { // the first key past the group
            const std::size_t mid = hi + (top - hi) / 2;
            if (hashAt(mid) == h)
                hi = mid + 1;
            else
                top = mid;
        }
    }
    return {static_cast<int>(from), static_cast<int>(hi - from)};
}

int ByteHashMap::position(const Entry& e, int line) const {
    auto begin = keys_.begin() + e.begin, end = begin + e.count;
    return static_cast<int>(std::lower_bound(begin, end, static_cast<std::uint32_t>(line)) - begin);
}

int ByteHashMap::firstUnchosen(const Entry& e, const ByteList& list) const {
    return FirstUnchosen(*this, unchosen_, e, list);
}

} // namespace vel
