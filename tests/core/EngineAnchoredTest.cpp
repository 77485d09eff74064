// Binary analysis by identical stretches first: the rows it gives against those of the
// matcher run on every byte of both files.

#include "EngineTestSupport.h"
#include "core/engine/AnchoredMatch.h"
#include "core/engine/BinaryAnchors.h"
#include "core/engine/BlockAssembly.h"
#include "core/engine/Matcher.h"
#include "core/engine/ResultBuilder.h"

#include <gtest/gtest.h>

#include <random>

namespace vel {
namespace {

std::string Random(std::size_t n, unsigned seed) {
    std::mt19937 r(seed);
    std::string s(n, '\0');
    for (char& c : s)
        c = static_cast<char>(r() & 0xFF);
    return s;
}

// `s` with `n` bytes at `at` flipped.
std::string Flipped(std::string s, std::size_t at, std::size_t n = 1) {
    for (std::size_t k = 0; k < n; ++k)
        s[at + k] = static_cast<char>(s[at + k] ^ 0x5A);
    return s;
}

// `s` with the `n` bytes at `from` taken out and put back before the byte at `to`
// (counted in `s` without them).
std::string Moved(std::string s, std::size_t from, std::size_t n, std::size_t to) {
    const std::string block = s.substr(from, n);
    s.erase(from, n);
    return s.insert(to, block);
}

std::string Repeated(const std::string& s, int times) {
    std::string out;
    for (int k = 0; k < times; ++k)
        out += s;
    return out;
}

// Both row arrays, one line a row: each side's status, byte offset and text.
std::vector<std::string> Rows(const std::string& a, const std::string& b, AnalysisType type,
                              int binSize, bool anchored) {
    LineList l1 = enginetest::MakeBytes(a, binSize), l2 = enginetest::MakeBytes(b, binSize);
    CompareOptions o = MakeCompareOptions(enginetest::EngineDefaults());
    o.binary = true;
    o.analysisType = type;
    RangeList runs1, runs2;
    if (anchored) {
        l1.bytes().pack();
        l2.bytes().pack();
        EXPECT_TRUE(MatchBytesAnchored(l1.bytes(), l2.bytes(), o, runs1, runs2));
    } else {
        EXPECT_TRUE(MatchLists(l1.bytes(), l2.bytes(), o, runs1, runs2));
    }
    RangeList blocks = AssembleBlocks(runs1, runs2, o.checkMove);
    ResultArrays out;
    BuildResultRows(blocks, l1, l2, true, out);
    const RowSource source(out);
    std::vector<std::string> rows;
    for (int i = 0; i < out.rowCount(); ++i) {
        std::string row;
        for (Side side : kBothSides) {
            RowText text;
            const ResultRow r = source.row(side, i, text);
            row += std::to_string(r.status) + " " + std::to_string(r.lineNo) + " " +
                   (r.text ? std::string(r.text, static_cast<std::size_t>(r.length)) : "~") + " | ";
        }
        rows.push_back(row);
    }
    return rows;
}

int FirstDifference(const std::vector<std::string>& x, const std::vector<std::string>& y) {
    std::size_t i = 0;
    while (i < x.size() && i < y.size() && x[i] == y[i])
        ++i;
    return i == x.size() && i == y.size() ? -1 : static_cast<int>(i);
}

int MovedRows(const std::vector<std::string>& rows) {
    int n = 0;
    for (const std::string& r : rows)
        n += r.find("-10 ") != std::string::npos;
    return n;
}

struct Shape {
    const char* name;
    std::string a, b;
    std::size_t anchors;       // at least this many identical stretches are found
    bool wideHashOnly = false; // compared under BinSize 3 alone (see below)
};

std::string CopiedStart(const std::string& r) {
    return Flipped(r.substr(0, 20000) + Random(50, 13) + r.substr(20000, 40) + r.substr(20000),
                   35000);
}

std::vector<Shape> Shapes() {
    const std::string r = Random(40000, 1), block = Random(3000, 2);
    std::string dense = Random(30000, 3);
    std::string denseB = dense;
    std::mt19937 g(4);
    for (int k = 0; k < 300; ++k)
        denseB = Flipped(denseB, g() % denseB.size());
    std::string edits = Flipped(r, 2000, 40);
    edits.insert(9000, Random(700, 5));
    edits.erase(17000, 300);
    edits = Flipped(edits, 26000, 3);
    edits.insert(33000, Random(5, 6));
    // The first bytes of a stretch once more before it, after a change: the whole files
    // pair the copy with the stretch's start in the other file when the stretch is not
    // yet paired as the walk reaches the copy, and leave it when the stretch is the
    // common end, which is paired before the walk.
    const std::string copiedEnd =
        r.substr(0, 30000) + Random(50, 14) + r.substr(30000, 40) + r.substr(30000);
    return {
        {"one change", r, Flipped(r, 20000), 2},
        {"a stretch's start copied before it", CopiedStart(r), r, 3, true},
        {"the common end's start copied before it", copiedEnd, r, 2},
        {"one change near the start", r, Flipped(r, 2), 2},
        {"a block moved far away", r, Moved(r, 5000, 4096, 30000), 4},
        {"a block moved to the start", r, Moved(r, 30000, 2048, 0), 3},
        {"an insertion at the start", r, Random(100, 7) + r, 1},
        {"an insertion at the end", r, r + Random(100, 8), 1},
        {"repeated blocks, changed apart", Flipped(Repeated(block, 8), 7000),
         Repeated(block, 4) + Random(50, 9) + Repeated(block, 4), 3},
        {"repeated blocks, one left out", Repeated(block, 8), Repeated(block, 7), 1},
        {"zero bytes with a byte changed", std::string(6000, '\0'),
         Flipped(std::string(6000, '\0'), 3000), 2},
        {"zero bytes with a byte inserted", std::string(6000, '\0'),
         std::string(3000, '\0') + "\x01" + std::string(3000, '\0'), 2},
        {"random data with a few edits", r, edits, 6},
        {"one change in a hundred bytes", dense, denseB, 0},
        {"nothing alike", Random(5000, 10), Random(6000, 11), 0},
        {"identical", r, r, 1},
        {"one side empty", r, "", 0},
    };
}

// Fine and Fine-3 choose by the neighbourhood of a byte alone: for them the identical
// stretches and the gaps cut out with their context pair as the whole files do.
TEST(EngineAnchored, GivesTheRowsOfTheWholeFiles) {
    for (const Shape& s : Shapes()) {
        for (int binSize : {0, 3}) {
            if (s.wideHashOnly && binSize != 3)
                continue;
            LineList l1 = enginetest::MakeBytes(s.a, binSize),
                     l2 = enginetest::MakeBytes(s.b, binSize);
            l1.bytes().pack();
            l2.bytes().pack();
            const std::vector<ByteAnchor> anchors =
                FindByteAnchors({l1.bytes().data(), l1.bytes().count(), l1.bytes().weights()},
                                {l2.bytes().data(), l2.bytes().count(), l2.bytes().weights()});
            EXPECT_GE(anchors.size(), s.anchors) << s.name << ", BinSize " << binSize;
            for (AnalysisType type : {AnalysisType::Fine, AnalysisType::Fine3}) {
                const auto whole = Rows(s.a, s.b, type, binSize, false);
                const auto anchored = Rows(s.a, s.b, type, binSize, true);
                const int at = FirstDifference(whole, anchored);
                EXPECT_EQ(at, -1) << s.name << ", BinSize " << binSize << ", type "
                                  << static_cast<int>(type) << ": row " << at << " of "
                                  << whole.size() << " / " << anchored.size();
            }
        }
    }
}

// The stretches come in the order of file 1, each a diagonal of equal hashes that
// neither continues on either end nor overlaps another; a moved block is found at its
// new place.
TEST(EngineAnchored, StretchesAreMaximalDisjointAndInOrder) {
    for (const Shape& s : Shapes()) {
        LineList l1 = enginetest::MakeBytes(s.a, 3), l2 = enginetest::MakeBytes(s.b, 3);
        l1.bytes().pack();
        l2.bytes().pack();
        const ByteView v1{l1.bytes().data(), l1.bytes().count(), l1.bytes().weights()};
        const ByteView v2{l2.bytes().data(), l2.bytes().count(), l2.bytes().weights()};
        const std::vector<ByteAnchor> anchors = FindByteAnchors(v1, v2);
        std::vector<char> used2(s.b.size(), 0);
        int end1 = 0;
        for (const ByteAnchor& x : anchors) {
            EXPECT_GE(x.first1, end1) << s.name;
            end1 = x.end1();
            for (int t = 0; t < x.length; ++t) {
                ASSERT_EQ(v1.hash(x.first1 + t), v2.hash(x.first2 + t)) << s.name;
                ASSERT_FALSE(used2[static_cast<std::size_t>(x.first2 + t)]) << s.name;
                used2[static_cast<std::size_t>(x.first2 + t)] = 1;
            }
            const bool before = x.first1 > 0 && x.first2 > 0 && !used2[x.first2 - 1] &&
                                v1.hash(x.first1 - 1) == v2.hash(x.first2 - 1);
            const bool after = x.end1() < v1.count && x.end2() < v2.count &&
                               !used2[static_cast<std::size_t>(x.end2())] &&
                               v1.hash(x.end1()) == v2.hash(x.end2());
            EXPECT_FALSE(before || after) << s.name << " at " << x.first1;
        }
    }
    const std::string r = Random(40000, 1);
    LineList l1 = enginetest::MakeBytes(r, 3),
             l2 = enginetest::MakeBytes(Moved(r, 5000, 4096, 30000), 3);
    l1.bytes().pack();
    l2.bytes().pack();
    const std::vector<ByteAnchor> anchors =
        FindByteAnchors({l1.bytes().data(), l1.bytes().count(), l1.bytes().weights()},
                        {l2.bytes().data(), l2.bytes().count(), l2.bytes().weights()});
    bool moved = false;
    for (const ByteAnchor& x : anchors)
        moved |= x.first1 <= 5003 && x.end1() == 5000 + 4096 && x.first2 == x.first1 + 25000;
    EXPECT_TRUE(moved);
}

// A block shorter than the shortest stretch kept, moved away from its gap: the whole
// files find it at its new place, where no gap of the anchored matching reaches; it
// shows as removed at one place and added at the other.
TEST(EngineAnchored, ShortBlockMovedOutOfItsGapIsNotShownMoved) {
    const std::string r = Random(40000, 12);
    const std::string b = Moved(r, 5000, 600, 30000);
    const int blockRows = 600 / 16;
    EXPECT_GE(MovedRows(Rows(r, b, AnalysisType::Fine, 3, false)), 2 * blockRows);
    EXPECT_LT(MovedRows(Rows(r, b, AnalysisType::Fine, 3, true)), blockRows);
}

// Long runs of one byte value changed in two places, one in each file: past the first
// change the whole files' scorer chooses among candidates of equal context (all zero)
// by the bytes just before them, and pairs the run on a diagonal shifted by the change's
// width; the anchors continue the diagonal of the stretch before it. The same bytes pair
// with the same bytes of the run either way, a few rows apart.
TEST(EngineAnchored, RunOfOneByteChangedApartPairsOnTheDiagonalBeforeTheChange) {
    const std::string a = Flipped(std::string(6000, '\0'), 2000) + std::string(9, '\0');
    const std::string b = Flipped(std::string(6000, '\0'), 4000);
    const auto whole = Rows(a, b, AnalysisType::Fine, 3, false);
    const auto anchored = Rows(a, b, AnalysisType::Fine, 3, true);
    EXPECT_NE(FirstDifference(whole, anchored), -1);
    EXPECT_EQ(FirstDifference(Rows(a, b, AnalysisType::Fine, 0, false),
                              Rows(a, b, AnalysisType::Fine, 0, true)),
              -1);
}

// With one-byte hashes every byte value has candidates all over both files, and the
// chain of choices of Fine-3 runs through candidates outside the gap: on the copied
// start the whole files leave the copy unpaired where the gap pairs it. Fine, which asks
// each side once, pairs it in both.
TEST(EngineAnchored, OneByteHashesUnderFine3ReachOutsideTheGap) {
    const std::string r = Random(40000, 1), a = CopiedStart(r);
    EXPECT_NE(FirstDifference(Rows(a, r, AnalysisType::Fine3, 0, false),
                              Rows(a, r, AnalysisType::Fine3, 0, true)),
              -1);
    EXPECT_EQ(FirstDifference(Rows(a, r, AnalysisType::Fine, 0, false),
                              Rows(a, r, AnalysisType::Fine, 0, true)),
              -1);
}

// The other types count and order the bytes of a hash over the whole range, which a gap
// cut out does not see: binary analysis runs them on every byte.
TEST(EngineAnchored, TypesThatCountOverTheWholeFilesMatchEveryByte) {
    const std::string a = Repeated(Random(3000, 2), 8);
    const std::string b = Flipped(Flipped(a, 4500, 8), 16000, 8);
    for (AnalysisType type : {AnalysisType::TopDown, AnalysisType::BottomUp, AnalysisType::Fine2}) {
        EXPECT_FALSE(AnchoringKeepsRows(type));
        LineList l1 = enginetest::MakeBytes(a, 3), l2 = enginetest::MakeBytes(b, 3);
        l1.bytes().pack();
        l2.bytes().pack();
        CompareOptions o = MakeCompareOptions(enginetest::EngineDefaults());
        o.binary = true;
        o.analysisType = type;
        RangeList runs1, runs2;
        ASSERT_TRUE(MatchBytes(l1.bytes(), l2.bytes(), o, runs1, runs2));
        LineList w1 = enginetest::MakeBytes(a, 3), w2 = enginetest::MakeBytes(b, 3);
        RangeList whole1, whole2;
        ASSERT_TRUE(MatchLists(w1.bytes(), w2.bytes(), o, whole1, whole2));
        ASSERT_EQ(runs1.size(), whole1.size()) << static_cast<int>(type);
        for (std::size_t k = 0; k < runs1.size(); ++k)
            EXPECT_EQ(runs1[k].last, whole1[k].last) << static_cast<int>(type);
        // Which is why: the gaps alone pair otherwise.
        EXPECT_NE(FirstDifference(Rows(a, b, type, 3, false), Rows(a, b, type, 3, true)), -1)
            << static_cast<int>(type);
    }
}

// Large gaps are matched at once, each on threads of its own, and their pairs taken in
// the order of the gaps: the runs, linked, are those of one gap after the other, on
// shapes of several large gaps between short identical stretches (with a moved block
// among them, and with the common start and end).
TEST(EngineAnchored, GapsMatchedAtOnceGiveTheRunsOfGapsInTurn) {
    auto dense = [](std::string s, std::size_t from, std::size_t to, unsigned seed) {
        std::mt19937 r(seed);
        for (std::size_t at = from + r() % 40; at < to; at += 20 + r() % 40)
            s[at] = static_cast<char>(s[at] ^ (1 + r() % 255));
        return s;
    };
    const std::size_t n = 300000, part = n / 3;
    const std::string a = Random(n, 21);
    // dense changes but for two clean 4 KB stretches: three gaps of about 100 KB a side
    std::string b = dense(a, 0, part, 1);
    b = dense(b, part + 4096, 2 * part, 2);
    b = dense(b, 2 * part + 4096, n, 3);
    const struct {
        const char* name;
        std::string b;
        AnalysisType type;
        int binSize;
    } cases[] = {
        {"three gaps", b, AnalysisType::Fine, 3},
        {"three gaps, Fine-3", b, AnalysisType::Fine3, 2},
        {"a block moved into the last gap", Moved(b, part + 100, 2000, 2 * part + 60000),
         AnalysisType::Fine, 3},
        {"the common start and end kept",
         a.substr(0, 5000) + b.substr(5000, n - 10000) + a.substr(n - 5000), AnalysisType::Fine, 3},
    };
    for (const auto& c : cases) {
        LineList l1 = enginetest::MakeBytes(a, c.binSize),
                 l2 = enginetest::MakeBytes(c.b, c.binSize);
        l1.bytes().pack();
        l2.bytes().pack();
        const std::vector<ByteAnchor> anchors =
            FindByteAnchors({l1.bytes().data(), l1.bytes().count(), l1.bytes().weights()},
                            {l2.bytes().data(), l2.bytes().count(), l2.bytes().weights()});
        ASSERT_GE(anchors.size(), 2u) << c.name; // so that at least two large gaps are between
        CompareOptions o = MakeCompareOptions(enginetest::EngineDefaults());
        o.binary = true;
        o.analysisType = c.type;
        RangeList turn1, turn2, once1, once2, short1, short2;
        MatchControl inTurn, atOnce, shortOfMemory;
        inTurn.threads = 1;
        atOnce.threads = 4;
        shortOfMemory.threads = 4;
        shortOfMemory.memory = 1; // room for no two gaps at once
        ASSERT_TRUE(MatchBytesAnchored(l1.bytes(), l2.bytes(), o, turn1, turn2, inTurn));
        ASSERT_TRUE(MatchBytesAnchored(l1.bytes(), l2.bytes(), o, once1, once2, atOnce));
        ASSERT_TRUE(MatchBytesAnchored(l1.bytes(), l2.bytes(), o, short1, short2, shortOfMemory));
        ASSERT_GT(turn1.size(), 100u) << c.name;
        for (const auto& [turn, once] : {std::pair{&turn1, &once1}, std::pair{&turn2, &once2},
                                         std::pair{&turn1, &short1}, std::pair{&turn2, &short2}}) {
            ASSERT_EQ(turn->size(), once->size()) << c.name;
            for (std::size_t k = 0; k < turn->size(); ++k) {
                const LineRange &x = (*turn)[k], &y = (*once)[k];
                ASSERT_TRUE(x.first == y.first && x.last == y.last && x.kind == y.kind &&
                            x.partnerRange == y.partnerRange)
                    << c.name << ", run " << k;
            }
        }
    }
}

} // namespace
} // namespace vel
