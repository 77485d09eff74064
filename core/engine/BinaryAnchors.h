#pragma once
// The long identical stretches of two files in binary analysis, found before the byte
// matcher runs so that it only has to look at what lies between them. Two bytes count as
// equal as the matcher pairs them: when their hashes (the byte and the up to three bytes
// before it, ByteList::hash) are equal. A stretch is a diagonal run of such bytes, grown
// both ways as far as the hashes agree, as the matcher's own extension grows a pair.

#include <cstddef>
#include <cstdint>
#include <vector>

namespace vel {

// Bytes of the blocks whose fingerprints find the stretches: one stretch is found once
// it holds a whole block of the second file at a multiple of this.
constexpr int kAnchorBlockBytes = 64;
// Stretches shorter than this are left to the matcher; it must leave room for the
// matcher's context on both sides (kAnchorContextBytes).
constexpr int kMinAnchorBytes = 1024;

// An identical stretch: bytes first1.. of file 1 against first2.. of file 2.
struct ByteAnchor {
    int first1 = 0, first2 = 0, length = 0;
    int end1() const { return first1 + length; }
    int end2() const { return first2 + length; }
};

// One file's bytes and the hash weights of its match size.
struct ByteView {
    const unsigned char* data = nullptr;
    int count = 0;
    const std::uint32_t* weights = nullptr;
    std::uint32_t hash(int i) const {
        std::uint32_t h = data[i];
        for (int k = 1; k <= 3 && k <= i; ++k)
            h += weights[k - 1] * data[i - k];
        return h;
    }
};

// The stretches, in the order of file 1, none overlapping another on either side: the
// common start and the common end as the matcher's first extensions pair them (either
// may be empty and is then left out), and between them every stretch of at least
// kMinAnchorBytes whose block is found. Of the places in file 2 that hold a block, the
// one on the diagonal of the stretch found last is taken, else the first after it in
// file 2, else the first one free; a block moved far away is found at its new place.
std::vector<ByteAnchor> FindByteAnchors(const ByteView& file1, const ByteView& file2);

} // namespace vel
