#include "core/engine/StayingRuns.h"

#include <algorithm>
#include <array>
#include <cstdint>

namespace vel {
namespace {

// The best chain ending at some run, as one key that compares as the chains do: its
// total of lines in the high half, and its last run (an index into runs1) counted down
// from the top in the low half, so that more lines, then a last run earlier in file 1,
// make a larger key; 0 is no chain. Eight bytes a node keep twice the tree in the cache
// that a pair of fields did, and the best of two is a compare without a branch. (A
// chain's total is at most the lines of file 1, which an int counts.)
using Chain = std::uint64_t;
constexpr Chain kNoChain = 0;

Chain MakeChain(std::int64_t lines, int last) {
    return static_cast<Chain>(lines) << 32 | (0xFFFFFFFFu - static_cast<std::uint32_t>(last));
}
std::int64_t ChainLines(Chain c) {
    return static_cast<std::int64_t>(c >> 32);
}
int ChainLast(Chain c) {
    return c == kNoChain ? kNoLine : static_cast<int>(0xFFFFFFFFu - static_cast<std::uint32_t>(c));
}

// Prefix maxima over file-2 run positions (a Fenwick tree): the best chain whose last
// run's partner stands before a given position.
class BestBefore {
public:
    explicit BestBefore(std::size_t n) : tree_(n + 1, kNoChain) {}

    // The first nodes that query(pos) and update(pos) read, to be fetched ahead. The
    // nodes near the leaves, one per partner, lie outside the cache where partners jump
    // about; the few near the root stay in it. (The caller prefetches them: GCC drops a
    // prefetch within a helper that has no other effect.)
    std::array<const Chain*, 6> firstNodes(std::size_t pos) const {
        const std::size_t last = tree_.size() - 1;
        std::size_t q = pos, u = std::min(pos + 1, last);
        std::array<const Chain*, 6> nodes{};
        for (std::size_t k = 0; k < nodes.size(); k += 2) {
            nodes[k] = &tree_[q];
            nodes[k + 1] = &tree_[u];
            q &= q - 1;
            u = std::min(u + (u & (~u + 1)), last);
        }
        return nodes;
    }
    Chain query(std::size_t before) const {
        Chain best = kNoChain;
        for (std::size_t i = before; i > 0; i &= i - 1)
            best = std::max(best, tree_[i]);
        return best;
    }
    void update(std::size_t pos, Chain c) {
        for (std::size_t i = pos + 1; i < tree_.size(); i += i & (~i + 1))
            tree_[i] = std::max(tree_[i], c);
    }

private:
    std::vector<Chain> tree_;
};

// Runs ahead whose partner's tree nodes are fetched before they are read.
constexpr std::size_t kAhead = 32;

bool IsPaired(const LineRange& r) {
    return r.partnerRange != kNoLine;
}

} // namespace

std::vector<char> StayingRuns(const RangeList& runs1, const RangeList& runs2) {
    const std::size_t n1 = runs1.size();
    std::vector<char> inChain(n1, 0);
    std::vector<int> previous(n1, kNoLine);
    BestBefore best(runs2.size());
    Chain overall = kNoChain;
    for (std::size_t i = 0; i < n1; ++i) {
        if (i + kAhead < n1 && IsPaired(runs1[i + kAhead]))
            for (const Chain* node :
                 best.firstNodes(static_cast<std::size_t>(runs1[i + kAhead].partnerRange)))
                __builtin_prefetch(node);
        const LineRange& r = runs1[i];
        if (!IsPaired(r))
            continue;
        const auto partner = static_cast<std::size_t>(r.partnerRange);
        const Chain before = best.query(partner);
        const Chain here = MakeChain(ChainLines(before) + r.lineCount(), static_cast<int>(i));
        previous[i] = ChainLast(before);
        best.update(partner, here);
        overall = std::max(overall, here);
    }
    for (int i = ChainLast(overall); i != kNoLine; i = previous[static_cast<std::size_t>(i)])
        inChain[static_cast<std::size_t>(i)] = 1;
    return inChain;
}

} // namespace vel
