// The rows of whole trees: small trees with the rows, verdicts and paths they must give,
// levels listed later from a finished comparison, and what the tree does with loops,
// unreadable levels and entries that vanish.

#include "FolderTestTree.h"

#include "core/folders/DirTreeRows.h"
#include "core/folders/DirTreeScan.h"

#include <gtest/gtest.h>

using namespace vel;
using namespace vel::testing_folders;

namespace {

// One line per row in tree order: mark (S same, D different, 1 only in the first, 2
// only in the second), a blank, the row's path (".." rows left out).
std::string RowLines(const CDirComparison& doc) {
    static const char marks[] = {'S', 'D', '1', '2'};
    std::string out;
    for (const DirTreeRow& row : TreeRows(doc)) {
        if (row.paths[Side::Left] == "..")
            continue;
        out += marks[int(row.verdict)];
        out += ' ';
        out += row.verdict == DirRowVerdict::OnlyInSecond ? row.paths[Side::Right]
                                                          : row.paths[Side::Left];
        out += '\n';
    }
    return out;
}

CDirComparison CompareTree(const TempTree& t, const FolderScanOptions& base) {
    FolderScanOptions o = base;
    o.wholeTree = true;
    return Compare(t.at("l"), t.at("r"), o);
}

struct TreeCase {
    const char* what;
    std::vector<std::pair<const char*, const char*>> left, right; // path, bytes
    std::vector<std::pair<const char*, const char*>> links;       // link, target (both sides)
    FolderScanOptions options;
    const char* rows;
    bool same;
};

TEST(FolderTreeRows, SmallTrees) {
    const TreeCase cases[] = {
        {"nested difference",
         {{"a/b/c.txt", "1"}, {"a/b/same", "s"}, {"a/top", "t"}},
         {{"a/b/c.txt", "2"}, {"a/b/same", "s"}, {"a/top", "t"}},
         {},
         Options(true, true),
         "D a\nD a/b\nD a/b/c.txt\nS a/b/same\nS a/top\n",
         false},
        {"one-sided sub-tree: one row, not entered",
         {{"both/x", "x"}, {"mine/deep/y", "y"}},
         {{"both/x", "x"}},
         {},
         Options(true, true),
         "S both\nS both/x\n1 mine\n",
         false},
        {"filter inside sub-folders: files without an extension are left out below the top",
         {{"Makefile", "m"}, {"s/Makefile", "left"}, {"s/a.c", "c"}, {"s/a.txt", "left"}},
         {{"Makefile", "m"}, {"s/Makefile", "right!"}, {"s/a.c", "c"}, {"s/a.txt", "right!"}},
         {},
         Options(true, true, false, ";c"),
         "S s\nS s/a.c\nS Makefile\n",
         true},
        {"sub-folders not judged: folder rows same, their rows still judged",
         {{"a/f", "1"}},
         {{"a/f", "2"}},
         {},
         Options(false, true),
         "S a\nD a/f\n",
         false},
        {"a loop on both sides compares by the link's text",
         {{"a/f", "1"}},
         {{"a/f", "1"}},
         {{"a/up", ".."}},
         Options(true, true),
         "S a\nS a/up\nS a/f\n",
         true},
    };
    for (const TreeCase& c : cases) {
        SCOPED_TRACE(c.what);
        TempTree t;
        t.dir("l");
        t.dir("r");
        for (const auto& f : c.left)
            t.file(std::string("l/") + f.first, f.second);
        for (const auto& f : c.right)
            t.file(std::string("r/") + f.first, f.second);
        for (const auto& l : c.links) {
            t.link(l.second, std::string("l/") + l.first);
            t.link(l.second, std::string("r/") + l.first);
        }
        CDirComparison doc = CompareTree(t, c.options);
        EXPECT_EQ(RowLines(doc), c.rows);
        EXPECT_EQ(doc.IsSameFolder, c.same);
        EXPECT_TRUE(doc.problems.empty()) << ProblemLines(doc.problems);
    }
}

TEST(FolderTreeRows, LoopOnOneSideIsADifferentRowThatIsNotEntered) {
    TempTree t;
    t.file("l/a/f", "1");
    t.file("r/a/f", "1");
    t.link("..", "l/a/up");
    t.file("r/a/up/g", "real folder");
    CDirComparison doc = CompareTree(t, Options(true, true));
    EXPECT_EQ(RowLines(doc), "D a\nD a/up\nS a/f\n");
    EXPECT_FALSE(doc.IsSameFolder);
    // Named for the user, on the side that loops; no problem, the row says it all.
    EXPECT_EQ(doc.loops, std::vector<std::string>{t.at("l/a/up")});
    EXPECT_TRUE(doc.problems.empty());
}

TEST(FolderTreeRows, LoopFoundWhenItsLevelIsListedLater) {
    TempTree t;
    for (const char* side : {"l", "r"}) {
        t.file(std::string(side) + "/a/f", "same");
        t.link("../..", std::string(side) + "/a/b/top");
    }
    CDirComparison doc = Compare(t.at("l"), t.at("r"), Options(false, true));
    for (const char* name : {"a", "b", "top"}) {
        int row = -1;
        for (std::size_t i = 0; i < doc.items[Side::Left].size(); ++i)
            if (doc.items[Side::Left][i].Name == name)
                row = int(i);
        ASSERT_GE(row, 0) << name;
        ASSERT_TRUE(ListFolderRow(doc, row, false, nullptr));
    }
    // top leads back to the compared folder: a row, never entered.
    EXPECT_EQ(RowLines(doc), "S a\nS a/b\nS a/b/top\nS a/f\n");
    EXPECT_EQ(doc.links.back().level, DirLevel::Loop);
}

TEST(FolderTreeRows, UnreadableLevelIsNeverSame) {
    TempTree t;
    for (const char* side : {"l", "r"}) {
        t.file(std::string(side) + "/a/locked/f", "same");
        t.file(std::string(side) + "/a/g", "same");
    }
    ASSERT_EQ(::chmod(t.root().c_str(), 0755), 0);
    ASSERT_EQ(::chmod(t.at("r/a/locked").c_str(), 0), 0);
    std::string out, why;
    // Root reads anything: the comparison runs as a user without rights.
    const bool ran = RunWithoutRights(
        t.root(),
        [&] {
            CDirComparison doc = CompareTree(t, Options(true, true));
            return RowLines(doc) + ProblemLines(doc.problems, t.root());
        },
        out, why);
    ::chmod(t.at("r/a/locked").c_str(), 0755);
    if (!ran)
        GTEST_SKIP() << why;
    EXPECT_EQ(out, "D a\nD a/locked\nS a/g\n2|r/a/locked|Permission denied\n");
}

TEST(FolderTreeRows, LevelsListedLaterKeepWhatIsKnown) {
    TempTree t;
    t.file("l/a/b/f", "1");
    t.file("r/a/b/f", "2");
    t.file("l/a/g", "same");
    t.file("r/a/g", "same");
    t.file("l/v/x", "x");
    t.file("r/v/x", "x");
    // One level, then the level below it on request; sub-folders not judged.
    CDirComparison doc = Compare(t.at("l"), t.at("r"), Options(false, true));
    EXPECT_EQ(RowLines(doc), "S a\nS v\n");
    auto rowNamed = [&doc](const char* name) {
        for (std::size_t i = 0; i < doc.items[Side::Left].size(); ++i)
            if (doc.items[Side::Left][i].Name == name)
                return int(i);
        return -1;
    };
    const int a = rowNamed("a");
    // An abort is reported, so that the caller can drop what was listed meanwhile.
    {
        CDirComparison copy = doc;
        const std::atomic<bool> stop{true};
        EXPECT_FALSE(ListFolderRow(copy, a, true, &stop));
    }
    ASSERT_TRUE(ListFolderRow(doc, a, false, nullptr));
    EXPECT_EQ(RowLines(doc), "S a\nS a/b\nS a/g\nS v\n");
    const std::size_t rows = doc.items[Side::Left].size();
    ASSERT_TRUE(ListFolderRow(doc, a, false, nullptr)); // listed once only
    EXPECT_EQ(doc.items[Side::Left].size(), rows);
    // The whole tree below a/b at once.
    ASSERT_TRUE(ListFolderRow(doc, rowNamed("b"), true, nullptr));
    EXPECT_EQ(RowLines(doc), "S a\nS a/b\nD a/b/f\nS a/g\nS v\n");
    EXPECT_EQ(RowsHoldingDifferences(doc)[std::size_t(a)], 1);
    // A folder that vanished since its level was listed: a problem and a row that is
    // never the same.
    test::RemoveTree(t.at("r/v"));
    ASSERT_TRUE(ListFolderRow(doc, rowNamed("v"), false, nullptr));
    EXPECT_EQ(RowLines(doc), "S a\nS a/b\nD a/b/f\nS a/g\nD v\n");
    EXPECT_EQ(ProblemLines(doc.problems, t.root()), "2|r/v|No such file or directory\n");
}

} // namespace
