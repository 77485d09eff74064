#include "core/engine/LineHashMap.h"

#include "core/engine/Gallop.h"
#include "core/engine/LineEquality.h"

#include <algorithm>
#include <numeric>

namespace vel {
namespace {
std::uint64_t Key(std::uint32_t hash, std::uint32_t line) {
    return static_cast<std::uint64_t>(hash) << 32 | line;
}
// Groups from which position() guesses a line's place before searching: below it a
// binary search of the group costs as little.
constexpr int kGuessFrom = 64;
// Groups the keys by hash keeping each group in file order (the keys come in file
// order): for large maps, stable counting passes over the hash's four bytes, all four
// counted in one read. Byte digits keep each pass's scatter to 256 places, which stay in
// the cache where 65,536 would not; a digit that every key shares needs no pass.
void SortByHash(std::vector<std::uint64_t>& keys) {
    constexpr std::size_t kRadixFrom = 1 << 14;
    if (keys.size() < kRadixFrom) {
        std::sort(keys.begin(), keys.end());
        return;
    }
    std::vector<std::uint32_t> counts(4 * 256, 0);
    for (std::uint64_t k : keys)
        for (int d = 0; d < 4; ++d)
            ++counts[static_cast<std::size_t>(d * 256 + ((k >> (32 + 8 * d)) & 0xFF))];
    std::vector<std::uint64_t> other(keys.size());
    for (int d = 0; d < 4; ++d) {
        std::uint32_t* c = counts.data() + d * 256;
        if (*std::max_element(c, c + 256) == keys.size())
            continue;
        std::exclusive_scan(c, c + 256, c, 0u);
        const int shift = 32 + 8 * d;
        for (std::uint64_t k : keys)
            other[c[(k >> shift) & 0xFF]++] = k;
        keys.swap(other);
    }
}

} // namespace

void LineHashMap::build(LineList& list, int first, int last, const CompareOptions& o) {
    clear();
    if (first == kNoLine || last < first)
        return;
    keys_.reserve(UnpairedIn(list, first, last));
    for (int i = first; i <= last; ++i)
        add(list[i], i, o);
    finish();
}

void LineHashMap::build(LineList& list, const std::vector<int>& lines, const CompareOptions& o) {
    clear();
    keys_.reserve(lines.size());
    for (int i : lines)
        add(list[i], i, o);
    finish();
}

void LineHashMap::add(LineRecord& r, int line, const CompareOptions& o) {
    if (r.partner == kNoLine)
        keys_.push_back(
            Key(static_cast<std::uint32_t>(LineHash(r, o)), static_cast<std::uint32_t>(line)));
}

void LineHashMap::finish() {
    SortByHash(keys_);
    sizeDirectory(keys_.size());
    if (dirBits_ > 0) {
        std::size_t k = 0;
        for (std::size_t slot = 0; slot < dir_.size() - 1; ++slot) {
            while (k < keys_.size() && (keys_[k] >> (64 - dirBits_)) < slot)
                ++k;
            dir_[slot] = static_cast<std::uint32_t>(k);
        }
        dir_.back() = static_cast<std::uint32_t>(keys_.size());
    }
}

void HashMapState::sizeDirectory(std::size_t keys) {
    if (keys < 4096)
        return;
    dirBits_ = 12;
    while (dirBits_ < 20 && (std::size_t{1} << (dirBits_ + 1)) <= keys)
        ++dirBits_;
    dir_.assign((std::size_t{1} << dirBits_) + 1, 0);
}

void HashMapState::clearState() {
    dir_ = std::vector<std::uint32_t>();
    dirBits_ = 0;
    cursors_ = std::vector<int>();
    if (!unchosen_.empty())
        unchosen_ = std::unordered_map<int, int>();
}

void LineHashMap::clear() {
    keys_ = std::vector<std::uint64_t>();
    clearState();
}

LineHashMap::Entry LineHashMap::find(std::int32_t hash) const {
    std::uint32_t h = static_cast<std::uint32_t>(hash);
    auto from = keys_.begin(), to = keys_.end();
    if (dirBits_ > 0) {
        const std::size_t slot = h >> (32 - dirBits_);
        from = keys_.begin() + dir_[slot];
        to = keys_.begin() + dir_[slot + 1];
    }
    auto lo = std::lower_bound(from, to, Key(h, 0));
    if (lo == to || (*lo >> 32) != h)
        return Entry();
    // Most groups are small: look at the next few keys before searching for the end.
    auto hi = lo + 1;
    for (int k = 0; k < 8 && hi != keys_.end() && (*hi >> 32) == h; ++k)
        ++hi;
    if (hi != keys_.end() && (*hi >> 32) == h)
        hi = std::upper_bound(hi, keys_.end(), Key(h, 0xFFFFFFFFu));
    return {static_cast<int>(lo - keys_.begin()), static_cast<int>(hi - lo)};
}

void LineHashMap::findAll(const LineHashMap& other, int first, std::vector<Entry>& own,
                          std::vector<Entry>& others) const {
    const std::vector<std::uint64_t>& theirs = other.keys_;
    std::size_t j = 0;
    for (std::size_t k = 0; k < keys_.size();) {
        const std::uint64_t h = keys_[k] >> 32;
        std::size_t end = k + 1;
        while (end < keys_.size() && (keys_[end] >> 32) == h)
            ++end;
        while (j < theirs.size() && (theirs[j] >> 32) < h)
            ++j;
        std::size_t theirEnd = j;
        while (theirEnd < theirs.size() && (theirs[theirEnd] >> 32) == h)
            ++theirEnd;
        const Entry mine{static_cast<int>(k), static_cast<int>(end - k)};
        const Entry match{static_cast<int>(j), static_cast<int>(theirEnd - j)};
        for (std::size_t i = k; i < end; ++i) {
            const auto at =
                static_cast<std::size_t>(static_cast<int>(keys_[i] & 0xFFFFFFFFu) - first);
            own[at] = mine;
            others[at] = match.count ? match : Entry();
        }
        k = end;
        j = theirEnd;
    }
}

int LineHashMap::position(const Entry& e, int line, int from) const {
    auto begin = keys_.begin() + e.begin, end = begin + e.count;
    std::uint64_t key =
        Key(static_cast<std::uint32_t>(*begin >> 32), static_cast<std::uint32_t>(line));
    if (from > 0)
        return static_cast<int>(GallopLowerBound(begin + from, end, key) - begin);
    // A large group's lines spread over the file: the search starts where the line's
    // place between the group's first and last lines puts it.
    const int first = this->line(e, 0), last = this->line(e, e.count - 1);
    if (line <= first)
        return 0;
    if (line > last)
        return e.count;
    if (e.count < kGuessFrom)
        return static_cast<int>(std::lower_bound(begin, end, key) - begin);
    const auto guess = static_cast<std::ptrdiff_t>(static_cast<long long>(line - first) *
                                                   (e.count - 1) / (last - first));
    return static_cast<int>(GallopLowerBoundFrom(begin, end, begin + guess, key) - begin);
}

int LineHashMap::cursor(const Entry& e) const {
    return cursors_.empty() ? 0 : cursors_[static_cast<std::size_t>(e.begin)];
}

int LineHashMap::firstUnchosen(const Entry& e, const LineList& list) const {
    return FirstUnchosen(*this, unchosen_, e, list);
}

} // namespace vel
