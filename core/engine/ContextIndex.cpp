#include "core/engine/ContextIndex.h"

#include <algorithm>
#include <numeric>

namespace vel {

void ContextIndex::sortAndLink(std::vector<std::uint64_t>& keys) {
    nodes_.clear();
    const std::size_t count = lines_.size(), width = static_cast<std::size_t>(length_);
    if (count == 0)
        return;
    std::vector<int> order(count);
    std::iota(order.begin(), order.end(), 0);
    auto seq = [&](int c) { return keys.data() + static_cast<std::size_t>(c) * width; };
    std::sort(order.begin(), order.end(), [&](int a, int b) {
        const std::uint64_t *ka = seq(a), *kb = seq(b);
        for (std::size_t k = 0; k < width; ++k)
            if (ka[k] != kb[k])
                return ka[k] < kb[k];
        return lines_[static_cast<std::size_t>(a)] < lines_[static_cast<std::size_t>(b)];
    });
    // lcp[k]: how many leading keys candidates k - 1 and k of the sorted order share.
    std::vector<int> lcp(count, 0);
    for (std::size_t k = 1; k < count; ++k) {
        const std::uint64_t *ka = seq(order[k - 1]), *kb = seq(order[k]);
        int same = 0;
        while (same < length_ && ka[same] == kb[same])
            ++same;
        lcp[k] = same;
    }
    std::vector<int> sorted(count);
    for (std::size_t k = 0; k < count; ++k)
        sorted[k] = lines_[static_cast<std::size_t>(order[k])];
    lines_.swap(sorted);
    keys = std::vector<std::uint64_t>();

    Node root;
    root.hi = static_cast<int>(count);
    nodes_.push_back(root);
    // Breadth first, so that each node's children are consecutive.
    for (std::size_t i = 0; i < nodes_.size(); ++i)
        addChildren(static_cast<int>(i), lcp);
}

// Sets the node's depth to what all its candidates share and appends one child per run
// of candidates that share more. Returns the number of children.
int ContextIndex::addChildren(int index, const std::vector<int>& lcp) {
    Node n = nodes_[static_cast<std::size_t>(index)];
    n.minLine = *std::min_element(lines_.begin() + n.lo, lines_.begin() + n.hi);
    if (n.hi - n.lo == 1) {
        n.depth = length_;
        nodes_[static_cast<std::size_t>(index)] = n;
        return 0;
    }
    int shared = length_;
    for (int k = n.lo + 1; k < n.hi; ++k)
        shared = std::min(shared, lcp[static_cast<std::size_t>(k)]);
    n.depth = shared;
    if (shared < length_) {
        n.firstChild = static_cast<int>(nodes_.size());
        for (int start = n.lo, k = n.lo + 1; k <= n.hi; ++k) {
            if (k < n.hi && lcp[static_cast<std::size_t>(k)] > shared)
                continue;
            Node child;
            child.lo = start;
            child.hi = k;
            nodes_.push_back(child);
            start = k;
        }
        n.children = static_cast<int>(nodes_.size()) - n.firstChild;
    }
    nodes_[static_cast<std::size_t>(index)] = n;
    return n.children;
}

} // namespace vel
