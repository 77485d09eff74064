// The matcher: context depth, candidate scores, the in-order walks and the driver.

#include "EngineTestSupport.h"
#include "core/engine/CandidateScorer.h"
#include "core/engine/LineEquality.h"
#include "core/engine/Matcher.h"

#include <gtest/gtest.h>

#include <functional>

namespace vel {
namespace {

using enginetest::MakeList;
using Scorer = CandidateScorer<LineList>;

LineRange Whole(const LineList& l) {
    LineRange r;
    if (!l.empty()) {
        r.first = 0;
        r.last = l.count() - 1;
    }
    return r;
}

std::vector<std::string> Numbered(const char* prefix, int n) {
    std::vector<std::string> lines;
    for (int i = 0; i < n; ++i)
        lines.push_back(prefix + std::to_string(i));
    return lines;
}

TEST(EngineMatcher, ContextDepth) {
    struct Case {
        int type, ratio, depth;
    } cases[] = {{0, 33, 6}, {1, 33, 6}, {2, 33, 6}, {3, 33, 7}, {4, 33, 8},   {0, 0, 0},
                 {3, 0, 1},  {4, 0, 2},  {0, 4, 1},  {0, 9, 2},  {0, 100, 20}, {4, 100, 22}};
    for (const Case& c : cases) {
        CompareOptions o;
        o.analysisType = AnalysisTypeOf(c.type);
        o.accordingRatio = c.ratio;
        EXPECT_EQ(o.contextDepth(), c.depth) << c.type << " " << c.ratio;
    }
}

TEST(EngineMatcher, ScoreOfAPerfectUnpairedNeighbourhood) {
    LineList a = MakeList(Numbered("s", 15));
    LineList b = MakeList(Numbered("s", 15));
    CompareOptions o;
    Scorer m(a, b, o);
    ASSERT_EQ(m.contextDepth(), 6);
    EXPECT_EQ(m.contextScore(Side::Right, 7, 7), 696);
    EXPECT_EQ(m.contextScore(Side::Left, 7, 7), 696);
}

TEST(EngineMatcher, EqualScoresGoToTheEarliestCandidate) {
    LineList a = MakeList({"xx", "cc", "yy"});
    LineList b = MakeList({"xx", "cc", "yy", "xx", "cc", "yy"});
    CompareOptions o;
    Scorer m(a, b, o);
    EXPECT_EQ(m.contextScore(Side::Right, 1, 1), m.contextScore(Side::Right, 4, 1));
    LineHashMap map;
    map.build(b, 0, 5, o);
    LineHashMap::Entry entry = map.find(LineHash(a[1], o));
    ASSERT_EQ(entry.count, 2);
    EXPECT_EQ(m.bestCandidate(Side::Right, map, entry, 1), 1);
    EXPECT_EQ(map.cursor(entry), 1);
    b[1].chosen = 1; // a chosen line is never offered again
    EXPECT_EQ(m.bestCandidate(Side::Right, map, entry, 1), 4);
}

// The first candidate with the highest full score, damped and tested as the matcher
// does: what the pruned search must find.
int ReferenceCandidate(Scorer& m, LineList& ly, const LineHashMap& map, const LineHashMap::Entry& e,
                       Side side, int x, int ratio) {
    int best = 0, result = kNoLine;
    for (int k = 0; k < e.count; ++k) {
        int y = map.line(e, k);
        int total = ly[y].chosen ? 0 : m.contextScore(side, y, x);
        if (total > best)
            best = total, result = y;
    }
    if (result == kNoLine)
        return kNoLine;
    if (ly[result].absent())
        best /= 2;
    else if (ly[result].length <= 2)
        best = best * (ly[result].length + 3) / 6;
    return best * 100 / 600 < ratio ? kNoLine : result;
}

// The shapes of file that put many lines into one hash group.
enum class Shape {
    Mixed,       // a few repeated kinds and unique lines
    Braces,      // only empty lines and "}", now and then "};"
    BlankRuns,   // runs of empty lines between a few statements
    Alternating, // two lines in turn, now and then a third
    NoColumns,   // any text under a column range that hashes no byte (8 > 6)
    Statements,  // a quarter empty, a quarter "}", the rest from a few alike statements
    Indented,    // calls at five depths of indentation, under the column range 8..12
};

struct PruneCase {
    int type, ratio, lines;
    bool runs;     // pairs made as extensions make them: diagonal runs
    bool mapFirst; // the map built before pairing, so paired lines stay candidates
    Shape shape = Shape::Mixed;
    int indexFrom = 1024; // the group size from which the search goes through the index
    int indexSteps = -1;  // steps per candidate before it gives up (0 never, -1 the scorer's)
    bool bounded = false; // each search again with its most read at and below what it read
};

std::string ShapeLine(Shape shape, unsigned i, const std::function<unsigned(unsigned)>& rnd) {
    static const char* kinds[] = {"", "}", "  x++;", "{"};
    switch (shape) {
    case Shape::Braces:
        return rnd(40) == 0 ? "};" : rnd(2) ? "" : "}";
    case Shape::BlankRuns:
        return (i / 7 + rnd(3)) % 3 ? "" : "  s" + std::to_string(rnd(5)) + "();";
    case Shape::Alternating:
        return rnd(30) == 0 ? "c" : i % 2 ? "a" : "b";
    case Shape::NoColumns:
        return rnd(5) == 0 ? "" : "text " + std::to_string(rnd(900));
    case Shape::Indented:
        return std::string(4 * rnd(5), ' ') + "call_" + std::to_string(rnd(40)) + "(x" +
               std::to_string(rnd(9)) + ")";
    case Shape::Statements: {
        const unsigned k = rnd(4);
        return k == 0 ? ""
               : k == 1
                   ? "}"
                   : "    stmt_" + std::to_string(rnd(30)) + "(" + std::to_string(rnd(3)) + ");";
    }
    default:
        return rnd(3) ? kinds[rnd(4)] : "u" + std::to_string(rnd(400));
    }
}

// The search of x in `e` with no bound, again with its most read set at what it read
// (the same choice: the bound is not reached) and below: it stops after reading that
// many, and as it reads the same candidates in the same order, a larger most never
// chooses a candidate that scores less, nor none after one where the candidates of a
// group are one text (else acceptance, which damps by length, may refuse a better one).
void ExpectSearchStopsAtItsMost(Scorer& m, LineHashMap& map, const LineHashMap::Entry& e, Side side,
                                int x, bool oneText) {
    m.setMostRead(Scorer::kMostRead);
    const int full = m.bestCandidate(side, map, e, x);
    const long read = m.lastRead();
    ASSERT_LT(read, Scorer::kMostRead);
    m.setMostRead(read);
    ASSERT_EQ(m.bestCandidate(side, map, e, x), full) << "line " << x << " most " << read;
    int before = kNoLine;
    for (long most = 1; most <= read; most += most < 32 ? 1 : read / 8) {
        m.setMostRead(most);
        const int stopped = m.bestCandidate(side, map, e, x);
        ASSERT_EQ(m.lastRead(), most) << "line " << x;
        ASSERT_FALSE(oneText && before != kNoLine && stopped == kNoLine)
            << "line " << x << " most " << most;
        if (stopped != kNoLine && before != kNoLine) {
            ASSERT_LE(m.contextScore(side, before, x), m.contextScore(side, stopped, x))
                << "line " << x << " most " << most;
        }
        if (stopped != kNoLine)
            before = stopped;
    }
}

// Lines of the given shape, some paired on and off the diagonal, some chosen; every
// line of file 1 looks for its best candidate in file 2 and back.
void ExpectPrunedSearchAsFullScores(const PruneCase& c, unsigned seed) {
    std::vector<std::string> one, two;
    std::function<unsigned(unsigned)> rnd = [&seed](unsigned bound) {
        seed = seed * 1103515245u + 12345u;
        return (seed >> 16) % bound;
    };
    const unsigned n = static_cast<unsigned>(c.lines);
    for (unsigned i = 0; i < n; ++i) {
        one.push_back(ShapeLine(c.shape, i, rnd));
        two.push_back(ShapeLine(c.shape, i, rnd));
    }
    LineList a = MakeList(one), b = MakeList(two);
    CompareOptions o;
    o.analysisType = AnalysisTypeOf(c.type);
    o.accordingRatio = c.ratio;
    if (c.shape == Shape::NoColumns || c.shape == Shape::Indented) {
        o.areaStart = 8;
        o.areaEnd = c.shape == Shape::NoColumns ? 6 : 12;
    }
    PerSide<LineHashMap> maps;
    if (c.mapFirst) {
        maps[0].build(a, 0, c.lines - 1, o);
        maps[1].build(b, 0, c.lines - 1, o);
    }
    for (unsigned i = 0; i < n; i += 1 + rnd(5)) {
        unsigned j = rnd(4) ? i : rnd(n), run = c.runs ? 1 + rnd(8) : 1;
        for (unsigned k = 0; k < run && i + k < n && j + k < n; ++k)
            PairIfSameHash(a, static_cast<int>(i + k), b, static_cast<int>(j + k), o);
        if (rnd(7) == 0)
            b[static_cast<int>(rnd(n))].chosen = 1;
        if (rnd(7) == 0)
            a[static_cast<int>(rnd(n))].chosen = 1;
    }
    if (!c.mapFirst) {
        maps[0].build(a, 0, c.lines - 1, o);
        maps[1].build(b, 0, c.lines - 1, o);
    }
    Scorer m(a, b, o);
    m.setIndexFrom(c.indexFrom);
    if (c.indexSteps >= 0)
        m.setIndexSteps(c.indexSteps);
    PerSide<LineList*> lists{{&a, &b}};
    for (Side side : {Side::Right, Side::Left}) {
        LineList& lx = *lists[OtherSide(side)];
        for (int x = 0; x < lx.count(); ++x) {
            LineHashMap::Entry e = maps[side].find(LineHash(lx[x], o));
            if (c.bounded) {
                ExpectSearchStopsAtItsMost(m, maps[side], e, side, x, c.shape != Shape::Indented);
                continue;
            }
            ASSERT_EQ(m.bestCandidate(side, maps[side], e, x),
                      ReferenceCandidate(m, *lists[side], maps[side], e, side, x, c.ratio))
                << "type " << c.type << " ratio " << c.ratio << " side " << SideNumber(side)
                << " line " << x << " runs " << c.runs << " map first " << c.mapFirst << " shape "
                << static_cast<int>(c.shape) << " index from " << c.indexFrom;
        }
    }
}

TEST(EngineMatcher, PrunedSearchFindsTheBestFullScore) {
    // Long entries (the repeated kinds) take the split search, short ones (the unique
    // lines, and all of a short pair) the plain one; depths 0 to 14.
    const PruneCase cases[] = {
        {0, 33, 1500, false, false}, {3, 33, 1500, false, false}, {4, 33, 1500, false, false},
        {0, 33, 1500, true, true},   {3, 33, 1500, true, false},  {4, 33, 1500, true, true},
        {0, 5, 1500, true, true},    {0, 0, 1500, true, false},   {4, 60, 1500, true, true},
        {0, 33, 120, true, true},    {4, 33, 40, false, true},
    };
    unsigned seed = 5;
    for (const PruneCase& c : cases)
        ExpectPrunedSearchAsFullScores(c, seed++);
    // Shorter pairs, still with long entries: more lines near the ends, where the
    // bonuses of a neighbour beyond the file come in.
    const int types[] = {0, 3, 4};
    for (unsigned k = 0; k < 60; ++k)
        ExpectPrunedSearchAsFullScores({types[k % 3], 33, 600, k % 2 == 0, k % 4 < 2}, seed++);
    // Both sides scored in turn: pairs so short that either scan, or both, ends at a
    // file's end before the other, and no ratio, so a candidate given up on at its last
    // step would still be taken if its sum were passed on unfinished.
    for (unsigned k = 0; k < 90; ++k)
        ExpectPrunedSearchAsFullScores(
            {types[k % 3], 0, 8 + static_cast<int>(k % 5) * 9, k % 2 == 0, k % 4 < 2}, seed++);
}

TEST(EngineMatcher, PrunedSearchOnRepetitiveShapes) {
    // Whole files in two or three hash groups, and a column range that leaves every
    // line the same hash: the groups are long, the scores tie often, and the earliest
    // of the best must still win.
    const Shape shapes[] = {Shape::Braces, Shape::BlankRuns, Shape::Alternating, Shape::NoColumns};
    const int types[] = {0, 3, 4};
    unsigned seed = 400;
    for (Shape shape : shapes)
        for (unsigned k = 0; k < 6; ++k)
            ExpectPrunedSearchAsFullScores({types[k % 3], k < 3 ? 33 : 0, 700 + 100 * int(k % 2),
                                            k % 2 == 0, k % 4 < 2, shape},
                                           seed++);
}

TEST(EngineMatcher, IndexedSearchFindsTheBestFullScore) {
    // Every group of more than 64 candidates through the neighbourhood index: ties
    // between whole nodes of it, chosen and pointed lines under a node, pairs on and
    // off the diagonal near x (the back scan breaks, the forward one goes on), and the
    // three orders of its keys as the two sides' bounds differ.
    // The index never gives up here, so that it alone makes every choice; lines of one
    // hash that read differently make it give up, and the plain search then chooses.
    const Shape shapes[] = {Shape::Statements,  Shape::Mixed,     Shape::Braces,  Shape::BlankRuns,
                            Shape::Alternating, Shape::NoColumns, Shape::Indented};
    const int types[] = {0, 3, 4};
    const int ratios[] = {33, 0, 60};
    unsigned seed = 900;
    for (Shape shape : shapes)
        for (unsigned k = 0; k < 6; ++k)
            for (const int steps : {0, -1})
                if (steps == 0 || shape == Shape::Indented)
                    ExpectPrunedSearchAsFullScores(
                        {types[k % 3], ratios[k % 3 == 0 ? 0 : (k / 3) + 1], 600 + 300 * int(k % 2),
                         k % 2 == 0, k % 4 < 2, shape, 1, steps},
                        seed++);
}

TEST(EngineMatcher, ATakenChoiceIsFollowedByTheNextOfItsScore) {
    // Within a walk, and from one whole-file round to the next (lines paired between them
    // gone from the maps), each line's choice taken again and again, as the walks take
    // them: the search by index lists the candidates tied at the best score and the next
    // choice of a neighbourhood comes from that list. Unpaired lines leave x no pointed
    // choice, and files of few kinds give many lines one neighbourhood.
    const Shape shapes[] = {Shape::Braces, Shape::Alternating, Shape::Indented, Shape::Statements};
    unsigned seed = 1700;
    for (Shape shape : shapes) {
        for (const int type : {3, 0, 4}) {
            for (const bool whole : {false, true}) {
                std::vector<std::string> one, two;
                std::function<unsigned(unsigned)> rnd = [&seed](unsigned bound) {
                    seed = seed * 1103515245u + 12345u;
                    return (seed >> 16) % bound;
                };
                for (unsigned i = 0; i < 900; ++i) {
                    one.push_back(ShapeLine(shape, i, rnd));
                    two.push_back(ShapeLine(shape, i, rnd));
                }
                LineList a = MakeList(one), b = MakeList(two);
                PerSide<LineList*> lists{{&a, &b}};
                CompareOptions o;
                o.analysisType = AnalysisTypeOf(type);
                if (shape == Shape::Indented) { // lines of one hash that read differently
                    o.areaStart = 8;
                    o.areaEnd = 12;
                }
                Scorer m(a, b, o);
                m.setIndexFrom(1);
                m.setIndexSteps(0);
                PerSide<LineHashMap> maps;
                int taken = 0;
                for (int round = 0; round < (whole ? 3 : 1); ++round) {
                    for (Side side : kBothSides)
                        maps[side].build(*lists[side], 0, lists[side]->count() - 1, o);
                    m.beginWalk(whole);
                    for (Side side : {Side::Right, Side::Left}) {
                        LineList& lx = *lists[OtherSide(side)];
                        LineList& ly = *lists[side];
                        for (int x = 0; x < lx.count(); x += 1 + static_cast<int>(rnd(3))) {
                            if (lx[x].partner != kNoLine)
                                continue;
                            const LineHashMap::Entry e = maps[side].find(LineHash(lx[x], o));
                            for (int k = 0; k < (whole && round == 0 ? 1 : 3); ++k) {
                                const int got = m.bestCandidate(side, maps[side], e, x);
                                ASSERT_EQ(got, ReferenceCandidate(m, ly, maps[side], e, side, x,
                                                                  o.accordingRatio))
                                    << "shape " << static_cast<int>(shape) << " type " << type
                                    << " whole " << whole << " round " << round << " line " << x;
                                if (got == kNoLine)
                                    break;
                                ly[got].chosen = 1;
                                ++taken;
                            }
                        }
                    }
                    m.endWalk();
                    // Pairs between rounds, as the walks and gaps make them; the next
                    // round's maps hold only the lines still unpaired.
                    for (int i = 0; i < a.count(); i += 2 + static_cast<int>(rnd(6))) {
                        const int j = static_cast<int>(rnd(static_cast<unsigned>(b.count())));
                        if (a[i].partner == kNoLine && b[j].partner == kNoLine)
                            PairIfSameHash(a, i, b, j, o);
                    }
                }
                EXPECT_GT(taken, 300) << static_cast<int>(shape);
            }
        }
    }
}

TEST(EngineMatcher, ASearchStopsAtTheMostCandidatesItReads) {
    // In file order the first `most` candidates not chosen are read, and the choice is
    // the first of the best of them: "}" at 1, 4 and 8 of file 2 for line 3 of file 1,
    // each alike around it in more lines than the one before.
    LineList a = MakeList({"a", "b", "c", "}", "e", "f", "g", "h", "i", "j"});
    LineList b = MakeList({"p", "}", "q", "c", "}", "e", "f", "c", "}", "e", "f", "g", "r", "s"});
    CompareOptions o;
    Scorer m(a, b, o);
    LineHashMap map;
    map.build(b, 0, b.count() - 1, o);
    const LineHashMap::Entry entry = map.find(LineHash(a[3], o));
    ASSERT_EQ(entry.count, 3);
    ASSERT_LT(m.contextScore(Side::Right, 1, 3), m.contextScore(Side::Right, 4, 3));
    ASSERT_LT(m.contextScore(Side::Right, 4, 3), m.contextScore(Side::Right, 8, 3));
    struct Case {
        long most;
        int choice;
        long read;
    };
    for (const Case c : {Case{1, kNoLine, 1}, Case{2, 4, 2}, Case{3, 8, 3}, Case{50, 8, 3}}) {
        m.setMostRead(c.most);
        EXPECT_EQ(m.bestCandidate(Side::Right, map, entry, 3), c.choice) << c.most;
        EXPECT_EQ(m.lastRead(), c.read) << c.most;
    }
    b[1].chosen = 1; // chosen lines are not read: the first read is then 4
    m.setMostRead(1);
    EXPECT_EQ(m.bestCandidate(Side::Right, map, entry, 3), 4);
    EXPECT_EQ(m.lastRead(), 1);
    // Large groups, by pointed candidates, the plain ones and the index, stop alike;
    // at their full read they choose as without a bound. (The index never gives up
    // here: a group it gave up on turns to the plain search, which reads otherwise.)
    const Shape shapes[] = {Shape::Braces, Shape::Statements, Shape::Indented};
    unsigned seed = 1300;
    for (Shape shape : shapes)
        for (const int type : {0, 4})
            for (const int indexFrom : {1024, 1})
                ExpectPrunedSearchAsFullScores(
                    {type, 33, 500, true, type == 0, shape, indexFrom, 0, true}, seed++);
}

TEST(EngineMatcher, ShortAndEmptyCandidatesAreDamped) {
    // Candidate b[3] for a[0]: two equal lines after it, the file's end after those:
    // 100 + 20 + 83 = 203, which passes the default ratio (203 * 100 / 600 = 33) only
    // undamped.
    struct Case {
        const char* text;
        bool accepted;
    } cases[] = {{"ppp", true}, {"pp", false}, {"p", false}, {"", false}};
    for (const Case& c : cases) {
        LineList a = MakeList({c.text, "q1x", "q2x"});
        LineList b = MakeList({"zz1", "zz2", "zz3", c.text, "q1x", "q2x"});
        CompareOptions o;
        Scorer m(a, b, o);
        EXPECT_EQ(m.contextScore(Side::Right, 3, 0), 203);
        LineHashMap map;
        map.build(b, 0, 5, o);
        LineHashMap::Entry entry = map.find(LineHash(a[0], o));
        EXPECT_EQ(m.bestCandidate(Side::Right, map, entry, 0), c.accepted ? 3 : kNoLine) << c.text;
    }
}

TEST(EngineMatcher, TopDownHandsOutOccurrencesInOrder) {
    LineList a = MakeList({"A", "r", "B", "r", "C", "r", "D"});
    LineList b = MakeList({"E", "r", "F", "r", "G"});
    CompareOptions o;
    o.analysisType = AnalysisType::TopDown;
    Matcher m(a, b, o);
    EXPECT_TRUE(m.matchRanges(Whole(a), Whole(b)));
    EXPECT_EQ(a[1].partner, 1);
    EXPECT_EQ(a[3].partner, 3);
    EXPECT_EQ(a[5].partner, kNoLine);
}

TEST(EngineMatcher, BottomUpOffersTheFirstOccurrenceToTheLastLine) {
    LineList a = MakeList({"A", "r", "B", "r", "C", "r", "D"});
    LineList b = MakeList({"E", "r", "F", "r", "G"});
    CompareOptions o;
    o.analysisType = AnalysisType::BottomUp;
    Matcher m(a, b, o);
    EXPECT_TRUE(m.matchRanges(Whole(a), Whole(b)));
    EXPECT_EQ(a[5].partner, 1);
    EXPECT_EQ(a[3].partner, 3);
    EXPECT_EQ(a[1].partner, kNoLine);
}

TEST(EngineMatcher, CommonEndsPairWithoutCandidates) {
    LineList a = MakeList({"1", "2", "3", "x", "5", "6"});
    LineList b = MakeList({"1", "2", "3", "y", "5", "6"});
    CompareOptions o;
    o.accordingRatio = 0; // no candidate is ever accepted
    RangeList runs1, runs2;
    ASSERT_TRUE(MatchLists(a, b, o, runs1, runs2));
    for (int i : {0, 1, 2, 4, 5})
        EXPECT_EQ(a[i].partner, i);
    EXPECT_EQ(a[3].partner, kNoLine);
    ASSERT_EQ(runs1.size(), 3u);
    EXPECT_EQ(runs1[1].kind, kRangeOnly1);
    EXPECT_EQ(runs1[0].partnerRange, 0);
    EXPECT_EQ(runs2[2].partnerRange, 2);
}

TEST(EngineMatcher, RatioZeroPairsByContextOnlyWithDepth) {
    // No common ends: Fine at ratio 0 (depth 0) pairs nothing, Fine-2 pairs unique
    // lines directly.
    std::vector<std::string> top = Numbered("para ", 4), body = Numbered("body ", 8);
    std::vector<std::string> one = top, two = body;
    one.insert(one.end(), body.begin(), body.end());
    two.insert(two.end(), top.begin(), top.end());
    for (int type : {0, 3}) {
        LineList a = MakeList(one), b = MakeList(two);
        CompareOptions o;
        o.analysisType = AnalysisTypeOf(type);
        o.accordingRatio = 0;
        RangeList runs1, runs2;
        ASSERT_TRUE(MatchLists(a, b, o, runs1, runs2));
        int paired = 0;
        for (int i = 0; i < a.count(); ++i)
            paired += a[i].partner != kNoLine;
        EXPECT_EQ(paired, type == 0 ? 0 : 12) << type;
    }
}

TEST(EngineMatcher, BuildRangesCutsDiagonals) {
    LineList a = MakeList({"a", "b", "c", "d", "e"});
    LineList b = MakeList({"a", "b", "c", "d", "e"});
    // 0-1 on a diagonal, 2 unpaired, 3 and 4 crossed.
    a[0].partner = 0, b[0].partner = 0;
    a[1].partner = 1, b[1].partner = 1;
    a[3].partner = 4, b[4].partner = 3;
    a[4].partner = 3, b[3].partner = 4;
    RangeList runs = BuildRanges(a, kRangeOnly1);
    ASSERT_EQ(runs.size(), 4u);
    EXPECT_EQ(runs[0].first, 0);
    EXPECT_EQ(runs[0].last, 1);
    EXPECT_EQ(runs[1].kind, kRangeOnly1);
    EXPECT_EQ(runs[2].first, 3);
    EXPECT_EQ(runs[2].last, 3);
    EXPECT_EQ(runs[3].kind, kRangePaired);
    EXPECT_TRUE(BuildRanges(LineList(), kRangeOnly2).empty());
}

// The driver cuts both files again after every round into the same lists: a cut must not
// depend on what a list held before, longer or shorter, and must cut as a walk from run
// to run does (unpaired lines before and after a line paired with line 0, diagonals
// broken by one step back or two forward, partners in the millions).
TEST(EngineMatcher, BuildRangesIntoAUsedListCutsAsAFreshWalk) {
    auto walked = [](const std::vector<int>& partners) {
        RangeList runs;
        const int n = static_cast<int>(partners.size());
        for (int i = 0; i < n;) {
            const std::size_t at = static_cast<std::size_t>(i);
            int j = i;
            while (j + 1 < n && (partners[at] == kNoLine
                                     ? partners[static_cast<std::size_t>(j + 1)] == kNoLine
                                     : partners[static_cast<std::size_t>(j + 1)] != kNoLine &&
                                           partners[static_cast<std::size_t>(j + 1)] ==
                                               partners[static_cast<std::size_t>(j)] + 1))
                ++j;
            LineRange run;
            run.first = i;
            run.last = j;
            run.kind = partners[at] == kNoLine ? kRangeOnly1 : kRangePaired;
            runs.push_back(run);
            i = j + 1;
        }
        return runs;
    };
    std::vector<std::vector<int>> shapes = {
        {},
        {kNoLine},
        {0},
        {kNoLine, 0, 1, kNoLine, kNoLine},
        {5, 6, 7, 6, 7, 9, 10, kNoLine, 0},
        {3, 2, 1, 0},
        {1999999, 2000000, kNoLine, 2000001},
    };
    std::uint32_t seed = 12345;
    for (int k = 0; k < 6; ++k) {
        std::vector<int> partners;
        for (int i = 0; i < 300 * (k + 1); ++i) {
            seed = seed * 1103515245u + 12345u;
            const unsigned pick = (seed >> 16) % 8;
            partners.push_back(pick == 0 ? kNoLine
                               : pick < 6 && !partners.empty() && partners.back() != kNoLine
                                   ? partners.back() + 1
                                   : static_cast<int>((seed >> 8) % 1000));
        }
        shapes.push_back(partners);
    }
    RangeList runs;  // used for every shape in turn, as the driver uses its lists
    LineRange stale; // what a list used before holds: linked runs
    stale.first = stale.last = 0;
    stale.partnerRange = 7;
    stale.kind = kRangePaired;
    for (const std::vector<int>& partners : shapes) {
        LineList list = MakeList(std::vector<std::string>(partners.size(), "x"));
        for (std::size_t i = 0; i < partners.size(); ++i)
            list[static_cast<int>(i)].partner = partners[i];
        runs.resize(runs.size() + 3, stale);
        BuildRanges(list, kRangeOnly1, runs);
        const RangeList expected = walked(partners);
        ASSERT_EQ(runs.size(), expected.size()) << partners.size();
        for (std::size_t r = 0; r < runs.size(); ++r) {
            EXPECT_EQ(runs[r].first, expected[r].first) << r;
            EXPECT_EQ(runs[r].last, expected[r].last) << r;
            EXPECT_EQ(runs[r].kind, expected[r].kind) << r;
            EXPECT_EQ(runs[r].partnerRange, kNoLine) << r;
        }
    }
}

// The partners of file 1's lines after the driver's rounds run with every gap matched
// again and every choice searched afresh (nothing kept from call to call), and how many
// rounds that took.
std::vector<int> ReferencePartners(const std::vector<std::string>& one,
                                   const std::vector<std::string>& two, const CompareOptions& o,
                                   int& rounds) {
    LineList a = MakeList(one), b = MakeList(two);
    Matcher m(a, b, o);
    m.setKeepChoices(false);
    rounds = 0;
    for (bool again = true; again; ++rounds) {
        again = m.matchRanges(Whole(a), Whole(b));
        RangeList r1 = BuildRanges(a, kRangeOnly1), r2 = BuildRanges(b, kRangeOnly2);
        again |= m.refineGaps(r1, r2);
    }
    std::vector<int> partners;
    for (int i = 0; i < a.count(); ++i)
        partners.push_back(a[i].partner);
    return partners;
}

TEST(EngineMatcher, RoundsOverTheUnpairedLinesPairAsRoundsOverTheWholeFiles) {
    // Large enough that the walks look their lines up at once, and edited so that the
    // driver goes several rounds: the later ones take only the lines still unpaired,
    // Fine skips the lines whose failure stands, the walks keep their choices between
    // pairs and a Fine-3 chain stops at a state it has been in, and all must pair
    // exactly as rounds that walk every line afresh and search every choice. Braces
    // alone take Fine through many rounds, each pairing a few lines beside the pairs of
    // the one before; indented code under a narrow column range makes groups of lines
    // that hash alike but read differently, where the choices cycle; a column range that
    // hashes nothing leaves only empty and other lines apart, and the rounds go on a
    // pair at a time, matching the same gaps again while pairs come near them. Braces
    // indented at random under IdentifyTabSpace make groups of one hash whose lines differ
    // in length, where a short candidate refused for its damped score may be followed by
    // a longer one of the same score that passes.
    enum class Pair { Code, Braces, Columns, Hashless, Indented };
    for (const Pair shape :
         {Pair::Code, Pair::Braces, Pair::Columns, Pair::Hashless, Pair::Indented}) {
        std::vector<std::string> one, two;
        unsigned seed = 77 + static_cast<unsigned>(shape);
        std::function<unsigned(unsigned)> rnd = [&seed](unsigned bound) {
            seed = seed * 1103515245u + 12345u;
            return (seed >> 16) % bound;
        };
        for (unsigned i = 0; i < 9000; ++i) {
            if (shape == Pair::Hashless)
                one.push_back(rnd(4) ? "line " + std::to_string(rnd(50)) : "");
            else if (shape == Pair::Indented)
                one.push_back(std::string(rnd(3), ' ') + (rnd(2) ? "}" : ""));
            else if (shape == Pair::Columns)
                one.push_back(std::string(4 * rnd(5), ' ') + "call_" + std::to_string(rnd(40)) +
                              "(x" + std::to_string(rnd(9)) + ")");
            else
                one.push_back(ShapeLine(shape == Pair::Braces ? Shape::Braces
                                        : i % 3 > 0           ? Shape::Statements
                                                              : Shape::Mixed,
                                        i, rnd));
        }
        for (unsigned i = 0; i < one.size(); ++i) {
            const unsigned edit = rnd(40);
            if (edit == 0)
                continue;
            two.push_back(edit == 1 ? "changed " + std::to_string(i) : one[i]);
            if (edit == 2)
                two.push_back(one[rnd(static_cast<unsigned>(one.size()))]);
        }
        two.insert(two.begin() + 200, one.begin() + 6000, one.begin() + 6400);
        for (int type = 0; type <= 4; ++type) {
            CompareOptions o;
            o.analysisType = AnalysisTypeOf(type);
            if (shape == Pair::Columns || shape == Pair::Hashless) {
                o.areaStart = 8;
                o.areaEnd = shape == Pair::Columns ? 12 : 6;
            }
            o.ignoreBlanks = shape == Pair::Indented;
            LineList a = MakeList(one), b = MakeList(two);
            RangeList runs1, runs2;
            ASSERT_TRUE(MatchLists(a, b, o, runs1, runs2));
            int rounds = 0;
            const std::vector<int> reference = ReferencePartners(one, two, o, rounds);
            const int shapeNo = static_cast<int>(shape);
            EXPECT_GE(rounds, shape == Pair::Braces && type == 0 ? 6 : 3) << type << " " << shapeNo;
            for (int i = 0; i < a.count(); ++i)
                ASSERT_EQ(a[i].partner, reference[static_cast<std::size_t>(i)])
                    << "type " << type << " shape " << shapeNo << " line " << i;
        }
    }
}

TEST(EngineMatcher, AVainGapIsMatchedAgainOnceThePairsAroundItChange) {
    // Short files of a few repeated lines, edited at random: a gap that paired nothing
    // in one round comes back with the same bounds after pairs or chosen marks landed
    // within reach of its searches, and must be matched again, as rounds that match
    // every gap afresh do (on these seeds a memo keyed by the bounds alone pairs less).
    struct Case {
        int lines, kinds;
        unsigned seed;
    };
    for (const Case c : {Case{60, 6, 21888117u}, Case{80, 5, 7103344u}, Case{200, 6, 2296511u}}) {
        unsigned seed = c.seed;
        auto rnd = [&seed](unsigned bound) {
            seed = seed * 1103515245u + 12345u;
            return (seed >> 16) % bound;
        };
        std::vector<std::string> one, two;
        for (int i = 0; i < c.lines; ++i) {
            const unsigned k = rnd(static_cast<unsigned>(c.kinds));
            one.push_back(k == 0 ? "" : k == 1 ? "}" : "s" + std::to_string(k));
        }
        for (const std::string& line : one) {
            const unsigned edit = rnd(8);
            if (edit == 0)
                continue;
            two.push_back(edit == 1 ? "c" + std::to_string(rnd(3)) : line);
            if (edit == 2)
                two.push_back(one[rnd(static_cast<unsigned>(one.size()))]);
        }
        for (int type = 0; type <= 4; ++type) {
            CompareOptions o;
            o.analysisType = AnalysisTypeOf(type);
            LineList a = MakeList(one), b = MakeList(two);
            RangeList runs1, runs2;
            ASSERT_TRUE(MatchLists(a, b, o, runs1, runs2));
            int rounds = 0;
            const std::vector<int> reference = ReferencePartners(one, two, o, rounds);
            for (int i = 0; i < a.count(); ++i)
                ASSERT_EQ(a[i].partner, reference[static_cast<std::size_t>(i)])
                    << "seed " << c.seed << " type " << type << " line " << i;
        }
    }
}

TEST(EngineMatcher, RefineGapsFindsLinesThatAreUniqueLocally) {
    // "r" repeats in the whole files, so TopDown pairs the first ones in order; in the
    // gap between "u1" and "u2" only one "r" is left on each side.
    LineList a = MakeList({"r", "u1", "r", "u2", "r"});
    LineList b = MakeList({"r", "u1", "q", "r", "u2", "r"});
    CompareOptions o;
    o.analysisType = AnalysisType::TopDown;
    RangeList runs1, runs2;
    ASSERT_TRUE(MatchLists(a, b, o, runs1, runs2));
    for (int i = 0; i < a.count(); ++i)
        EXPECT_NE(a[i].partner, kNoLine) << i;
    EXPECT_EQ(b[2].partner, kNoLine);
}

} // namespace
} // namespace vel
