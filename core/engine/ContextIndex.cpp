#include "core/engine/ContextIndex.h"

namespace vel {

void ContextIndex::link(const std::vector<int>& lcp) {
    Node root;
    root.hi = static_cast<int>(lines_.size());
    nodes_.push_back(root);
    // Breadth first, so that each node's children are consecutive.
    for (std::size_t i = 0; i < nodes_.size(); ++i)
        addChildren(i, lcp);
}

// Sets the node's depth to what all its candidates share and appends one child per run
// of candidates that share more.
void ContextIndex::addChildren(std::size_t index, const std::vector<int>& lcp) {
    Node n = nodes_[index];
    n.minLine = *std::min_element(lines_.begin() + n.lo, lines_.begin() + n.hi);
    int shared = length();
    for (int k = n.lo + 1; k < n.hi; ++k)
        shared = std::min(shared, lcp[static_cast<std::size_t>(k)]);
    n.depth = shared;
    if (shared < length()) {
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
    nodes_[index] = n;
}

} // namespace vel
