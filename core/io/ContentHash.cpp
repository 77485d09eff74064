#include "core/io/ContentHash.h"

#include <cstring>

namespace vel {

namespace {
constexpr std::uint64_t kMul1 = 0xff51afd7ed558ccdull;
constexpr std::uint64_t kMul2 = 0xc4ceb9fe1a85ec53ull;

inline std::uint64_t Rotl(std::uint64_t x, int r) {
    return (x << r) | (x >> (64 - r));
}
} // namespace

void ContentHash::word(std::uint64_t w) {
    h_ = Rotl(h_ ^ (w * kMul1), 29) * kMul2;
}

void ContentHash::add(const char* p, std::size_t n) {
    total_ += n;
    if (tailLength_ > 0) {
        const std::size_t take = n < 8 - tailLength_ ? n : 8 - tailLength_;
        std::memcpy(tail_ + tailLength_, p, take);
        tailLength_ += static_cast<unsigned>(take);
        p += take;
        n -= take;
        if (tailLength_ < 8)
            return;
        std::uint64_t w;
        std::memcpy(&w, tail_, 8);
        word(w);
        tailLength_ = 0;
    }
    for (; n >= 8; p += 8, n -= 8) {
        std::uint64_t w;
        std::memcpy(&w, p, 8);
        word(w);
    }
    std::memcpy(tail_, p, n);
    tailLength_ = static_cast<unsigned>(n);
}

std::uint64_t ContentHash::value() const {
    std::uint64_t h = h_;
    if (tailLength_ > 0) {
        std::uint64_t w = 0;
        std::memcpy(&w, tail_, tailLength_);
        h = Rotl(h ^ (w * kMul1), 29) * kMul2;
    }
    // The length goes in last, so that trailing zero bytes change the digest.
    h ^= total_;
    h ^= h >> 33;
    h *= kMul1;
    h ^= h >> 33;
    return h;
}

} // namespace vel
