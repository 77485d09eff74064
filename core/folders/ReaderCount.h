#pragma once
// How much of the machine a folder comparison uses at once, and a way to spread a
// loop over that many threads.

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <thread>
#include <vector>

namespace vel {

// The number of readers: the cores this process may run on, at most 8, and 1 on a
// single core.
int DefaultReaderCount();

// Calls f(begin, end) over [0, count) in chunks of `chunk`, on up to
// DefaultReaderCount() threads (this one among them); f must be safe to run at once on
// different chunks. Short loops run on this thread alone.
template <class F> void ForEachChunk(std::size_t count, std::size_t chunk, F&& f) {
    const std::size_t threads =
        std::min<std::size_t>(std::size_t(DefaultReaderCount()), count / chunk);
    if (threads < 2) {
        f(std::size_t(0), count);
        return;
    }
    std::atomic<std::size_t> next{0};
    auto work = [&] {
        for (std::size_t begin; (begin = next.fetch_add(chunk)) < count;)
            f(begin, std::min(count, begin + chunk));
    };
    std::vector<std::thread> helpers;
    helpers.reserve(threads - 1);
    for (std::size_t i = 1; i < threads; ++i)
        helpers.emplace_back(work);
    work();
    for (std::thread& t : helpers)
        t.join();
}

} // namespace vel
