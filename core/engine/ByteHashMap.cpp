#include "core/engine/ByteHashMap.h"

#include "core/engine/Gallop.h"

#include <algorithm>
#include <numeric>
#include <vector>

namespace vel {

namespace {
// Below this many keys the records a lookup or a sort reads stay in the cache: the keys
// are sorted alone, and a lookup computes the hashes it compares.
constexpr std::size_t kLargeFrom = 1 << 14;
// A large map is sorted in two steps: one pass scatters the keys with their hashes into
// buckets by the top bits in which the hashes differ, then each bucket is sorted in the
// cache. About this many keys (8 bytes each with the hash, twice while sorted) make a
// bucket that stays in the cache...
constexpr std::size_t kBucketKeys = 1 << 13;
// ...and no more than 2^kMostBucketBits buckets are filled at once: beyond that the
// scatter's writes go to more places than the cache and the address translation keep.
constexpr int kMostBucketBits = 11;
// A bucket of more keys than this (hashes that crowd into few values of their top
// bits, but differ below them) is sorted where it stands, without the cache's copies.
constexpr std::size_t kMostCopiedKeys = 1 << 16;
// The digit of each pass of a bucket's sort.
constexpr int kDigitBits = 11;

// Sorts (hash << 32 | key) values, given in key order, by their hash; stable, so that
// equal hashes keep their keys' order. Only the digits of the `bits` low bits of the
// hash in which the values differ take a pass. `other` is a buffer of the same size.
void SortByLowHashBits(std::vector<std::uint64_t>& pairs, std::vector<std::uint64_t>& other,
                       int bits) {
    std::uint32_t count[1u << kDigitBits];
    for (int shift = 0; shift < bits; shift += kDigitBits) {
        const int width = std::min(kDigitBits, bits - shift);
        const std::uint32_t mask = (1u << width) - 1;
        auto digit = [&](std::uint64_t v) {
            return static_cast<std::uint32_t>(v >> (32 + shift)) & mask;
        };
        std::fill(count, count + mask + 1, 0u);
        for (std::uint64_t v : pairs)
            ++count[digit(v)];
        if (count[digit(pairs.front())] == pairs.size())
            continue; // all alike in this digit
        std::exclusive_scan(count, count + mask + 1, count, 0u);
        for (std::uint64_t v : pairs)
            other[count[digit(v)]++] = v;
        pairs.swap(other);
    }
}
} // namespace

// Sorts the keys by (hash, position). The hashes are computed once, in file order, where
// the bytes they read follow one another: sorting the positions alone would compute each
// hash again from a record read at random, pass after pass, and a large map spent most
// of its time there. `spread` has a bit set wherever two of the hashes differ.
void ByteHashMap::sortLarge(int first, int last, std::uint32_t spread) {
    const std::size_t n = keys_.size();
    const int varying = spread == 0 ? 0 : 32 - __builtin_clz(spread); // bits 0..varying-1
    int bits = 0;
    while (bits < std::min(kMostBucketBits, varying) && (n >> bits) > kBucketKeys)
        ++bits;
    const int below = varying - bits; // the bits that each bucket sorts by
    auto bucket = [bits, below](std::uint32_t h) {
        return bits == 0 ? 0u : (h >> below) & ((1u << bits) - 1);
    };
    const ByteList& list = *list_;
    std::vector<std::uint32_t> at((std::size_t{1} << bits) + 1, 0);
    for (int i = first; i <= last; ++i)
        if (list[i].partner == kNoLine)
            ++at[bucket(hashOf(static_cast<std::uint32_t>(i))) + 1];
    std::partial_sum(at.begin(), at.end(), at.begin());
    hashes_.resize(n);
    std::vector<std::uint32_t> to(at.begin(), at.end() - 1);
    for (int i = first; i <= last; ++i) {
        if (list[i].partner != kNoLine)
            continue;
        const std::uint32_t h = hashOf(static_cast<std::uint32_t>(i));
        const std::uint32_t k = to[bucket(h)]++;
        keys_[k] = static_cast<std::uint32_t>(i);
        hashes_[k] = h;
    }
    std::vector<std::uint64_t> pairs, other;
    for (std::size_t b = 0; b + 1 < at.size(); ++b) {
        const std::size_t from = at[b], end = at[b + 1];
        if (end - from < 2 || below == 0)
            continue; // one hash in the bucket: its keys are in file order already
        if (end - from > kMostCopiedKeys) {
            sortInPlace(from, end);
            continue;
        }
        pairs.resize(end - from);
        other.resize(end - from);
        for (std::size_t k = from; k < end; ++k)
            pairs[k - from] = std::uint64_t{hashes_[k]} << 32 | keys_[k];
        SortByLowHashBits(pairs, other, below);
        for (std::size_t k = from; k < end; ++k) {
            hashes_[k] = static_cast<std::uint32_t>(pairs[k - from] >> 32);
            keys_[k] = static_cast<std::uint32_t>(pairs[k - from]);
        }
    }
}

// The keys [from, end) sorted alone, each comparison computing its hashes, and their
// hashes then written beside them.
void ByteHashMap::sortInPlace(std::size_t from, std::size_t end) {
    std::sort(keys_.begin() + static_cast<std::ptrdiff_t>(from),
              keys_.begin() + static_cast<std::ptrdiff_t>(end),
              [this](std::uint32_t a, std::uint32_t b) {
                  const std::uint32_t ha = hashOf(a), hb = hashOf(b);
                  return ha != hb ? ha < hb : a < b;
              });
    if (!hashes_.empty())
        for (std::size_t k = from; k < end; ++k)
            hashes_[k] = hashOf(keys_[k]);
}

void ByteHashMap::build(ByteList& list, int first, int last, const CompareOptions& o) {
    clear();
    list_ = &list;
    if (first == kNoLine || last < first)
        return;
    // Fine-2 pairs a byte alone in both maps at once, and finds such bytes by their marks.
    const bool marks = o.analysisType == AnalysisType::Fine2;
    const bool cursors =
        o.analysisType == AnalysisType::TopDown || o.analysisType == AnalysisType::BottomUp;
    std::size_t n = 0;
    std::uint32_t spread = 0, some = 0;
    for (int i = first; i <= last; ++i) {
        if (marks)
            list[i].alone = 0;
        if (cursors)
            list[i].cursor = 0;
        if (list[i].partner != kNoLine)
            continue;
        const std::uint32_t h = hashOf(static_cast<std::uint32_t>(i));
        some = n++ == 0 ? h : some;
        spread |= h ^ some;
    }
    keys_.resize(n);
    if (n >= kLargeFrom) {
        sortLarge(first, last, spread);
    } else {
        std::size_t k = 0;
        for (int i = first; i <= last; ++i)
            if (list[i].partner == kNoLine)
                keys_[k++] = static_cast<std::uint32_t>(i);
        sortInPlace(0, n);
    }
    sizeDirectory(n);
    if (dirBits_ > 0) { // dir_[slot]: the keys whose top bits are below slot
        for (std::size_t k = 0; k < n; ++k)
            ++dir_[(hashAt(k) >> (32 - dirBits_)) + 1];
        std::partial_sum(dir_.begin(), dir_.end(), dir_.begin());
    }
    if (marks)
        for (std::size_t k = 0; k < n; ++k)
            list[static_cast<int>(keys_[k])].alone = (k == 0 || hashAt(k - 1) != hashAt(k)) &&
                                                     (k + 1 == n || hashAt(k + 1) != hashAt(k));
}

void ByteHashMap::advanceCursor(const Entry& e) {
    std::uint8_t& c = headOf(e).cursor;
    if (c + 1 < kCursorsKept) {
        ++c;
    } else if (c + 1 == kCursorsKept) {
        c = kCursorsKept;
        spilled_[e.begin] = kCursorsKept;
    } else {
        ++spilled_[e.begin];
    }
}

void ByteHashMap::clear() {
    keys_ = std::vector<std::uint32_t>();
    hashes_ = std::vector<std::uint32_t>();
    spilled_ = std::unordered_map<int, int>();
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

int ByteHashMap::position(const Entry& e, int line, int from) const {
    auto begin = keys_.begin() + e.begin, end = begin + e.count;
    const auto key = static_cast<std::uint32_t>(line);
    if (from > 0)
        return static_cast<int>(GallopLowerBound(begin + from, end, key) - begin);
    return static_cast<int>(std::lower_bound(begin, end, key) - begin);
}

int ByteHashMap::firstUnchosen(const Entry& e, const ByteList& list) const {
    return FirstUnchosen(*this, unchosen_, e, list);
}

} // namespace vel
