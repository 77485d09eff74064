#pragma once
// Work cut into parts that read and write nothing in common, run on several threads at
// once. The parts are taken in turn from one counter, so how they fall to threads does
// not matter to what they compute: the caller gets the same results from one thread as
// from many, and the calling thread takes every part when none other starts.

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <exception>
#include <mutex>
#include <thread>
#include <vector>

namespace vel {

// The threads a machine runs at once, at least 1; asked once (the system reads it from
// files each time).
inline unsigned MachineThreads() {
    static const unsigned threads = std::max(1u, std::thread::hardware_concurrency());
    return threads;
}

// Runs part(k) once for every k of [0, parts) on up to `threads` threads, the calling
// one among them, and returns when all have ended. A thread that the system does not
// give (std::system_error from `start`, which starts a thread on the function handed to
// it, or anything else it throws) leaves its share to the others. Once a part throws, no part is
// begun; the first exception is thrown here after the threads have ended.
template <typename Part, typename Start>
void RunParts(std::size_t parts, unsigned threads, Part part, Start start) {
    std::atomic<std::size_t> next{0};
    std::atomic<bool> failed{false};
    std::exception_ptr fault;
    std::mutex faultLock;
    auto work = [&] {
        for (std::size_t k; !failed.load() && (k = next.fetch_add(1)) < parts;) {
            try {
                part(k);
            } catch (...) {
                const std::lock_guard<std::mutex> hold(faultLock);
                if (!fault)
                    fault = std::current_exception();
                failed = true;
            }
        }
    };
    std::vector<std::thread> pool;
    const std::size_t others =
        std::min<std::size_t>(threads > 0 ? threads - 1 : 0, parts > 0 ? parts - 1 : 0);
    try {
        pool.reserve(others);
        for (std::size_t t = 0; t < others; ++t)
            pool.push_back(start(work));
    } catch (...) {
        // No more threads to be had (std::system_error, or no memory for one): those
        // started and this one take every part.
    }
    work();
    for (std::thread& t : pool)
        t.join();
    if (fault)
        std::rethrow_exception(fault);
}

template <typename Part> void RunParts(std::size_t parts, unsigned threads, Part part) {
    RunParts(parts, threads, part, [](auto& work) { return std::thread(std::ref(work)); });
}

} // namespace vel
