#include "core/engine/ContextIndex.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <vector>

namespace vel {
namespace {

// Walks the trie from the root and checks what the searches rely on: every candidate
// is in exactly one leaf; a node's candidates share its first `depth` keys; children
// split their parent in increasing order of the key they differ in; a leaf of several
// candidates holds lines alike in every key, in file order; minLine is the first line.
void ExpectWellFormed(const ContextIndex& index, const std::vector<int>& candidates,
                      const std::vector<std::uint32_t>& keys) {
    auto key = [&](int line, int k) {
        return keys[static_cast<std::size_t>(line + index.offset(k))];
    };
    std::vector<int> seen, stack{0};
    std::vector<std::vector<std::uint32_t>> leafKeys; // in depth-first order
    while (!stack.empty()) {
        const ContextIndex::Node nd = index.node(stack.back());
        stack.pop_back();
        ASSERT_LT(nd.lo, nd.hi);
        int least = index.line(nd.lo);
        for (int i = nd.lo; i < nd.hi; ++i) {
            least = std::min(least, index.line(i));
            for (int k = 0; k < nd.depth; ++k)
                ASSERT_EQ(key(index.line(i), k), key(index.line(nd.lo), k));
        }
        EXPECT_EQ(nd.minLine, least);
        if (nd.children == 0) {
            EXPECT_TRUE(nd.hi - nd.lo == 1 || nd.depth == index.length());
            for (int i = nd.lo; i < nd.hi; ++i) {
                seen.push_back(index.line(i));
                if (i > nd.lo) {
                    EXPECT_LT(index.line(i - 1), index.line(i)) << "ties in file order";
                }
            }
            std::vector<std::uint32_t> sequence;
            for (int k = 0; k < index.length(); ++k)
                sequence.push_back(key(index.line(nd.lo), k));
            leafKeys.push_back(sequence);
            continue;
        }
        int at = nd.lo;
        for (int c = nd.firstChild; c < nd.firstChild + nd.children; ++c) {
            const ContextIndex::Node child = index.node(c);
            EXPECT_EQ(child.lo, at);
            EXPECT_GT(child.depth, nd.depth);
            if (c > nd.firstChild) {
                EXPECT_LT(key(index.line(index.node(c - 1).lo), nd.depth),
                          key(index.line(child.lo), nd.depth));
            }
            at = child.hi;
        }
        EXPECT_EQ(at, nd.hi);
        for (int c = nd.firstChild + nd.children - 1; c >= nd.firstChild; --c)
            stack.push_back(c);
    }
    std::vector<int> expected = candidates;
    std::sort(expected.begin(), expected.end());
    std::sort(seen.begin(), seen.end());
    EXPECT_EQ(seen, expected);
    EXPECT_TRUE(std::is_sorted(leafKeys.begin(), leafKeys.end()));
}

TEST(ContextIndex, NodesSplitTheirCandidatesByKey) {
    // Keys from a small alphabet, some alike in their low 16 bits, so that long runs tie and
    // every digit of the large ranges' radix sort and the small ranges' comparison sort
    // both come into play; candidates in no particular order. The keys are sorted as
    // many at a time as their bits allow: two of 32 bits, three of 17, all of 2 (the
    // alphabet of a file of braces, whose last key goes to the lowest bits).
    const std::uint32_t alphabet[] = {0, 1, 2, 65536, 65537};
    std::mt19937 rng(11);
    for (const int bits : {32, 17, 2}) {
        for (int count : {1, 300, 5000}) {
            std::vector<std::uint32_t> keys(static_cast<std::size_t>(count) + 8);
            for (std::uint32_t& k : keys)
                k = bits == 2 ? rng() % 4 : alphabet[rng() % (rng() % 4 == 0 ? 5 : 2)];
            std::vector<int> candidates;
            for (int line = 4; line < count + 4; ++line)
                candidates.push_back(line);
            std::shuffle(candidates.begin(), candidates.end(), rng);
            ContextIndex index;
            index.build(
                candidates, {1, 2, 3, -1, -2, -3},
                [&](int line) { return keys[static_cast<std::size_t>(line)]; }, bits);
            ExpectWellFormed(index, candidates, keys);
        }
    }
    // Lines taken a few at a time, as chosen lines are, the earliest most often: each
    // node's first untaken line is the least untaken line under it.
    ContextIndex index;
    std::vector<std::uint32_t> keys(2008);
    for (std::uint32_t& k : keys)
        k = alphabet[rng() % 2];
    std::vector<int> candidates;
    for (int line = 4; line < 2004; ++line)
        candidates.push_back(line);
    index.build(candidates, {1, -1, 2},
                [&](int line) { return keys[static_cast<std::size_t>(line)]; });
    std::vector<int> nodes{0};
    for (std::size_t i = 0; i < nodes.size(); ++i) {
        const ContextIndex::Node nd = index.node(nodes[i]);
        for (int c = nd.firstChild; c < nd.firstChild + nd.children; ++c)
            nodes.push_back(c);
    }
    std::vector<bool> taken(keys.size(), false);
    auto isTaken = [&](int line) { return taken[static_cast<std::size_t>(line)]; };
    for (int round = 0; round < 60; ++round) {
        for (int k = 0; k < 40; ++k)
            taken[static_cast<std::size_t>(4 + rng() % (round < 30 ? 200 + 60 * round : 2000))] =
                true;
        for (int i = 0; i < 50; ++i) {
            const int node = nodes[rng() % nodes.size()];
            const ContextIndex::Node nd = index.node(node);
            int least = -1;
            for (int k = nd.lo; k < nd.hi; ++k)
                if (!isTaken(index.line(k)) && (least < 0 || index.line(k) < least))
                    least = index.line(k);
            ASSERT_EQ(index.firstUntaken(node, isTaken), least) << "round " << round;
        }
    }
    ContextIndex none;
    none.build({}, {1, -1}, [](int) { return 0u; });
    EXPECT_TRUE(none.empty());
}

} // namespace
} // namespace vel
