#pragma once
// A 64-bit digest of a file's bytes, fed in pieces of any size: equal bytes give equal
// digests however they were cut. It tells a file that changed since it was read from
// one that did not; it is no defence against a file made to collide on purpose.
//
// The bytes go in blocks of 32 into four lanes of 8 bytes each: the lanes' multiplies
// do not wait for each other, which makes the digest about four times as fast as one
// chain (it is taken over every byte a load reads, UTF-32 files included).

#include <cstddef>
#include <cstdint>

namespace vel {

class ContentHash {
public:
    void add(const char* p, std::size_t n);
    // The digest of everything added so far (adding may go on afterwards).
    std::uint64_t value() const;

private:
    static constexpr std::size_t kLanes = 4;
    static constexpr std::size_t kBlock = 8 * kLanes;
    void block(const char* p);

    std::uint64_t lanes_[kLanes] = {0x9e3779b97f4a7c15ull, 0xbf58476d1ce4e5b9ull,
                                    0x94d049bb133111ebull, 0x2545f4914f6cdd1dull};
    std::uint64_t total_ = 0;
    unsigned char tail_[kBlock] = {};
    std::size_t tailLength_ = 0;
};

} // namespace vel
