// Binary analysis keeps its bytes in compact records with a map of 4-byte keys: the
// map must group as the line map does (the pairing rests on the groups' order), and a
// byte must stay within the cost the comparison job refuses pairs by.

#include "EngineTestSupport.h"
#include "core/engine/ByteHashMap.h"
#include "core/engine/Matcher.h"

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
        unsigned threads = 1;
    } cases[] = {
        {300, 0, 0, 299, AnalysisType::Fine},        // sorted whole, no directory
        {5000, 1, 10, 4990, AnalysisType::Fine},     // a part of the list
        {20000, 0, 0, 19999, AnalysisType::Fine},    // buckets of one hash each
        {40000, 3, 0, 39999, AnalysisType::Fine},    // buckets sorted in the cache
        {40000, 2, 7, 39000, AnalysisType::Fine},    // a part, hashes of 24 bits
        {40000, 3, 0, 39999, AnalysisType::TopDown}, // the hashes not kept
        // the repeats' few small hashes crowd one bucket, too large to copy
        {200000, 1, 0, 199999, AnalysisType::Fine},
        // on threads: stretches counted and scattered apart, buckets sorted in runs
        {40000, 3, 0, 39999, AnalysisType::Fine, 4}, // too small to cut
        {600000, 3, 3, 599990, AnalysisType::Fine, 4},
        {600000, 2, 0, 599999, AnalysisType::Fine2, 3},
        {600000, 0, 1, 599999, AnalysisType::TopDown, 4}, // a bucket a hash
        {600000, 1, 0, 599999, AnalysisType::Fine, 8},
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
        std::vector<std::uint8_t> alone; // the marks a one-thread build leaves
        if (c.type == AnalysisType::Fine2) {
            byteMap.build(bytes, c.first, c.last, o);
            for (int i = 0; i < bytes.count(); ++i)
                alone.push_back(bytes[i].alone);
        }
        byteMap.setThreads(c.threads);
        byteMap.build(bytes, c.first, c.last, o);
        lineMap.build(lines, c.first, c.last, o);
        ASSERT_EQ(byteMap.size(), lineMap.size()) << c.n;
        for (std::size_t i = 0; i < alone.size(); ++i)
            ASSERT_EQ(bytes[static_cast<int>(i)].alone, alone[i]) << c.n << " " << i;
        for (int i = 0; i < bytes.count(); ++i) {
            for (std::int32_t h : {bytes.hash(i), bytes.hash(i) + 1}) {
                const LineHashMap::Entry e = byteMap.find(h), f = lineMap.find(h);
                ASSERT_EQ(e.begin, f.begin) << c.n << " " << i;
                ASSERT_EQ(e.count, f.count) << c.n << " " << i;
                if (e.count == 0)
                    continue;
                ASSERT_EQ(byteMap.position(e, i), lineMap.position(f, i)) << c.n << " " << i;
                const int every = c.n > 500000 ? 4096 : 64; // each group's every line now and then
                for (int k = 0; k < e.count && (i % every == 0 || k < 2); ++k)
                    ASSERT_EQ(byteMap.line(e, k), lineMap.line(f, k)) << c.n << " " << i;
            }
        }
    }
}

// The in-order walks' cursors live in the records of the groups' first bytes, and past
// what a record holds in a table: each group counts on its own, from 0 in every build.
TEST(EngineByteMap, CursorsCountPastWhatARecordHolds) {
    std::string bytes(3000, '\0');
    for (std::size_t i = 0; i < bytes.size(); i += 3)
        bytes[i] = 1; // two groups under one-byte hashes: 1000 and 2000 bytes
    LineList list = enginetest::MakeBytes(bytes, 0);
    CompareOptions o;
    o.analysisType = AnalysisType::TopDown;
    ByteHashMap map;
    for (int build = 0; build < 2; ++build) {
        map.build(list.bytes(), 0, static_cast<int>(bytes.size()) - 1, o);
        const LineHashMap::Entry ones = map.find(1), zeros = map.find(0);
        ASSERT_EQ(ones.count, 1000);
        ASSERT_EQ(zeros.count, 2000);
        for (int k = 0; k < 700; ++k) {
            ASSERT_EQ(map.cursor(ones), k) << build;
            ASSERT_EQ(map.cursor(zeros), k / 2) << build;
            map.advanceCursor(ones);
            if (k % 2)
                map.advanceCursor(zeros);
        }
    }
}

// The walks take shortcuts past the lookups: Fine-2 pairs a byte alone in both maps at
// once, and where the byte after its neighbour's partner is that one, finds it by the
// maps' marks; a whole-file round does not look up again a byte whose hash the map of
// file 2 lacked in a round before. Partners and marks after the rounds of the driver,
// against rounds that look up every byte.
std::vector<int> DriverMarks(const std::string& a, const std::string& b, int binSize,
                             AnalysisType type, bool shortcuts) {
    LineList l1 = enginetest::MakeBytes(a, binSize), l2 = enginetest::MakeBytes(b, binSize);
    CompareOptions o = MakeCompareOptions(enginetest::EngineDefaults());
    o.binary = true;
    o.analysisType = type;
    BasicMatcher<ByteList> m(l1.bytes(), l2.bytes(), o);
    m.setKeepChoices(shortcuts);
    for (bool again = true; again;) {
        again = m.matchWhole();
        RangeList r1 = BuildRanges(l1.bytes(), kRangeOnly1),
                  r2 = BuildRanges(l2.bytes(), kRangeOnly2);
        again |= m.refineGaps(r1, r2);
    }
    std::vector<int> marks;
    for (const ByteList* l : {&l1.bytes(), &l2.bytes()})
        for (int i = 0; i < l->count(); ++i)
            marks.push_back((*l)[i].partner * 2 + (*l)[i].chosen);
    return marks;
}

struct ShortcutShape {
    std::string a, b;
    int binSize;
};

std::vector<ShortcutShape> ShortcutShapes() {
    std::string random(40000, '\0'), zeros(800, '\0');
    std::uint32_t x = 5;
    for (char& c : random) {
        x = x * 1103515245u + 12345u;
        c = static_cast<char>(x >> 16);
    }
    auto flipped = [](const std::string& in, std::size_t every) {
        std::string s = in;
        char* c = s.data();
        for (std::size_t i = every / 2; i < s.size(); i += every)
            c[i] = static_cast<char>(c[i] ^ 0x5A);
        return s;
    };
    std::string shifted = flipped(random, 997);
    shifted.insert(9000, random.substr(20000, 700)); // off the diagonal, and its bytes twice
    shifted.erase(30000, 300);
    std::string tail; // pieces of the bytes between the changes, again at the end
    for (std::size_t at = 70; at + 12 < random.size(); at += 100)
        tail += random.substr(at, 12);
    std::string repeated;
    for (int k = 0; k < 10; ++k)
        repeated += random.substr(0, 4000);
    std::string moved = random;
    moved.insert(35000, moved.substr(2000, 3000));
    moved.erase(2000, 3000);
    return {
        {random, flipped(random, 100), 3},           // nearly every byte alone on its diagonal
        {random, shifted, 3},                        // diagonals that shift, bytes twice in file 2
        {shifted, random, 3},                        // bytes twice in file 1
        {random + tail, flipped(random, 100), 3},    // ... beside bytes alone on their diagonal
        {random, moved, 3},                          // a block moved far away
        {repeated, flipped(repeated, 333), 3},       // no byte alone: groups of ten
        {random, flipped(random, 100), 0},           // one-byte hashes: groups of hundreds
        {zeros, flipped(flipped(zeros, 50), 71), 3}, // one large group, few bytes alone
        {random.substr(0, 3000), flipped(random.substr(0, 3000), 50), 2}, // small maps alone
    };
}

TEST(EngineByteMap, WalksPairAsTheLookupsDo) {
    const std::vector<ShortcutShape> shapes = ShortcutShapes();
    for (AnalysisType type :
         {AnalysisType::Fine2, AnalysisType::TopDown, AnalysisType::BottomUp, AnalysisType::Fine}) {
        for (std::size_t k = 0; k < shapes.size(); ++k) {
            const ShortcutShape& c = shapes[k];
            EXPECT_EQ(DriverMarks(c.a, c.b, c.binSize, type, true),
                      DriverMarks(c.a, c.b, c.binSize, type, false))
                << "type " << static_cast<int>(type) << ", shape " << k;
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
