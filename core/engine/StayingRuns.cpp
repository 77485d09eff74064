#include "core/engine/StayingRuns.h"

#include <algorithm>
#include <array>
#include <cstdint>

namespace vel {
namespace {

// The best chain ending at some run: its total of lines and its last run (an index
// into runs1). Better means more lines, then a last run earlier in file 1.
struct Chain {
    std::int64_t lines = 0;
    int last = kNoLine;

    bool betterThan(const Chain& o) const {
        if (last == kNoLine || o.last == kNoLine)
            return o.last == kNoLine && last != kNoLine;
        return lines != o.lines ? lines > o.lines : last < o.last;
    }
};

// Prefix maxima over file-2 run positions (a Fenwick tree): the best chain whose last
// run's partner stands before a given position.
class BestBefore {
public:
    explicit BestBefore(std::size_t n) : tree_(n + 1) {}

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
        Chain best;
        for (std::size_t i = before; i > 0; i &= i - 1)
            if (tree_[i].betterThan(best))
                best = tree_[i];
        return best;
    }
    void update(std::size_t pos, const Chain& c) {
        for (std::size_t i = pos + 1; i < tree_.size(); i += i & (~i + 1))
            if (c.betterThan(tree_[i]))
                tree_[i] = c;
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
    Chain overall;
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
        Chain here{before.lines + r.lineCount(), static_cast<int>(i)};
        previous[i] = before.last;
        best.update(partner, here);
        if (here.betterThan(overall))
            overall = here;
    }
    for (int i = overall.last; i != kNoLine; i = previous[static_cast<std::size_t>(i)])
        inChain[static_cast<std::size_t>(i)] = 1;
    return inChain;
}

} // namespace vel
