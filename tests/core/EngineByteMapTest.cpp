// Binary analysis keeps its bytes in compact records with a map of 4-byte keys: the
// map must group as the line map does (the pairing rests on the groups' order), and a
// byte must stay within the cost the comparison job refuses pairs by.

#include "EngineTestSupport.h"
#include "core/engine/ByteHashMap.h"

#include <gtest/gtest.h>

namespace vel {
namespace {

// Stretches of pseudo-random bytes between stretches of a short repeat: groups of one
// or a few bytes and groups of thousands.
std::string SampleBytes(std::size_t n) {
    std::string s(n, '\0');
    std::uint32_t x = static_cast<std::uint32_t>(n);
    for (std::size_t i = 0; i < n; ++i) {
        x = x * 1103515245u + 12345u;
        s[i] = static_cast<char>(i % 97 < 40 ? x >> 16 : i % 5);
    }
    return s;
}

// Line records that carry the bytes' hashes and partners, as the line map reads them.
LineList WithHashes(const ByteList& bytes) {
    LineList lines;
    for (int i = 0; i < bytes.count(); ++i) {
        lines.appendLine("x", 3);
        lines[i].hash = bytes.hash(i);
        lines[i].hashReady = 1;
        lines[i].partner = bytes[i].partner;
    }
    return lines;
}

TEST(EngineByteMap, GroupsAsTheLineMapDoes) {
    const struct {
        std::size_t n;
        int binSize, first, last;
        AnalysisType type;
    } cases[] = {
        {300, 0, 0, 299, AnalysisType::Fine},        // sorted whole, no directory
        {5000, 1, 10, 4990, AnalysisType::Fine},     // a part of the list
        {20000, 0, 0, 19999, AnalysisType::Fine},    // buckets of one hash each
        {40000, 3, 0, 39999, AnalysisType::Fine},    // buckets sorted in the cache
        {40000, 2, 7, 39000, AnalysisType::Fine},    // a part, hashes of 24 bits
        {40000, 3, 0, 39999, AnalysisType::TopDown}, // the hashes not kept
        // the repeats' few small hashes crowd one bucket, too large to copy
        {200000, 1, 0, 199999, AnalysisType::Fine},
    };
    for (const auto& c : cases) {
        CompareOptions o;
        o.analysisType = c.type;
        LineList list = enginetest::MakeBytes(SampleBytes(c.n), c.binSize);
        ByteList& bytes = list.bytes();
        for (int i = 0; i < bytes.count(); i += 3)
            bytes[i].partner = i; // paired bytes stay out of both maps
        LineList lines = WithHashes(bytes);
        ByteHashMap byteMap;
        LineHashMap lineMap;
        byteMap.build(bytes, c.first, c.last, o);
        lineMap.build(lines, c.first, c.last, o);
        ASSERT_EQ(byteMap.size(), lineMap.size()) << c.n;
        for (int i = 0; i < bytes.count(); ++i) {
            for (std::int32_t h : {bytes.hash(i), bytes.hash(i) + 1}) {
                const LineHashMap::Entry e = byteMap.find(h), f = lineMap.find(h);
                ASSERT_EQ(e.begin, f.begin) << c.n << " " << i;
                ASSERT_EQ(e.count, f.count) << c.n << " " << i;
                if (e.count == 0)
                    continue;
                ASSERT_EQ(byteMap.position(e, i), lineMap.position(f, i)) << c.n << " " << i;
                for (int k = 0; k < e.count && (i % 64 == 0 || k < 2); ++k)
                    ASSERT_EQ(byteMap.line(e, k), lineMap.line(f, k)) << c.n << " " << i;
            }
        }
    }
}

// The job refuses pairs by this cost before it loads them; a record or a key that grows
// raises it with them.
TEST(EngineByteMap, AByteCostsAtMostSixteenBytes) {
    EXPECT_LE(BinaryBytesPerInputByte(), 16u);
}

} // namespace
} // namespace vel
