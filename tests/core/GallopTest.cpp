// The doubling searches: the same lower bound as a binary search of the whole range,
// from every place a search may start.

#include "core/engine/Gallop.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace vel {
namespace {

TEST(Gallop, LowerBoundFromAnyGuessIsTheLowerBound) {
    // Empty, one value, runs of equal values (the bound is the first of its run), values
    // below the first and past the last.
    const std::vector<std::vector<int>> ranges = {
        {},
        {5},
        {1, 2, 3, 4, 5, 6, 7, 8, 9},
        {2, 2, 2, 2, 2, 2, 2},
        {1, 3, 3, 3, 3, 3, 9, 9, 12},
        {0, 1, 1, 2, 3, 5, 8, 13, 21, 34, 55, 89, 144, 233, 377, 610, 987, 1597, 2584, 4181},
    };
    for (const std::vector<int>& r : ranges) {
        for (int value = -1; value <= 4200; value += value < 40 ? 1 : 97) {
            const auto expected = std::lower_bound(r.begin(), r.end(), value);
            for (auto guess = r.begin();; ++guess) {
                ASSERT_EQ(GallopLowerBoundFrom(r.begin(), r.end(), guess, value), expected)
                    << "value " << value << " guess " << (guess - r.begin()) << " of " << r.size();
                if (guess == r.end())
                    break;
            }
            ASSERT_EQ(GallopLowerBound(r.begin(), r.end(), value), expected) << value;
        }
    }
}

} // namespace
} // namespace vel
