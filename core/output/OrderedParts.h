#pragma once
// A long output made in parts on several threads and taken in order on the caller's:
// the rows of a report are formatted independently of one another, while the writing
// that follows must see them in row order.

#include <condition_variable>
#include <exception>
#include <mutex>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

namespace vel {

// The rows of a long report go out in parts of this many, made on several threads at
// once (reports of a million rows spend most of their time making row texts).
constexpr int kReportPartRows = 4096;

// Four threads where there are four, else one: a thread that makes parts for another to
// write works about half again as slowly as one that does both, so that two measured no
// faster than one alone.
inline int ReportThreads() {
    return std::thread::hardware_concurrency() >= 4 ? 4 : 1;
}

// make(k, part) appends part k (0 <= k < count) to an empty string, on one of up to
// `threads` threads at once (so it must only read what they share); take(part) gets
// the parts in order on the calling thread and returns false to stop. At most twice
// `threads` parts wait made ahead of the one taken. False when take stopped; an
// exception from make is thrown here once the threads are done.
template <typename Make, typename Take>
bool TakeInOrder(int count, int threads, Make make, Take take) {
    auto alone = [&] {
        std::string part;
        for (int k = 0; k < count; ++k) {
            part.clear();
            make(k, part);
            if (!take(part))
                return false;
        }
        return true;
    };
    if (threads <= 1 || count <= 1)
        return alone();
    const int window = 2 * threads;
    std::vector<std::string> parts(static_cast<std::size_t>(window));
    std::vector<char> ready(static_cast<std::size_t>(window), 0);
    std::mutex m;
    std::condition_variable cv;
    int next = 0, taken = 0; // the next part to make, and how many were taken
    bool stop = false;
    std::exception_ptr fault;
    auto slot = [window](int k) { return static_cast<std::size_t>(k % window); };
    auto work = [&] {
        // Each thread makes its part in a string of its own and swaps it in: strings side
        // by side in the vector share cache lines, and every append would move them.
        std::string mine;
        std::unique_lock<std::mutex> lock(m);
        for (;;) {
            cv.wait(lock, [&] { return stop || next >= count || next < taken + window; });
            if (stop || next >= count)
                return;
            const int k = next++;
            lock.unlock();
            try {
                mine.clear();
                make(k, mine);
            } catch (...) {
                lock.lock();
                fault = std::current_exception();
                stop = true;
                cv.notify_all();
                return;
            }
            lock.lock();
            parts[slot(k)].swap(mine);
            ready[slot(k)] = 1;
            cv.notify_all();
        }
    };
    std::vector<std::thread> pool;
    auto finish = [&] {
        {
            std::lock_guard<std::mutex> lock(m);
            stop = true;
        }
        cv.notify_all();
        for (std::thread& t : pool)
            t.join();
    };
    try {
        for (int t = 0; t < threads; ++t)
            pool.emplace_back(work);
    } catch (const std::system_error&) {
        // No thread to be had: nothing is taken yet, so the parts are made here.
        finish();
        return alone();
    }
    bool going = true;
    for (int k = 0; k < count && going; ++k) {
        std::unique_lock<std::mutex> lock(m);
        cv.wait(lock, [&] { return ready[slot(k)] || stop; });
        if (!ready[slot(k)])
            break; // a part failed
        lock.unlock();
        going = take(parts[slot(k)]);
        lock.lock();
        ready[slot(k)] = 0;
        ++taken;
        cv.notify_all();
    }
    finish();
    if (fault)
        std::rethrow_exception(fault);
    return going;
}

} // namespace vel
