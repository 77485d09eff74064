#include "core/engine/PairedNearby.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

namespace vel {
namespace {

// The counts against a count of the lines around each line, for reaches from none to
// more than the list, from a list partly paired and then as runs are paired at random
// (single lines, runs at either end, runs longer than the reach).
TEST(PairedNearby, CountsThePairedLinesWithinReach) {
    const int reaches[] = {-1, 0, 1, 3, 7, 40};
    for (int reach : reaches) {
        SCOPED_TRACE(reach);
        std::mt19937 rng(static_cast<unsigned>(reach + 2));
        const int n = 60;
        std::vector<bool> paired(static_cast<std::size_t>(n));
        for (int i = 0; i < n; ++i)
            paired[static_cast<std::size_t>(i)] = rng() % 4 == 0;
        PairedNearby near;
        near.reset(n, reach, [&](int i) { return paired[static_cast<std::size_t>(i)]; });
        auto expectCounts = [&] {
            for (int i = 0; i < n; ++i) {
                int within = 0;
                for (int k = std::max(i - reach, 0); k <= std::min(i + reach, n - 1); ++k)
                    within += paired[static_cast<std::size_t>(k)];
                ASSERT_EQ(near.at(i), within) << "line " << i;
            }
        };
        expectCounts();
        for (int step = 0; step < 40; ++step) {
            // The longest unpaired run from a random line, cut at random.
            int first = static_cast<int>(rng() % n);
            while (first < n && paired[static_cast<std::size_t>(first)])
                ++first;
            if (first == n)
                continue;
            int last = first;
            while (last + 1 < n && !paired[static_cast<std::size_t>(last + 1)] && rng() % 8 != 0)
                ++last;
            for (int i = first; i <= last; ++i)
                paired[static_cast<std::size_t>(i)] = true;
            near.pairedRun(first, last);
            expectCounts();
        }
    }
}

} // namespace
} // namespace vel
