#include "core/engine/ByteHashMap.h"

#include "core/engine/Gallop.h"
#include "core/WorkParts.h"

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
// Records of a large map's range from which each of its threads counts and scatters a
// stretch of its own, and the runs of buckets each thread sorts (a thread that is done
// takes the next run, so that a slower thread holds up the others less).
constexpr std::size_t kStretchBytes = std::size_t{1} << 18;
constexpr std::size_t kRunsPerThread = 4;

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
//
// Each step runs in parts on the map's threads: the range is cut into stretches, each
// counted and scattered on its own (the keys of a stretch go after those of the
// stretches before it in each bucket, so every bucket holds its keys in file order, as
// one pass would leave them), and the buckets are sorted in runs of buckets of about
// equal keys, each sort reading and writing its bucket alone.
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
    const std::size_t buckets = std::size_t{1} << bits;
    const Stretches stretches = stretchesOf(first, last);
    // to[s * buckets + b]: where stretch s puts its next key of bucket b.
    std::vector<std::uint32_t> to(stretches.size() * buckets, 0);
    RunParts(stretches.size(), threads_, [&](std::size_t s) {
        std::uint32_t* count = to.data() + s * buckets;
        for (int i = stretches[s].first; i <= stretches[s].last; ++i)
            if (list[i].partner == kNoLine)
                ++count[bucket(hashOf(static_cast<std::uint32_t>(i)))];
    });
    std::vector<std::uint32_t> at(buckets + 1, 0); // where each bucket begins
    std::uint32_t sum = 0;
    for (std::size_t b = 0; b < buckets; ++b) {
        at[b] = sum;
        for (std::size_t s = 0; s < stretches.size(); ++s) {
            const std::uint32_t c = to[s * buckets + b];
            to[s * buckets + b] = sum;
            sum += c;
        }
    }
    at[buckets] = sum;
    hashes_.resize(n);
    RunParts(stretches.size(), threads_, [&](std::size_t s) {
        std::uint32_t* next = to.data() + s * buckets;
        for (int i = stretches[s].first; i <= stretches[s].last; ++i) {
            if (list[i].partner != kNoLine)
                continue;
            const std::uint32_t h = hashOf(static_cast<std::uint32_t>(i));
            const std::uint32_t k = next[bucket(h)]++;
            keys_[k] = static_cast<std::uint32_t>(i);
            hashes_[k] = h;
        }
    });
    if (below == 0)
        return; // one hash in each bucket: its keys are in file order already
    const std::vector<std::size_t> runs = runsOfBuckets(at);
    RunParts(runs.size() - 1, threads_, [&](std::size_t r) {
        std::vector<std::uint64_t> pairs, other;
        for (std::size_t b = runs[r]; b < runs[r + 1]; ++b)
            sortBucket(at[b], at[b + 1], below, pairs, other);
    });
}

// The keys [from, end) of one bucket, by their `below` low bits of the hash.
void ByteHashMap::sortBucket(std::size_t from, std::size_t end, int below,
                             std::vector<std::uint64_t>& pairs, std::vector<std::uint64_t>& other) {
    if (end - from < 2)
        return;
    if (end - from > kMostCopiedKeys) {
        sortInPlace(from, end);
        return;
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

// The records (or keys) first..last cut into one stretch per thread, or one where the
// range is too small for threads to pay; none where it is empty.
ByteHashMap::Stretches ByteHashMap::stretchesOf(int first, int last) const {
    Stretches stretches;
    if (last < first)
        return stretches;
    const auto bytes = static_cast<std::size_t>(last - first) + 1;
    const std::size_t parts =
        std::max<std::size_t>(1, std::min<std::size_t>(threads_, bytes / kStretchBytes));
    for (std::size_t s = 0; s < parts; ++s)
        stretches.at[stretches.count++] = {first + static_cast<int>(bytes * s / parts),
                                           first + static_cast<int>(bytes * (s + 1) / parts) - 1};
    return stretches;
}

// The buckets (begun at `at`) cut into runs of about equal keys, kRunsPerThread of them
// per thread, so that a thread that is done takes the next run: the first bucket of
// each run, and the end.
std::vector<std::size_t> ByteHashMap::runsOfBuckets(const std::vector<std::uint32_t>& at) const {
    const std::size_t buckets = at.size() - 1, keys = at.back();
    const std::size_t runs = threads_ <= 1 ? 1 : std::size_t{threads_} * kRunsPerThread;
    std::vector<std::size_t> first{0};
    for (std::size_t b = 1; b < buckets; ++b)
        if (at[b] >= keys * first.size() / runs)
            first.push_back(b);
    first.push_back(buckets);
    return first;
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
    const Stretches stretches = stretchesOf(first, last);
    struct Seen {
        std::size_t keys = 0;
        std::uint32_t some = 0, spread = 0; // a hash of the stretch, and where others differ
    };
    Seen seen[kMostThreads];
    RunParts(stretches.size(), threads_, [&](std::size_t s) {
        Seen& v = seen[s];
        for (int i = stretches[s].first; i <= stretches[s].last; ++i) {
            if (marks)
                list[i].alone = 0;
            if (cursors)
                list[i].cursor = 0;
            if (list[i].partner != kNoLine)
                continue;
            const std::uint32_t h = hashOf(static_cast<std::uint32_t>(i));
            v.some = v.keys++ == 0 ? h : v.some;
            v.spread |= h ^ v.some;
        }
    });
    std::size_t n = 0;
    std::uint32_t spread = 0, some = 0;
    for (std::size_t k = 0; k < stretches.size(); ++k) {
        const Seen& v = seen[k];
        if (v.keys == 0)
            continue;
        some = n == 0 ? v.some : some;
        spread |= v.spread | (v.some ^ some);
        n += v.keys;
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
    const Stretches parts = stretchesOf(0, static_cast<int>(n) - 1);
    if (dirBits_ > 0) // dir_[slot]: the first key whose top bits are not below slot
        RunParts(parts.size(), threads_, [&](std::size_t s) {
            const auto end = static_cast<std::size_t>(parts[s].last) + 1;
            auto k = static_cast<std::size_t>(parts[s].first);
            std::size_t slot = k == 0 ? 0 : (hashAt(k - 1) >> (32 - dirBits_)) + 1;
            for (; k < end; ++k)
                for (const std::size_t top = hashAt(k) >> (32 - dirBits_); slot <= top; ++slot)
                    dir_[slot] = static_cast<std::uint32_t>(k);
            if (end == n)
                for (; slot < dir_.size(); ++slot)
                    dir_[slot] = static_cast<std::uint32_t>(n);
        });
    if (marks)
        RunParts(parts.size(), threads_, [&](std::size_t s) {
            for (auto k = static_cast<std::size_t>(parts[s].first);
                 k <= static_cast<std::size_t>(parts[s].last); ++k)
                list[static_cast<int>(keys_[k])].alone = (k == 0 || hashAt(k - 1) != hashAt(k)) &&
                                                         (k + 1 == n || hashAt(k + 1) != hashAt(k));
        });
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
    keys_ = Keys();
    hashes_ = Keys();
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
