// The file digest: the same bytes give the same digest however they arrive, and a
// change anywhere (a byte, a trailing zero, a swap between blocks) gives another.

#include "core/io/ContentHash.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace vel;

namespace {

std::uint64_t Digest(const std::string& bytes, const std::vector<std::size_t>& pieces) {
    ContentHash h;
    std::size_t at = 0;
    for (std::size_t n : pieces) {
        h.add(bytes.data() + at, n);
        at += n;
    }
    h.add(bytes.data() + at, bytes.size() - at);
    return h.value();
}

std::string Sample(std::size_t n) {
    std::string s(n, '\0');
    for (std::size_t i = 0; i < n; ++i)
        s[i] = static_cast<char>((i * 131 + 7) % 251);
    return s;
}

TEST(ContentHash, EqualBytesGiveEqualDigestsHoweverCut) {
    for (std::size_t size : {0u, 1u, 7u, 8u, 31u, 32u, 33u, 100u, 1000u}) {
        const std::string bytes = Sample(size);
        const std::uint64_t whole = Digest(bytes, {});
        const std::vector<std::vector<std::size_t>> cuts = {
            {1}, {0, 0, 1}, {7, 1}, {31}, {32}, {33, 1}, {3, 5, 9, 17}, {16, 16, 16}};
        for (const auto& cut : cuts) {
            std::size_t sum = 0;
            for (std::size_t n : cut)
                sum += n;
            if (sum <= size) {
                EXPECT_EQ(Digest(bytes, cut), whole) << size << " bytes, cut at " << cut[0];
            }
        }
        std::vector<std::size_t> singles(size, 1);
        EXPECT_EQ(Digest(bytes, singles), whole) << size << " bytes one by one";
    }
}

TEST(ContentHash, AChangeAnywhereChangesTheDigest) {
    const std::string base = Sample(100);
    const std::uint64_t digest = Digest(base, {});
    std::string changed = base;
    for (std::size_t at : {0u, 7u, 8u, 31u, 32u, 63u, 64u, 95u, 96u, 99u}) {
        changed[at] = static_cast<char>(changed[at] ^ 1);
        EXPECT_NE(Digest(changed, {}), digest) << "byte " << at;
        changed[at] = base[at];
    }
    EXPECT_NE(Digest(base + '\0', {}), digest) << "a trailing zero";
    EXPECT_NE(Digest(std::string(8, '\0'), {}), Digest(std::string(16, '\0'), {}));
    // Two blocks swapped: the lanes of a block are not summed in any order.
    std::string swapped = base.substr(32, 32) + base.substr(0, 32) + base.substr(64);
    EXPECT_NE(Digest(swapped, {}), digest);
}

} // namespace
