#include "FolderTestTree.h"

#include "core/folders/DirPairing.h"
#include "core/folders/FolderListing.h"
#include "core/folders/FolderTree.h"
#include "core/text/CodePage.h"

#include <algorithm>

#include <gtest/gtest.h>

using namespace vel;
using namespace vel::testing_folders;

namespace {

using Row = std::pair<int, int>;
const Row kSame{0, 0}, kDiff{1, 2}, kOnly1{1, -1}, kOnly2{-2, 2};

class FolderCompare : public ::testing::Test {
protected:
    TempTree t;
};

TEST_F(FolderCompare, FolderWithItselfIsSameWithoutReading) {
    t.file("a/x.txt", "one");
    t.file("a/sub/y.txt", "two");
    t.fifo("a/pipe");
    t.link("a", "same");
    // The same path, and a second name of the same folder.
    for (const std::string& other : {t.at("a"), t.at("same")}) {
        CDirComparison doc = Compare(t.at("a"), other, Options(true, true));
        EXPECT_EQ(RowOf(doc, "x.txt"), kSame);
        EXPECT_EQ(RowOf(doc, "sub"), kSame);
        EXPECT_EQ(RowOf(doc, "pipe"), kSame); // the same FIFO: never opened
        EXPECT_EQ(RowOf(doc, ".."), kSame);
        EXPECT_EQ(doc.counters.sameFiles, 2);
        EXPECT_EQ(doc.counters.sameFolders, 2);
        EXPECT_TRUE(doc.IsSameFolder);
        EXPECT_EQ(doc.StatusText(), " Same Folder");
    }
}

TEST_F(FolderCompare, NamesPairIgnoringCaseAndKeepTheirOwnCase) {
    t.file("l/A.txt", "same");
    t.file("r/a.TXT", "same");
    CDirComparison doc = Compare(t.at("l"), t.at("r"), Options(false, true));
    ASSERT_EQ(doc.items[Side::Left].size(), 2u); // ".." and the pair
    EXPECT_EQ(doc.items[Side::Left][1].Name, "A.txt");
    EXPECT_EQ(doc.items[Side::Right][1].Name, "a.TXT");
    EXPECT_EQ(RowOf(doc, "A.txt"), kSame);
}

TEST_F(FolderCompare, FileAndFolderOfOneNameNeverPair) {
    t.file("l/x", "file");
    t.dir("r/x");
    CDirComparison doc = Compare(t.at("l"), t.at("r"), Options(true, true));
    EXPECT_EQ(RowOf(doc, "x", 0), kOnly2);
    EXPECT_EQ(RowOf(doc, "x", 1), kOnly1);
    EXPECT_EQ(doc.counters.foldersOnlyIn2, 1);
    EXPECT_EQ(doc.counters.filesOnlyIn1, 1);
    EXPECT_EQ(doc.DiffCount, 2);
    EXPECT_EQ(doc.StatusText(), " Defferent Folder (2)");
    // Rows: folders with partners, right-only folders, files, right-only files.
    ASSERT_EQ(doc.items[Side::Left].size(), 3u);
    EXPECT_EQ(doc.items[Side::Left][0].Name, "..");
    EXPECT_EQ(doc.items[Side::Left][1].IsFile, 0);
    EXPECT_EQ(doc.items[Side::Left][2].IsFile, 1);
    // A placeholder is a full copy of the other side's record.
    EXPECT_EQ(doc.items[Side::Right][2].Name, "x");
    EXPECT_EQ(doc.items[Side::Right][2].IsFile, 1);
    EXPECT_EQ(doc.items[Side::Left][1].TypeName, "[ File Folder ]");
}

TEST_F(FolderCompare, NestedDifferenceCountsOnlyWithCheckNestDir) {
    t.file("l/sub/a/b/c/deep.txt", "abc");
    t.file("r/sub/a/b/c/deep.txt", "abd");
    t.file("l/sub/top.txt", "t");
    t.file("r/sub/top.txt", "t");
    EXPECT_EQ(RowOf(Compare(t.at("l"), t.at("r"), Options(false, true)), "sub"), kSame);
    CDirComparison nested = Compare(t.at("l"), t.at("r"), Options(true, true));
    EXPECT_EQ(RowOf(nested, "sub"), kDiff);
    EXPECT_EQ(nested.counters.diffFolders, 1);
    EXPECT_EQ(nested.counters.sameFolders, 1); // ".." with equal parents
    EXPECT_EQ(nested.DiffCount, 1);
    // Equal sizes: only the content check sees the difference.
    EXPECT_EQ(RowOf(Compare(t.at("l"), t.at("r"), Options(true, false)), "sub"), kSame);
    // An extra entry at any level.
    t.file("r/sub/a/b/extra", "");
    EXPECT_EQ(RowOf(Compare(t.at("l"), t.at("r"), Options(true, false)), "sub"), kDiff);
}

TEST_F(FolderCompare, FilterTextsDecideWhatTakesPart) {
    t.file("l/main.C", "1");
    t.file("r/main.C", "1");
    t.file("l/x.h", "1");
    t.file("l/Makefile", "1");
    t.file("l/notes.txt", "1");
    t.file("l/sub/Makefile", "1"); // only left: seen by the recursive test unless filtered
    t.dir("r/sub");
    struct Case {
        const char* filter;
        std::vector<const char*> present, absent;
        Row sub;
    };
    const Case cases[] = {
        {"c;h", {"main.C", "x.h"}, {"Makefile", "notes.txt"}, kSame},
        {";c", {"main.C", "Makefile"}, {"x.h", "notes.txt"}, kSame},
        {"c; h", {"main.C"}, {"x.h", "Makefile", "notes.txt"}, kSame},
        {"*", {"main.C", "x.h", "Makefile", "notes.txt"}, {}, kDiff},
        {"c;*", {"main.C", "x.h", "Makefile", "notes.txt"}, {}, kDiff},
        {"*.*", {"main.C", "x.h", "Makefile", "notes.txt"}, {}, kDiff},
    };
    for (const Case& c : cases) {
        CDirComparison doc = Compare(t.at("l"), t.at("r"), Options(true, true, false, c.filter));
        for (const char* name : c.present)
            EXPECT_NE(RowOf(doc, name).first, 99) << c.filter << " " << name;
        for (const char* name : c.absent)
            EXPECT_EQ(RowOf(doc, name).first, 99) << c.filter << " " << name;
        EXPECT_EQ(RowOf(doc, "sub"), c.sub) << c.filter;
    }
}

TEST_F(FolderCompare, FilePairsBySizeTimeAndContents) {
    t.file("l/samesize", "abcd");
    t.file("r/samesize", "abce");
    t.sparse("l/huge", (off_t(1) << 32) + 5);
    t.file("r/huge", "12345");
    t.file("l/empty", "");
    t.file("r/empty", "");
    t.file("l/old", "x");
    t.file("r/old", "x");
    struct timespec times[2] = {{0, UTIME_OMIT}, {1000000000, 0}};
    ASSERT_EQ(::utimensat(AT_FDCWD, t.at("r/old").c_str(), times, 0), 0);

    CDirComparison plain = Compare(t.at("l"), t.at("r"), Options(false, false));
    EXPECT_EQ(RowOf(plain, "samesize"), kSame);
    EXPECT_EQ(RowOf(plain, "huge"), kDiff);
    EXPECT_EQ(RowOf(plain, "old"), kSame);
    CDirComparison full = Compare(t.at("l"), t.at("r"), Options(false, true, true));
    EXPECT_EQ(RowOf(full, "samesize"), kDiff);
    EXPECT_EQ(RowOf(full, "empty"), kSame);
    EXPECT_EQ(RowOf(full, "old"), kDiff);
    EXPECT_EQ(full.counters.diffFiles, 3);
    EXPECT_EQ(full.counters.sameFiles, 1);
}

TEST_F(FolderCompare, ContentTestAtBlockBoundaries) {
    const int block = 64;
    const std::string one(block, 'a'), two(2 * block, 'b');
    std::string twoChanged = two;
    twoChanged.back() = 'c';
    t.file("l/one", one);
    t.file("r/one", one);
    t.file("l/two", two);
    t.file("r/two", two);
    t.file("l/twoLast", two);
    t.file("r/twoLast", twoChanged);
    CDirComparison doc = Compare(t.at("l"), t.at("r"), Options(false, true, false, "", block));
    EXPECT_EQ(RowOf(doc, "one"), kSame);
    EXPECT_EQ(RowOf(doc, "two"), kSame);
    EXPECT_EQ(RowOf(doc, "twoLast"), kDiff);
}

TEST_F(FolderCompare, EntriesWithoutBytesAreNamedWithTheirSide) {
    // A FIFO, a device, a socket or a link that leads nowhere has no bytes to compare,
    // whatever the checks: the row is different and the problem names each side that
    // holds one, with the path and the reason.
    t.file("l/pipe", "");
    t.fifo("r/pipe");
    t.fifo("l/pipe2");
    t.file("r/pipe2", "");
    t.fifo("l/both");
    t.fifo("r/both");
    t.file("l/gone", "1234567");
    t.link("nowhere", "r/gone"); // the link's own size is 7
    t.link("/dev/null", "l/dev");
    t.link("/dev/zero", "r/dev");
    // A link to a regular file is read through.
    t.file("l/real", "x");
    t.file("r/real", "x");
    t.link("real", "l/tofile");
    t.link("real", "r/tofile");
    const std::string expected = "1|l/both|is a FIFO\n2|r/both|is a FIFO\n"
                                 "1|l/dev|is a device\n2|r/dev|is a device\n"
                                 "2|r/gone|No such file or directory\n"
                                 "2|r/pipe|is a FIFO\n1|l/pipe2|is a FIFO\n";
    ASSERT_EQ(::access("/dev/zero", R_OK), 0);
    for (bool contents : {true, false}) {
        CDirComparison doc = Compare(t.at("l"), t.at("r"), Options(false, contents));
        for (const char* name : {"pipe", "pipe2", "both", "gone", "dev"})
            EXPECT_EQ(RowOf(doc, name), kDiff) << name;
        EXPECT_EQ(RowOf(doc, "tofile"), kSame);
        // By entry name, then side: the rows come in listing order.
        std::vector<DirProblem> sorted = doc.problems;
        auto key = [](const DirProblem& p) {
            return p.path.substr(p.path.rfind('/')) + char('0' + SideNumber(p.side));
        };
        std::sort(sorted.begin(), sorted.end(),
                  [&](const DirProblem& a, const DirProblem& b) { return key(a) < key(b); });
        EXPECT_EQ(ProblemLines(sorted, t.root()), expected) << contents;
        EXPECT_FALSE(doc.IsSameFolder);
    }
}

TEST_F(FolderCompare, UnreadableEntriesAsAUserWithoutRights) {
    // The first case is the one of a user who compares two folders they may not read.
    t.file("a/x/f", "1\n");
    t.file("b/x/f", "22\n");
    t.file("c/x/f", "1\n");
    t.file("c/secret", "same");
    t.file("d/x/f", "1\n");
    t.file("d/secret", "same");
    ASSERT_EQ(::chmod(t.root().c_str(), 0755), 0);
    for (const char* path : {"a/x", "b/x", "d/x"})
        ASSERT_EQ(::chmod(t.at(path).c_str(), 0), 0);
    ASSERT_EQ(::chmod(t.at("d/secret").c_str(), 0), 0);
    std::string out, why;
    bool ran = RunWithoutRights(
        t.root(),
        [] {
            CDirComparison ab = Compare("a", "b", Options(true, true));
            CDirComparison cd = Compare("c", "d", Options(true, true));
            CDirComparison cdSizes = Compare("c", "d", Options(true, false));
            auto row = [](const CDirComparison& doc, const char* name) {
                std::pair<int, int> r = RowOf(doc, name);
                return std::to_string(r.first) + "," + std::to_string(r.second) + " ";
            };
            return row(ab, "x") + (ab.IsSameFolder ? "same\n" : "differ\n") +
                   ProblemLines(ab.problems) + row(cd, "x") + row(cd, "secret") + "\n" +
                   ProblemLines(cd.problems) + row(cdSizes, "x") + row(cdSizes, "secret") + "\n" +
                   ProblemLines(cdSizes.problems);
        },
        out, why);
    for (const char* path : {"a/x", "b/x", "d/x", "d/secret"})
        ::chmod(t.at(path).c_str(), 0755);
    if (!ran)
        GTEST_SKIP() << why;
    // Without the content check an unreadable file is judged by its size alone; an
    // unreadable folder is never the same.
    EXPECT_EQ(out, "1,2 differ\n"
                   "1|a/x|Permission denied\n2|b/x|Permission denied\n"
                   "1,2 1,2 \n"
                   "2|d/x|Permission denied\n2|d/secret|Permission denied\n"
                   "1,2 0,0 \n"
                   "2|d/x|Permission denied\n");
}

TEST_F(FolderCompare, EmptyFoldersAndTheParentRow) {
    t.dir("p/l");
    t.dir("p/r");
    t.dir("q/r");
    CDirComparison doc = Compare(t.at("p/l"), t.at("p/r"), Options(true, true));
    // Every folder here has "..": equal parents make a same folder row.
    ASSERT_EQ(doc.items[Side::Left].size(), 1u);
    EXPECT_EQ(RowOf(doc, ".."), kSame);
    EXPECT_EQ(doc.counters.sameFolders, 1);
    EXPECT_TRUE(doc.IsSameFolder);

    CDirComparison other = Compare(t.at("p/l"), t.at("q/r"), Options(true, true));
    EXPECT_EQ(RowOf(other, ".."), kDiff);
    EXPECT_TRUE(other.IsSameFolder); // a different ".." row counts nowhere
    EXPECT_EQ(other.counters.diffFolders, 0);
    EXPECT_EQ(other.counters.sameFolders, 0);
    EXPECT_EQ(other.StatusText(), " Same Folder");
    EXPECT_EQ(other.PairText(0), t.at("p") + " *** " + t.at("q"));
}

TEST_F(FolderCompare, DifferenceTextKeepsItsValueWhenNothingDiffers) {
    t.file("l/a", "1");
    t.dir("r");
    CDirComparison doc;
    doc.paths[Side::Left] = t.at("l");
    doc.paths[Side::Right] = t.at("r");
    NoSteps steps;
    ASSERT_TRUE(doc.CompareFolders(Options(false, false), steps));
    EXPECT_EQ(doc.DiffCount, 1);
    EXPECT_EQ(doc.diffText, " (1)");
    std::string p1 = doc.paths[Side::Left], p2 = doc.paths[Side::Right];
    doc.DeleteContents();
    EXPECT_FALSE(doc.IsSameFolder);
    EXPECT_EQ(doc.rowCount, 0);
    doc.paths[Side::Left] = p2;
    doc.paths[Side::Right] = p2;
    ASSERT_TRUE(doc.CompareFolders(Options(false, false), steps));
    EXPECT_TRUE(doc.IsSameFolder);
    EXPECT_EQ(doc.DiffCount, 1);
    EXPECT_EQ(doc.diffText, " (1)");
    EXPECT_EQ(doc.rowCount, 1);
}

TEST_F(FolderCompare, CaseCollisionInOneFolder) {
    t.file("l/a.txt", "lower");
    t.file("l/A.txt", "upper");
    t.file("l/B.txt", "b");
    t.file("r/A.txt", "upper");
    t.file("r/b.txt", "b");
    t.file("r/B.TXT", "b");
    CDirComparison doc = Compare(t.at("l"), t.at("r"), Options(false, true));
    // The exact name wins whatever the listing order; the rest is only-in.
    for (std::size_t i = 0; i < doc.items[Side::Left].size(); ++i) {
        if (doc.items[Side::Left][i].Status >= 0 && doc.items[Side::Right][i].Status >= 0 &&
            doc.items[Side::Left][i].Name != "..") {
            EXPECT_EQ(FolderKey(doc.items[Side::Left][i].Name),
                      FolderKey(doc.items[Side::Right][i].Name));
        }
    }
    EXPECT_EQ(RowOf(doc, "a.txt"), kOnly1);
    EXPECT_EQ(RowOf(doc, "A.txt"), kSame);
    EXPECT_EQ(doc.counters.sameFiles, 2); // A.txt, and B.txt with one of b.txt / B.TXT
    EXPECT_EQ(doc.counters.filesOnlyIn1, 1);
    EXPECT_EQ(doc.counters.filesOnlyIn2, 1);
    EXPECT_EQ(doc.items[Side::Left].size(), 5u);

    // The recursive test follows the real names, and a key shared by two names pairs
    // each at most once.
    t.file("l2/s/a.txt", "lower");
    t.file("l2/s/A.txt", "upper");
    t.file("r2/s/a.txt", "lower");
    t.file("r2/s/A.txt", "upper");
    EXPECT_EQ(IsSameFolderTree(t.at("l2/s"), t.at("r2/s"), 1, 1, 0, 4096, {}), 1);
    t.file("r2/s/A.txt", "UPPER");
    EXPECT_EQ(IsSameFolderTree(t.at("l2/s"), t.at("r2/s"), 1, 1, 0, 4096, {}), 0);
}

TEST_F(FolderCompare, RightOnlyRowsFollowTheMapWalk) {
    t.dir("l");
    const char* names[] = {"delta", "alpha", "Kappa", "beta", "gamma", "epsilon", "zeta"};
    for (const char* n : names)
        t.file(std::string("r/") + n, "");
    CDirComparison doc = Compare(t.at("l"), t.at("r"), Options(false, false));
    std::vector<CDirItem> listed;
    ASSERT_TRUE(ListFolderItems(t.at("r"), false, listed));
    std::vector<std::pair<unsigned, int>> expected; // (bucket, -listing index)
    for (std::size_t i = 0; i < listed.size(); ++i)
        expected.push_back({FolderKeyBucket(FolderKey(listed[i].Name)), -int(i)});
    std::sort(expected.begin(), expected.end());
    ASSERT_EQ(doc.items[Side::Left].size(), 1 + expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(doc.items[Side::Left][1 + i].Name, listed[std::size_t(-expected[i].second)].Name);
        EXPECT_EQ(doc.items[Side::Left][1 + i].Status, kDirOnlyInSecond);
        EXPECT_EQ(doc.items[Side::Right][1 + i].Status, kDirDiff2);
    }
    // The hash over signed bytes: "a" is 97, 33*97+98 for "ab"; 0xE9 counts as -23.
    EXPECT_EQ(FolderKeyBucket("a"), 97u % 17u);
    EXPECT_EQ(FolderKeyBucket("ab"), (33u * 97u + 98u) % 17u);
    EXPECT_EQ(FolderKeyBucket("\xE9"), std::uint32_t(-23) % 17u);
}

TEST_F(FolderCompare, SymbolicLinkLoopEnds) {
    // The same loop in two identical trees, at the top and below it: compared by the
    // link text, never entered.
    for (const char* side : {"a/", "b/"}) {
        t.file(std::string(side) + "f", "1");
        t.link(".", std::string(side) + "dot");
        t.file(std::string(side) + "sub/g", "2");
        t.link(".", std::string(side) + "sub/dot");
    }
    CDirComparison loops = Compare(t.at("a"), t.at("b"), Options(true, true));
    EXPECT_EQ(RowOf(loops, "dot"), kSame);
    EXPECT_EQ(RowOf(loops, "sub"), kSame);
    EXPECT_TRUE(loops.IsSameFolder);
    EXPECT_TRUE(loops.problems.empty());
    // The same level reached by another text is different.
    ::unlink(t.at("b/sub/dot").c_str());
    t.link("../sub", "b/sub/dot");
    EXPECT_EQ(RowOf(Compare(t.at("a"), t.at("b"), Options(true, true)), "sub"), kDiff);

    t.file("l/sub/f", "1");
    t.file("r/sub/f", "1");
    t.link("..", "l/sub/loop");
    t.link("..", "r/sub/loop");
    EXPECT_EQ(RowOf(Compare(t.at("l"), t.at("r"), Options(true, true)), "sub"), kSame);
    // A loop to another level is different.
    t.file("l/sub/in/g", "1");
    t.file("r/sub/in/g", "1");
    t.link("..", "l/sub/in/loop");
    t.link("../..", "r/sub/in/loop");
    EXPECT_EQ(RowOf(Compare(t.at("l"), t.at("r"), Options(true, true)), "sub"), kDiff);
    // A link to a folder is a folder row, marked as a link.
    CDirComparison doc = Compare(t.at("l/sub"), t.at("r/sub"), Options(false, false));
    ASSERT_NE(RowOf(doc, "loop").first, 99);
    for (const CDirItem& item : doc.items[Side::Left]) {
        if (item.Name == "loop") {
            EXPECT_EQ(item.Attributes & (kAttrFolder | kAttrSymlink), kAttrFolder | kAttrSymlink);
        }
    }
}

TEST_F(FolderCompare, NamesThatAreNotUtf8) {
    const std::string bad = "caf\xE9\xFF.txt";
    t.file("l/" + bad, "x");
    t.file("r/" + bad, "x");
    t.file("l/sub/" + bad, "x");
    t.file("r/sub/" + bad, "y");
    CDirComparison doc = Compare(t.at("l"), t.at("r"), Options(true, true));
    EXPECT_EQ(RowOf(doc, bad), kSame);
    EXPECT_EQ(RowOf(doc, "sub"), kDiff);
}

TEST_F(FolderCompare, Cp932KeysNeverFoldTrailBytes) {
    SetInternalCodePage(CodePageId::Cp932);
    // 0x83 0x41 and 0x83 0x61 are two katakana whose trail bytes are "A" and "a".
    EXPECT_NE(FolderKey("\x83\x41"), FolderKey("\x83\x61"));
    EXPECT_EQ(FolderKey("\x83\x41Z"), "\x83\x41z");
    SetInternalCodePage(CodePageId::Utf8);
    EXPECT_EQ(FolderKey("ReadMe.TXT"), "readme.txt");
}

} // namespace
