#pragma once
// A 64-bit digest of a file's bytes, fed in pieces of any size: equal bytes give equal
// digests however they were cut. It tells a file that changed since it was read from
// one that did not; it is no defence against a file made to collide on purpose.

#include <cstddef>
#include <cstdint>

namespace vel {

class ContentHash {
public:
    void add(const char* p, std::size_t n);
    // The digest of everything added so far (adding may go on afterwards).
    std::uint64_t value() const;

private:
    void word(std::uint64_t w);

    std::uint64_t h_ = 0x9e3779b97f4a7c15ull;
    std::uint64_t total_ = 0;
    unsigned char tail_[8] = {};
    unsigned tailLength_ = 0;
};

} // namespace vel
