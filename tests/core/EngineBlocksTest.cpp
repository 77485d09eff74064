// Block assembly pieces on hand-made inputs: the tidy step that folds stretches of
// one-sided blocks, and the counting of change blocks over row arrays.

#include "core/engine/BlockAssembly.h"
#include "core/engine/ResultRows.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vel {
namespace {

// A block written "kind:first-last@lineNo1".
LineRange Block(int kind, int first, int last, int lineNo1 = 0) {
    LineRange b;
    b.kind = kind;
    b.first = first;
    b.last = last;
    b.firstLineNo1 = lineNo1;
    return b;
}

std::string Picture(const RangeList& blocks) {
    std::string out;
    for (const LineRange& b : blocks)
        out += std::to_string(b.kind) + ":" + std::to_string(b.first) + "-" +
               std::to_string(b.last) + "@" + std::to_string(b.firstLineNo1) + " ";
    return out;
}

TEST(EngineBlocks, TidyFoldsEachOneSidedStretchIntoTwoBlocks) {
    struct Case {
        const char* name;
        RangeList in;
        const char* out;
    } cases[] = {
        {"same kind in a row", {Block(7, 0, 0, 1), Block(7, 1, 2, 2)}, "7:0-2@1 "},
        {"7 8 7: the second 7 joins the first",
         {Block(7, 0, 1, 1), Block(8, 0, 0), Block(7, 2, 3, 3)},
         "7:0-3@1 8:0-0@0 "},
        {"8 7 8 7: two blocks, in the order the kinds first occur",
         {Block(8, 0, 0), Block(7, 0, 0, 1), Block(8, 1, 2), Block(7, 1, 1, 2)},
         "8:0-2@0 7:0-1@1 "},
        {"a same block ends the stretch",
         {Block(7, 0, 0, 1), Block(1, 0, 0, 2), Block(7, 2, 2, 3)},
         "7:0-0@1 1:0-0@2 7:2-2@3 "},
        {"8 after a same block is not merged across it",
         {Block(7, 0, 0, 1), Block(8, 0, 0), Block(1, 1, 1, 2), Block(8, 2, 2), Block(7, 2, 2, 3)},
         "7:0-0@1 8:0-0@0 1:1-1@2 8:2-2@0 7:2-2@3 "},
        {"moved blocks are not one-sided",
         {Block(9, 0, 0, 1), Block(7, 1, 1, 2), Block(10, 0, 0, 1), Block(7, 2, 2, 3)},
         "9:0-0@1 7:1-1@2 10:0-0@1 7:2-2@3 "},
        {"nothing", {}, ""},
    };
    for (Case& c : cases) {
        TidyBlocks(c.in);
        EXPECT_EQ(Picture(c.in), c.out) << c.name;
    }
}

ResultArrays RowsOf(const std::vector<std::pair<int, int>>& statuses) {
    ResultArrays r;
    for (const auto& [left, right] : statuses) {
        ResultRow l, rr;
        l.status = left;
        rr.status = right;
        r.rows[Side::Left].push_back(l);
        r.rows[Side::Right].push_back(rr);
    }
    return r;
}

TEST(EngineBlocks, CountChangeBlocksClassifiesByTheFirstRow) {
    struct Case {
        const char* name;
        std::vector<std::pair<int, int>> rows;
        int blocks, changed, deleted, added, sameRuns;
    } cases[] = {
        {"no rows", {}, 0, 0, 0, 0, 0},
        {"all same", {{0, 0}, {0, 0}}, 0, 0, 0, 0, 1},
        {"starts with a change", {{1, 2}, {0, 0}}, 1, 1, 0, 0, 1},
        {"deleted then added", {{0, 0}, {1, -2}, {1, 2}, {0, 0}, {-1, 2}, {0, 0}}, 2, 0, 1, 1, 3},
        {"moved: left 1 beside a ghost counts as deleted",
         {{1, -10}, {0, 0}, {-10, 2}},
         2,
         0,
         1,
         1,
         1},
        {"ends inside a change", {{0, 0}, {1, 2}, {1, -2}}, 1, 1, 0, 0, 1},
    };
    for (const Case& c : cases) {
        ResultArrays r = RowsOf(c.rows);
        ChangeCounts counts;
        counts.changed = counts.deleted = counts.added = counts.sameRuns = 7; // cleared first
        EXPECT_EQ(CountChangeBlocks(r, counts), c.blocks) << c.name;
        EXPECT_EQ(counts.changed, c.changed) << c.name;
        EXPECT_EQ(counts.deleted, c.deleted) << c.name;
        EXPECT_EQ(counts.added, c.added) << c.name;
        EXPECT_EQ(counts.sameRuns, c.sameRuns) << c.name;
    }
}

} // namespace
} // namespace vel
