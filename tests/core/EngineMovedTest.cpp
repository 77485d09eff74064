// Moved blocks: only what moved is reported as moved. The chain of runs that stay in
// place, and what result assembly makes of it on whole comparisons.

#include "EngineTestSupport.h"
#include "core/engine/ResultChecks.h"
#include "core/engine/StayingRuns.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vel {
namespace {

using enginetest::CompareTexts;
using enginetest::EngineDefaults;

// A paired run of `lines` lines whose partner is run `partner` of the other file.
LineRange Paired(int lines, int partner) {
    LineRange r;
    r.first = 0;
    r.last = lines - 1;
    r.partnerRange = partner;
    r.kind = kRangePaired;
    return r;
}

LineRange Unpaired(int lines, int kind) {
    LineRange r;
    r.first = 0;
    r.last = lines - 1;
    r.kind = kind;
    return r;
}

TEST(EngineMoved, StayingRunsIsTheHeaviestChainWithItsTies) {
    struct Case {
        const char* name;
        RangeList runs1;
        std::size_t runs2;
        std::vector<char> staying;
    } cases[] = {
        {"in step", {Paired(3, 0), Unpaired(1, 7), Paired(2, 1)}, 2, {1, 0, 1}},
        {"two crossing runs: the longer stays", {Paired(2, 1), Paired(5, 0)}, 2, {0, 1}},
        {"two crossing runs of equal length: the earlier in file 1 stays",
         {Paired(4, 1), Paired(4, 0)},
         2,
         {1, 0}},
        {"a long run jumping over many short ones moves",
         {Paired(3, 0), Paired(10, 5), Paired(3, 1), Paired(3, 2), Paired(3, 3), Paired(3, 4)},
         6,
         {1, 0, 1, 1, 1, 1}},
        {"equal totals through two predecessors: the earlier predecessor is taken",
         {Paired(2, 1), Paired(2, 0), Paired(5, 2)},
         3,
         {1, 0, 1}},
        {"nothing paired", {Unpaired(2, 7)}, 1, {0}},
        {"no runs", {}, 0, {}},
    };
    for (const Case& c : cases) {
        RangeList runs2(c.runs2);
        EXPECT_EQ(StayingRuns(c.runs1, runs2), c.staying) << c.name;
    }
}

// `n` distinct lines; every hundredth of the copy changed, and the 500 lines from
// the first fifth moved to the last fifth.
struct ShiftedPair {
    std::vector<std::string> a, b;
    int movedFrom = 0, movedCount = 500;
};

ShiftedPair BlockMovedAcrossShortRuns(int n) {
    ShiftedPair p;
    for (int i = 0; i < n; ++i)
        p.a.push_back("line " + std::to_string(i));
    p.movedFrom = n / 5;
    std::vector<std::string> changed = p.a;
    for (int i = 50; i < n; i += 100)
        changed[static_cast<std::size_t>(i)] = "changed " + std::to_string(i);
    const auto from = changed.begin() + p.movedFrom;
    std::vector<std::string> block(from, from + p.movedCount);
    changed.erase(from, from + p.movedCount);
    changed.insert(changed.begin() + 4 * n / 5, block.begin(), block.end());
    p.b = changed;
    return p;
}

bool InMovedBlock(const ShiftedPair& p, const ResultRow& row) {
    const std::string text(row.text, static_cast<std::size_t>(row.length));
    for (int i = p.movedFrom; i < p.movedFrom + p.movedCount; ++i)
        if (text == p.a[static_cast<std::size_t>(i)])
            return true;
    return false;
}

TEST(EngineMoved, ABlockMovedAcrossManyShortRunsIsTheOnlyMovedText) {
    const ShiftedPair p = BlockMovedAcrossShortRuns(20000);
    for (int type : {0, 1, 2, 3, 4}) {
        FileComparison doc;
        VelSettings s = EngineDefaults();
        s.AnalyzeType = type;
        ASSERT_EQ(CompareTexts(doc, s, p.a, p.b), JobEnd::Finished);
        const ResultArrays& r = doc.result;
        int ghosts = 0;
        for (int i = 0; i < r.rowCount(); ++i) {
            for (const ResultRow* row : {&r.rows[Side::Left][i], &r.rows[Side::Right][i]}) {
                if (row->status != -10)
                    continue;
                ++ghosts;
                EXPECT_TRUE(InMovedBlock(p, *row)) << "type " << type << ", row " << i;
            }
        }
        // Each paired line of the block once at each of its places: the block less
        // the five lines changed inside it.
        EXPECT_EQ(ghosts, 2 * (p.movedCount - 5)) << "type " << type;
        EXPECT_EQ(CheckResultInvariants(doc, MakeCompareOptions(s)), "") << "type " << type;
    }
}

TEST(EngineMoved, WithoutMovesTheBlockIsOneSidedAtBothPlaces) {
    const ShiftedPair p = BlockMovedAcrossShortRuns(5000);
    FileComparison doc;
    VelSettings s = EngineDefaults();
    s.CheckMove = 0;
    ASSERT_EQ(CompareTexts(doc, s, p.a, p.b), JobEnd::Finished);
    const ResultArrays& r = doc.result;
    int leftOnlyOfBlock = 0, rightOnlyOfBlock = 0;
    for (int i = 0; i < r.rowCount(); ++i) {
        EXPECT_NE(r.rows[Side::Left][i].status, -10);
        EXPECT_NE(r.rows[Side::Right][i].status, -10);
        if (r.rows[Side::Left][i].status == 1 && InMovedBlock(p, r.rows[Side::Left][i]))
            ++leftOnlyOfBlock;
        if (r.rows[Side::Right][i].status == 2 && InMovedBlock(p, r.rows[Side::Right][i]))
            ++rightOnlyOfBlock;
    }
    EXPECT_EQ(leftOnlyOfBlock, p.movedCount);
    EXPECT_EQ(rightOnlyOfBlock, p.movedCount - 5);
    EXPECT_EQ(CheckResultInvariants(doc, MakeCompareOptions(s)), "");
}

TEST(EngineMoved, TwoSwappedBlocksMoveTheShorterOne) {
    std::vector<std::string> head = {"head 1", "head 2", "head 3"}, tail = {"tail 1", "tail 2"};
    std::vector<std::string> longer, shorter;
    for (int i = 0; i < 6; ++i)
        longer.push_back("long " + std::to_string(i));
    for (int i = 0; i < 2; ++i)
        shorter.push_back("short " + std::to_string(i));
    auto join = [](std::initializer_list<const std::vector<std::string>*> parts) {
        std::vector<std::string> out;
        for (const auto* part : parts)
            out.insert(out.end(), part->begin(), part->end());
        return out;
    };
    FileComparison doc;
    ASSERT_EQ(CompareTexts(doc, EngineDefaults(), join({&head, &shorter, &longer, &tail}),
                           join({&head, &longer, &shorter, &tail})),
              JobEnd::Finished);
    for (int i = 0; i < doc.result.rowCount(); ++i) {
        const ResultRow& left = doc.result.rows[Side::Left][i];
        if (left.status != 0 && left.text) {
            EXPECT_EQ(std::string(left.text, 5), "short") << "row " << i;
        }
    }
}

} // namespace
} // namespace vel
