// Parts made on several threads and taken in order: the frame of long reports.

#include "core/output/OrderedParts.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace vel {
namespace {

// Part k of a test: its number, and more text for some parts, so that threads finish
// out of order.
void MakePart(int k, std::string& part) {
    part += std::to_string(k) + ";";
    part.append(static_cast<std::size_t>((k * 7919) % 5000), 'x');
}

TEST(OrderedParts, PartsAreTakenInOrderWhateverTheThreads) {
    for (int threads : {1, 2, 3, 8}) {
        std::string all, expected;
        for (int k = 0; k < 300; ++k)
            MakePart(k, expected);
        EXPECT_TRUE(TakeInOrder(300, threads, MakePart, [&all](const std::string& part) {
            all += part;
            return true;
        }));
        EXPECT_EQ(all, expected) << threads << " threads";
    }
}

TEST(OrderedParts, TakingStopsWhenTheTakerStops) {
    for (int threads : {1, 4}) {
        int taken = 0;
        EXPECT_FALSE(TakeInOrder(500, threads, MakePart,
                                 [&taken](const std::string&) { return ++taken < 10; }));
        EXPECT_EQ(taken, 10) << threads << " threads";
    }
}

TEST(OrderedParts, AFailedPartIsThrownAfterThePartsBeforeIt) {
    for (int threads : {1, 4}) {
        int taken = 0;
        auto make = [](int k, std::string& part) {
            if (k == 40)
                throw std::runtime_error("part 40");
            MakePart(k, part);
        };
        EXPECT_THROW(TakeInOrder(200, threads, make,
                                 [&taken](const std::string&) {
                                     ++taken;
                                     return true;
                                 }),
                     std::runtime_error);
        EXPECT_LE(taken, 40) << threads << " threads";
    }
}

} // namespace
} // namespace vel
