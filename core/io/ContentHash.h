#pragma once
// A 64-bit digest of a file's bytes, fed in pieces of any size: equal bytes give equal
// digests however they were cut. It tells a file that changed since it was read from
// one that did not; it is no defence against a file made to collide on purpose. It is
// never stored: a load and the save check of the same run compute it alike.
//
// The accumulation is that of XXH3 (Yann Collet): the bytes go in stripes of 64 into
// eight 64-bit lanes, each lane adding the product of the two halves of its word mixed
// with a key of the stripe's place, and its neighbour's word itself; after each block
// of 16 stripes the lanes are scrambled, so that stripes do not commute across blocks.
// Its multiplies are 32 by 32 bits, which the vector units do two or four at a time:
// the digest is taken over every byte a load reads (UTF-32 files included), and a
// chain of 64-bit multiplies took an eighth of the load of a UTF-32 file.

#include <cstddef>
#include <cstdint>

namespace vel {

class ContentHash {
public:
    void add(const char* p, std::size_t n);
    // The digest of everything added so far (adding may go on afterwards).
    std::uint64_t value() const;

    static constexpr std::size_t kLanes = 8;
    static constexpr std::size_t kStripe = 8 * kLanes;
    static constexpr std::size_t kStripes = 16;
    static constexpr std::size_t kBlock = kStripe * kStripes;

private:
    std::uint64_t lanes_[kLanes] = {
        0x9e3779b97f4a7c15ull, 0xbf58476d1ce4e5b9ull, 0x94d049bb133111ebull, 0x2545f4914f6cdd1dull,
        0xd6e8feb86659fd93ull, 0xa0761d6478bd642full, 0xe7037ed1a0b428dbull, 0x8ebc6af09c88c6e3ull};
    std::uint64_t total_ = 0;
    unsigned char tail_[kBlock] = {};
    std::size_t tailLength_ = 0;
};

} // namespace vel
