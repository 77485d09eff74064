#pragma once
// A compacted trie over the candidates of one hash group, keyed by their neighbours: a
// candidate y's key sequence is the keys of the lines y + offsets[0], y + offsets[1], ...
// (one side's neighbours outward, then the other side's). The candidates under a node
// share its first `depth` keys, so a search that scores a neighbourhood step by step
// scores a whole node at once, and a bound that rules out a node rules out all of them.
// Pure data: the search that walks it lives with the scoring (the matcher).

#include <cstdint>
#include <vector>

namespace vel {

class ContextIndex {
public:
    struct Node {
        int lo = 0, hi = 0; // the candidates [lo, hi) of line()
        int depth = 0;      // how many leading keys all of them share
        int minLine = 0;    // the first of them in file order
        int firstChild = 0; // children are nodes [firstChild, firstChild + children)
        int children = 0;   // 0: a leaf (one candidate, or candidates alike in every key)
    };

    // Builds the trie over `candidates` (lines of one file, in any order), each of
    // which must have a line at every offset; key(line) gives a line's key. Keys that
    // are equal must stand for lines that score alike. Children are ordered by key.
    template <typename Key>
    void build(const std::vector<int>& candidates, const std::vector<int>& offsets, Key key);

    const Node& root() const { return nodes_.front(); }
    const Node& node(int i) const { return nodes_[static_cast<std::size_t>(i)]; }
    int line(int k) const { return lines_[static_cast<std::size_t>(k)]; }
    int length() const { return length_; }
    int offset(int k) const { return offsets_[static_cast<std::size_t>(k)]; }
    bool empty() const { return nodes_.empty(); }
    std::size_t nodeCount() const { return nodes_.size(); }

private:
    void sortAndLink(std::vector<std::uint64_t>& keys);
    int addChildren(int node, const std::vector<int>& lcp);

    std::vector<int> lines_;
    std::vector<Node> nodes_;
    std::vector<int> offsets_;
    int length_ = 0;
};

template <typename Key>
void ContextIndex::build(const std::vector<int>& candidates, const std::vector<int>& offsets,
                         Key key) {
    lines_ = candidates;
    offsets_ = offsets;
    length_ = static_cast<int>(offsets.size());
    std::vector<std::uint64_t> keys(lines_.size() * offsets.size());
    std::size_t at = 0;
    for (int y : lines_)
        for (int off : offsets)
            keys[at++] = key(y + off);
    sortAndLink(keys);
}

} // namespace vel
