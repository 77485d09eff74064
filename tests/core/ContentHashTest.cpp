// The file digest: the same bytes give the same digest however they arrive, and a
// change anywhere (a byte, a trailing zero, stripes or blocks swapped) gives another;
// under each vector level the processor has, and alike under all of them.

#include "core/io/ContentHash.h"
#include "core/CpuFeatures.h"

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
        s[i] = static_cast<char>((i * 131 + 7 + (i >> 8)) % 251);
    return s;
}

class ContentHashLevels : public ::testing::TestWithParam<VectorLevel> {
protected:
    void SetUp() override { CapVectorLevel(GetParam()); }
    void TearDown() override { CapVectorLevel(VectorLevel::Avx2); }
};

constexpr std::size_t kBlock = ContentHash::kBlock, kStripe = ContentHash::kStripe;

TEST_P(ContentHashLevels, EqualBytesGiveEqualDigestsHoweverCut) {
    for (std::size_t size : {0u, 1u, 7u, 8u, 63u, 64u, 65u, 1000u, 1023u, 1024u, 1025u, 3000u}) {
        const std::string bytes = Sample(size);
        const std::uint64_t whole = Digest(bytes, {});
        const std::vector<std::vector<std::size_t>> cuts = {
            {1},     {0, 0, 1},     {7, 1},    {63},   {64},
            {65, 1}, {3, 5, 9, 17}, {1023, 2}, {1024}, {1000, 1000, 24}};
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

TEST_P(ContentHashLevels, AChangeAnywhereChangesTheDigest) {
    const std::string base = Sample(3 * kBlock + 100);
    const std::uint64_t digest = Digest(base, {});
    std::string changed = base;
    for (std::size_t at : {0u, 7u, 8u, 31u, 32u, 63u, 64u, 1023u, 1024u, 2100u, 3170u, 3171u}) {
        for (int bit : {0, 7}) {
            changed[at] = static_cast<char>(changed[at] ^ (1 << bit));
            EXPECT_NE(Digest(changed, {}), digest) << "byte " << at << " bit " << bit;
            changed[at] = base[at];
        }
    }
    EXPECT_NE(Digest(base + '\0', {}), digest) << "a trailing zero";
    EXPECT_NE(Digest(std::string(8, '\0'), {}), Digest(std::string(16, '\0'), {}));
    EXPECT_NE(Digest(std::string(kBlock, '\0'), {}), Digest(std::string(2 * kBlock, '\0'), {}));
    // Stripes swapped within a block, and whole blocks swapped: neither is summed in
    // any order.
    const auto swap = [&](std::size_t a, std::size_t b, std::size_t n) {
        std::string s = base;
        s.replace(a, n, base, b, n);
        s.replace(b, n, base, a, n);
        return Digest(s, {});
    };
    EXPECT_NE(swap(0, kStripe, kStripe), digest);
    EXPECT_NE(swap(3 * kStripe, 9 * kStripe, kStripe), digest);
    EXPECT_NE(swap(0, kBlock, kBlock), digest);
    EXPECT_NE(swap(kBlock, 2 * kBlock, kBlock), digest);
}

TEST(ContentHash, EveryVectorLevelGivesTheSameDigest) {
    for (std::size_t size : {100u, 1024u, 5000u}) {
        const std::string bytes = Sample(size);
        CapVectorLevel(VectorLevel::Baseline);
        const std::uint64_t narrow = Digest(bytes, {});
        CapVectorLevel(VectorLevel::Avx2);
        EXPECT_EQ(Digest(bytes, {}), narrow) << size << " bytes";
    }
}

INSTANTIATE_TEST_SUITE_P(Levels, ContentHashLevels,
                         ::testing::Values(VectorLevel::Baseline, VectorLevel::Avx2),
                         [](const auto& info) {
                             return info.param == VectorLevel::Baseline ? "Baseline" : "Avx2";
                         });

} // namespace
