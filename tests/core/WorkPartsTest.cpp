// Work cut into parts on several threads: every part runs once, whether threads start
// or not, and a part's exception reaches the caller.

#include "core/WorkParts.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <system_error>

namespace vel {
namespace {

TEST(WorkParts, EveryPartRunsOnceHoweverManyThreadsStart) {
    const struct {
        std::size_t parts;
        unsigned threads;
        int starts; // threads the system gives; -1: as many as asked
    } cases[] = {
        {0, 4, -1}, {1, 4, -1},  {7, 1, -1},
        {7, 3, -1}, {50, 8, -1}, {50, 8, 0}, // none starts: the caller takes every part
        {50, 8, 2},                          // two start, the rest do not
    };
    for (const auto& c : cases) {
        std::vector<std::atomic<int>> runs(c.parts);
        std::atomic<int> started{0};
        std::vector<std::thread::id> by(c.parts);
        auto start = [&](auto& work) {
            if (c.starts >= 0 && started >= c.starts)
                throw std::system_error(
                    std::make_error_code(std::errc::resource_unavailable_try_again));
            ++started;
            return std::thread(std::ref(work));
        };
        RunParts(
            c.parts, c.threads,
            [&](std::size_t k) {
                ++runs[k];
                by[k] = std::this_thread::get_id();
            },
            start);
        for (std::size_t k = 0; k < c.parts; ++k)
            ASSERT_EQ(runs[k], 1) << c.parts << " parts on " << c.threads << ", part " << k;
        EXPECT_LE(started, c.starts >= 0 ? c.starts : static_cast<int>(c.threads) - 1);
        if (c.starts == 0 || c.threads == 1) {
            for (std::size_t k = 0; k < c.parts; ++k)
                ASSERT_EQ(by[k], std::this_thread::get_id()) << c.parts << ", part " << k;
        }
    }
}

TEST(WorkParts, PartsExceptionReachesTheCaller) {
    for (unsigned threads : {1u, 4u}) {
        std::atomic<int> ran{0};
        EXPECT_THROW(RunParts(100, threads,
                              [&](std::size_t k) {
                                  ++ran;
                                  if (k == 10)
                                      throw std::runtime_error("part");
                              }),
                     std::runtime_error)
            << threads;
        if (threads == 1) {
            EXPECT_EQ(ran, 11); // the parts before it, and none after it
        }
    }
}

} // namespace
} // namespace vel
