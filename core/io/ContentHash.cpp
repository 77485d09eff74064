#include "core/io/ContentHash.h"

#include <cstring>

namespace vel {

namespace {
constexpr std::uint64_t kMul1 = 0xff51afd7ed558ccdull;
constexpr std::uint64_t kMul2 = 0xc4ceb9fe1a85ec53ull;

inline std::uint64_t Rotl(std::uint64_t x, int r) {
    return (x << r) | (x >> (64 - r));
}
inline std::uint64_t Mix(std::uint64_t h, std::uint64_t w) {
    return Rotl(h ^ (w * kMul1), 29) * kMul2;
}
} // namespace

void ContentHash::block(const char* p) {
    for (std::size_t k = 0; k < kLanes; ++k) {
        std::uint64_t w;
        std::memcpy(&w, p + 8 * k, 8);
        lanes_[k] = Mix(lanes_[k], w);
    }
}

void ContentHash::add(const char* p, std::size_t n) {
    total_ += n;
    if (tailLength_ > 0) {
        const std::size_t take = n < kBlock - tailLength_ ? n : kBlock - tailLength_;
        std::memcpy(tail_ + tailLength_, p, take);
        tailLength_ += take;
        p += take;
        n -= take;
        if (tailLength_ < kBlock)
            return;
        block(reinterpret_cast<const char*>(tail_));
        tailLength_ = 0;
    }
    for (; n >= kBlock; p += kBlock, n -= kBlock)
        block(p);
    std::memcpy(tail_, p, n);
    tailLength_ = n;
}

std::uint64_t ContentHash::value() const {
    // The lanes in order, then the bytes short of a block, 8 at a time, the last ones
    // padded with zeros.
    std::uint64_t h = lanes_[0];
    for (std::size_t k = 1; k < kLanes; ++k)
        h = Mix(h, lanes_[k]);
    for (std::size_t at = 0; at < tailLength_; at += 8) {
        std::uint64_t w = 0;
        std::memcpy(&w, tail_ + at, tailLength_ - at < 8 ? tailLength_ - at : 8);
        h = Mix(h, w);
    }
    // The length goes in last, so that trailing zero bytes change the digest.
    h ^= total_;
    h ^= h >> 33;
    h *= kMul1;
    h ^= h >> 33;
    return h;
}

} // namespace vel
