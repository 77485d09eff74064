#include "core/engine/ClassWindows.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <random>
#include <vector>

namespace vel {
namespace {

// Every window of a sequence of few classes, added in turn where find does not know it:
// a window equal to one added is found at that one's place, every other is not, through
// the growths of the table, and clear forgets them all.
TEST(ClassWindows, EqualWindowsShareAPlaceAndOthersNone) {
    struct Case {
        int width, classes, lines;
    };
    const Case cases[] = {{1, 3, 50}, {3, 2, 200}, {5, 3, 3000}, {13, 3, 20000}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.width);
        std::mt19937 rng(c.width);
        std::vector<std::uint32_t> seq(static_cast<std::size_t>(c.lines));
        for (std::uint32_t& v : seq)
            v = static_cast<std::uint32_t>(rng() % static_cast<unsigned>(c.classes));
        ClassWindows windows;
        windows.reset(seq.data(), c.width);
        std::map<std::vector<std::uint32_t>, int> places; // the reference
        for (int first = 0; first + c.width <= c.lines; ++first) {
            const std::vector<std::uint32_t> key(seq.begin() + first,
                                                 seq.begin() + first + c.width);
            const auto known = places.find(key);
            const int found = windows.find(first);
            ASSERT_EQ(found, known == places.end() ? -1 : known->second) << "at " << first;
            if (known == places.end()) {
                const int place = windows.add(first);
                ASSERT_EQ(place, static_cast<int>(places.size()));
                places.emplace(key, place);
            }
        }
        EXPECT_EQ(windows.size(), places.size());
        windows.clear();
        EXPECT_EQ(windows.size(), 0u);
        EXPECT_EQ(windows.find(0), -1);
        EXPECT_EQ(windows.add(c.lines - c.width), 0);
        EXPECT_EQ(windows.find(c.lines - c.width), 0);
    }
}

} // namespace
} // namespace vel
