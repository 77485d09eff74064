#pragma once
// A compacted trie over the candidates of one hash group, keyed by their neighbours: a
// candidate y's key sequence is the keys of the lines y + offsets[0], y + offsets[1], ...
// (one side's neighbours outward, then the other side's, or both in turn). The
// candidates under a node share its first `depth` keys, so a search that scores a
// neighbourhood step by step steps a whole node at once, and a bound that rules out a
// node rules out all of them. Pure data: the search that walks it lives with the
// scoring (the matcher).

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <utility>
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
    // which must have a line at every offset; key(line) gives a line's key, equal keys
    // standing for lines that score alike, every key below 2^keyBits. Children are in
    // key order.
    template <typename Key>
    void build(std::vector<int> candidates, const std::vector<int>& offsets, Key key,
               int keyBits = 32);

    Node root() const { return node(0); }
    Node node(int i) const {
        const auto at = static_cast<std::size_t>(i);
        const Packed& p = nodes_[at];
        return {p.lo,      p.hi,         depths_[at],
                p.minLine, p.firstChild, nodes_[at + 1].firstChild - p.firstChild};
    }
    int line(int k) const { return lines_[static_cast<std::size_t>(k)]; }
    // The first line under node i that taken(line) does not refuse, or -1. Lines once
    // taken must stay taken for the life of the index (chosen lines do): the answer is
    // kept and moves on only past lines taken since, so repeated asks cost little.
    template <typename Taken> int firstUntaken(int i, Taken taken) const;
    int length() const { return static_cast<int>(offsets_.size()); }
    int offset(int k) const { return offsets_[static_cast<std::size_t>(k)]; }
    bool empty() const { return nodes_.empty(); }
    // The candidates indexed.
    int size() const { return static_cast<int>(lines_.size()); }

private:
    template <typename Key> void sortFrom(int lo, int hi, int depth, Key& key);
    // Debug builds (VEL_CHECKS) check the trie after building it: children split their
    // parent's candidates in key order, every candidate of a node shares its keys, and
    // minLine is the first line. Aborts with the fault.
    template <typename Key> void check(Key& key) const;
    // The nodes, breadth first, from lines_ in key order and lcp[k], the number of
    // leading keys lines k - 1 and k share.
    void link(const std::vector<int>& lcp);
    // Sorts scratch_[lo, hi) by key, lines in file order where keys tie (they come in
    // file order).
    void sortKeys(int lo, int hi);
    void addChildren(std::size_t node, const std::vector<int>& lcp);

    std::vector<int> lines_;
    // A node as kept: breadth first, each node's children start where the next node's
    // start, so their number needs no room (a last entry marks the end); depths apart.
    struct Packed {
        int lo, hi, minLine, firstChild;
    };
    std::vector<Packed> nodes_;
    std::vector<std::uint8_t> depths_;
    std::vector<int> offsets_;
    int keyBits_ = 32;
    // firstUntaken's answers by node, and for a leaf (its lines in file order) where its
    // scan stands; made on first use.
    mutable std::vector<int> untaken_, leafAt_;
    std::vector<std::pair<std::uint64_t, int>> scratch_; // of the sort: two keys and a line
    std::vector<std::pair<std::uint64_t, int>> spare_;   // of a radix sort
};

template <typename Key>
void ContextIndex::build(std::vector<int> candidates, const std::vector<int>& offsets, Key key,
                         int keyBits) {
    lines_ = std::move(candidates);
    offsets_ = offsets;
    keyBits_ = std::clamp(keyBits, 1, 32);
    nodes_.clear();
    depths_.clear();
    untaken_.clear();
    leafAt_.clear();
    if (lines_.empty())
        return;
    // The sorts keep ties in the order they find them (see sortKeys): in file order.
    if (!std::is_sorted(lines_.begin(), lines_.end()))
        std::sort(lines_.begin(), lines_.end());
    scratch_.resize(lines_.size());
    sortFrom(0, static_cast<int>(lines_.size()), 0, key);
    // Moved from, not cleared: assigning {} would keep their room for the index's life.
    scratch_ = std::vector<std::pair<std::uint64_t, int>>();
    spare_ = std::vector<std::pair<std::uint64_t, int>>();
    std::vector<int> lcp(lines_.size(), 0);
    for (std::size_t k = 1; k < lines_.size(); ++k) {
        int same = 0;
        while (same < length() &&
               key(lines_[k - 1] + offset(same)) == key(lines_[k] + offset(same)))
            ++same;
        lcp[k] = same;
    }
    link(lcp);
#if VEL_CHECKS
    check(key);
#endif
}

template <typename Taken> int ContextIndex::firstUntaken(int i, Taken taken) const {
    if (untaken_.empty()) {
        untaken_.resize(nodes_.size() - 1);
        leafAt_.resize(nodes_.size() - 1);
        for (std::size_t k = 0; k + 1 < nodes_.size(); ++k) {
            untaken_[k] = nodes_[k].minLine;
            leafAt_[k] = nodes_[k].lo;
        }
    }
    int& first = untaken_[static_cast<std::size_t>(i)];
    if (first < 0 || !taken(first))
        return first;
    const Node n = node(i);
    if (n.children == 0) {
        int& at = leafAt_[static_cast<std::size_t>(i)];
        while (at < n.hi && taken(line(at)))
            ++at;
        return first = at < n.hi ? line(at) : -1;
    }
    first = -1;
    for (int c = n.firstChild; c < n.firstChild + n.children; ++c) {
        const int least = firstUntaken(c, taken);
        if (least >= 0 && (first < 0 || least < first))
            first = least;
    }
    return first;
}

template <typename Key> void ContextIndex::check(Key& key) const {
    auto fail = [](const char* what) {
        std::fprintf(stderr, "vel: context index broken: %s\n", what);
        std::abort();
    };
    for (std::size_t i = 0; i + 1 < nodes_.size(); ++i) {
        const Node n = node(static_cast<int>(i));
        const int first = line(n.lo);
        int least = first;
        for (int k = n.lo; k < n.hi; ++k) {
            least = std::min(least, line(k));
            for (int d = 0; d < n.depth; ++d)
                if (key(line(k) + offset(d)) != key(first + offset(d)))
                    fail("a node's candidates differ in a shared key");
        }
        if (least != n.minLine)
            fail("minLine is not the node's first line");
        if (n.children == 0 && n.hi - n.lo > 1 && n.depth != length())
            fail("a leaf holds candidates that differ");
        for (int c = n.firstChild; c < n.firstChild + n.children; ++c) {
            const Node child = node(c);
            if (child.lo != (c == n.firstChild ? n.lo : node(c - 1).hi) || child.depth <= n.depth)
                fail("children do not split their parent");
            if (c > n.firstChild && key(line(child.lo) + offset(n.depth)) <=
                                        key(line(node(c - 1).lo) + offset(n.depth)))
                fail("children are out of key order");
        }
        if (n.children > 0 && node(n.firstChild + n.children - 1).hi != n.hi)
            fail("children do not cover their parent");
    }
}

// Most significant keys first, as many at a time as 64 bits hold (two of 32 bits; all
// of a file of braces, whose few classes take two bits each): a sort of the range by
// its next keys packed in turn (and the line, which orders candidates alike in every
// key), then the same for each run that ties on all of them. The keys are read from
// the lines themselves, not copied.
template <typename Key> void ContextIndex::sortFrom(int lo, int hi, int depth, Key& key) {
    const int keys = std::min(64 / keyBits_, length() - depth);
    for (int k = lo; k < hi; ++k) {
        const int y = lines_[static_cast<std::size_t>(k)];
        std::uint64_t packed = 0;
        for (int j = 0; j < keys; ++j)
            packed = packed << keyBits_ | static_cast<std::uint64_t>(key(y + offset(depth + j)));
        scratch_[static_cast<std::size_t>(k)] = {packed, y};
    }
    sortKeys(lo, hi);
    std::vector<std::pair<int, int>> ties;
    for (int k = lo; k < hi;) {
        int end = k + 1;
        while (end < hi && scratch_[static_cast<std::size_t>(end)].first ==
                               scratch_[static_cast<std::size_t>(k)].first)
            ++end;
        if (end - k > 1 && depth + keys < length())
            ties.emplace_back(k, end);
        k = end;
    }
    for (int k = lo; k < hi; ++k)
        lines_[static_cast<std::size_t>(k)] = scratch_[static_cast<std::size_t>(k)].second;
    for (const auto& [from, to] : ties)
        sortFrom(from, to, depth + keys, key);
}

} // namespace vel
