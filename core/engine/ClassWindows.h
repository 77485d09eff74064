#pragma once
// A set of keys that are windows of a file's sequence of line classes: the classes of
// lines x - n .. x + n, numbered by their places in the order they were added. A key is
// kept as the line whose window it is, so a look-up compares classes already in memory
// and allocates nothing.

#include <cstdint>
#include <vector>

namespace vel {

class ClassWindows {
public:
    // The windows of `classes` (a file's classes by line) of `width` lines, each key given
    // by its first line. The classes must outlive the set and never change.
    void reset(const std::uint32_t* classes, int width);
    // The place of the window at first line `first`, or -1.
    int find(int first) const;
    // Adds the window at first line `first` (one that find does not know) and returns its
    // place: size() before the call.
    int add(int first);
    std::size_t size() const { return firsts_.size(); }
    void clear();

private:
    // Slots per key at least: a probe then ends within a few slots.
    static constexpr std::size_t kSlotsPerKey = 2;
    std::uint64_t hashOf(int first) const;
    bool same(int a, int b) const;
    // The slot of the window at `first` of hash h: its own, or the empty one it would take.
    std::size_t slotOf(int first, std::uint64_t h) const;
    void grow();

    const std::uint32_t* classes_ = nullptr;
    int width_ = 0;
    std::vector<std::uint32_t> slots_;  // place + 1, 0 empty; a power of two of them
    std::vector<int> firsts_;           // by place: the key's first line
    std::vector<std::uint64_t> hashes_; // by place
};

} // namespace vel
