#include "core/engine/ContextIndex.h"

#include <numeric>

namespace vel {

// Large ranges by a stable radix sort on the 16-bit digits that differ among their keys
// (classes are numbered densely, so there are few), small ones by comparison; the lines
// of a range come in file order, so that both leave ties in file order.
void ContextIndex::sortKeys(int lo, int hi) {
    constexpr int kRadixFrom = 2048;
    auto first = scratch_.begin() + lo, last = scratch_.begin() + hi;
    if (hi - lo < kRadixFrom) {
        std::sort(first, last);
        return;
    }
    std::uint64_t any = 0, all = ~std::uint64_t{0};
    for (auto it = first; it != last; ++it) {
        any |= it->first;
        all &= it->first;
    }
    spare_.resize(scratch_.size());
    std::vector<std::uint32_t> counts(1 << 16);
    for (int shift = 0; shift < 64; shift += 16) {
        if ((((any ^ all) >> shift) & 0xFFFF) == 0)
            continue; // the digit is the same in every key
        std::fill(counts.begin(), counts.end(), 0);
        for (auto it = first; it != last; ++it)
            ++counts[(it->first >> shift) & 0xFFFF];
        std::exclusive_scan(counts.begin(), counts.end(), counts.begin(), 0u);
        auto out = spare_.begin() + lo;
        for (auto it = first; it != last; ++it)
            out[counts[(it->first >> shift) & 0xFFFF]++] = *it;
        std::copy(out, out + (hi - lo), first);
    }
}

void ContextIndex::link(const std::vector<int>& lcp) {
    nodes_.push_back({0, static_cast<int>(lines_.size()), 0, 0});
    depths_.push_back(0);
    // Breadth first, so that each node's children are consecutive.
    for (std::size_t i = 0; i < nodes_.size(); ++i)
        addChildren(i, lcp);
    nodes_.push_back({0, 0, 0, static_cast<int>(nodes_.size())});
    nodes_.shrink_to_fit();
    depths_.shrink_to_fit();
}

// Sets the node's depth to what all its candidates share and appends one child per run
// of candidates that share more.
void ContextIndex::addChildren(std::size_t index, const std::vector<int>& lcp) {
    Packed n = nodes_[index];
    n.minLine = *std::min_element(lines_.begin() + n.lo, lines_.begin() + n.hi);
    int shared = length();
    for (int k = n.lo + 1; k < n.hi; ++k)
        shared = std::min(shared, lcp[static_cast<std::size_t>(k)]);
    depths_[index] = static_cast<std::uint8_t>(shared);
    n.firstChild = static_cast<int>(nodes_.size());
    if (shared < length()) {
        for (int start = n.lo, k = n.lo + 1; k <= n.hi; ++k) {
            if (k < n.hi && lcp[static_cast<std::size_t>(k)] > shared)
                continue;
            nodes_.push_back({start, k, 0, 0});
            depths_.push_back(0);
            start = k;
        }
    }
    nodes_[index] = n;
}

} // namespace vel
