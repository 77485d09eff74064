#include "core/engine/ClassWindows.h"

#include <algorithm>
#include <cstring>

namespace vel {

void ClassWindows::reset(const std::uint32_t* classes, int width) {
    classes_ = classes;
    width_ = width;
    clear();
}

void ClassWindows::clear() {
    std::fill(slots_.begin(), slots_.end(), 0);
    firsts_.clear();
    hashes_.clear();
}

// A multiply-xorshift mix of each class in turn; the top bits pick the slot.
std::uint64_t ClassWindows::hashOf(int first) const {
    const std::uint32_t* c = classes_ + first;
    std::uint64_t h = 0x9e3779b97f4a7c15ull;
    for (int i = 0; i < width_; ++i) {
        h = (h ^ c[i]) * 0xff51afd7ed558ccdull;
        h ^= h >> 29;
    }
    return h;
}

bool ClassWindows::same(int a, int b) const {
    return std::memcmp(classes_ + a, classes_ + b,
                       static_cast<std::size_t>(width_) * sizeof(std::uint32_t)) == 0;
}

std::size_t ClassWindows::slotOf(int first, std::uint64_t h) const {
    const std::size_t mask = slots_.size() - 1;
    for (std::size_t s = static_cast<std::size_t>(h >> 32) & mask;; s = (s + 1) & mask) {
        const std::uint32_t place = slots_[s];
        if (place == 0)
            return s;
        if (hashes_[place - 1] == h && same(firsts_[place - 1], first))
            return s;
    }
}

int ClassWindows::find(int first) const {
    if (firsts_.empty())
        return -1;
    const std::uint32_t place = slots_[slotOf(first, hashOf(first))];
    return static_cast<int>(place) - 1;
}

int ClassWindows::add(int first) {
    if ((firsts_.size() + 1) * kSlotsPerKey > slots_.size())
        grow();
    const std::uint64_t h = hashOf(first);
    const auto place = static_cast<std::uint32_t>(firsts_.size());
    slots_[slotOf(first, h)] = place + 1;
    firsts_.push_back(first);
    hashes_.push_back(h);
    return static_cast<int>(place);
}

void ClassWindows::grow() {
    slots_.assign(std::max<std::size_t>(64, slots_.size() * 2), 0);
    const std::size_t mask = slots_.size() - 1;
    for (std::size_t p = 0; p < firsts_.size(); ++p) {
        std::size_t s = static_cast<std::size_t>(hashes_[p] >> 32) & mask;
        while (slots_[s] != 0)
            s = (s + 1) & mask;
        slots_[s] = static_cast<std::uint32_t>(p + 1);
    }
}

} // namespace vel
