// What the folder panes and the Compare Properties dialog compute without a window:
// the moves between blocks of differences, the shortening of cell texts, the paths a
// row's actions take and the texts of the three cases of the properties.

#include "FolderTestTree.h"
#include "core/ChangeNavigation.h"
#include "core/folders/DirRowActions.h"
#include "core/folders/DirTexts.h"
#include "core/folders/PropertyTexts.h"
#include "support/ScopedCodePage.h"

#include <gtest/gtest.h>

#include <set>

using namespace vel;
using vel::testing_folders::Compare;
using vel::testing_folders::Options;
using vel::testing_folders::TempTree;

namespace {

RowDiffers DiffersIn(std::set<int> rows) {
    return [rows](int r) { return rows.count(r) != 0; };
}

TEST(FolderNavigation, NextAndPrevChangeLeaveOneRowAboveTheBlock) {
    const RowDiffers differs = DiffersIn({5, 6, 7, 20});
    const int n = 30;
    EXPECT_EQ(NextChangeTopRow(differs, 0, n), 4);
    EXPECT_EQ(NextChangeTopRow(differs, 4, n), 19);
    EXPECT_EQ(NextChangeTopRow(differs, 19, n), -1); // nothing after the last block
    EXPECT_EQ(PrevChangeTopRow(differs, 19, n), 4);
    EXPECT_EQ(PrevChangeTopRow(differs, 4, n), -1);
    EXPECT_EQ(PrevChangeTopRow(differs, 0, n), -1);
}

TEST(FolderNavigation, EdgesOfTheList) {
    const struct {
        std::set<int> rows;
        int t, n, next, prev;
    } cases[] = {
        {{0, 1}, 5, 10, -1, 0}, // a block at the top: Prev goes to row 0
        {{9}, 9, 10, -1, -1},   // on the last row, inside the last block
        {{2}, 9, 10, -1, 1},    // from the last row, Prev looks from the row above it
        {{}, 0, 0, -1, -1},     // no rows
        {{0, 1, 2}, 0, 3, -1, -1},
        {{3}, 50, 10, -1, 2}, // a first row beyond the end counts as the last
    };
    for (const auto& c : cases) {
        EXPECT_EQ(NextChangeTopRow(DiffersIn(c.rows), c.t, c.n), c.next) << c.t << "/" << c.n;
        EXPECT_EQ(PrevChangeTopRow(DiffersIn(c.rows), c.t, c.n), c.prev) << c.t << "/" << c.n;
    }
}

// One pixel per byte: the cut is plain to see.
int Bytes(const std::string& t) {
    return static_cast<int>(t.size());
}

TEST(FolderCellTexts, ShortenedWithDotsOnWholeCharacters) {
    test::ScopedCodePage utf8(CodePageId::Utf8);
    EXPECT_EQ(ShortenWithDots("abcdef", 10, 4, Bytes), "abcdef");
    EXPECT_EQ(ShortenWithDots("abcdefg", 10, 4, Bytes), "abc...");
    EXPECT_EQ(ShortenWithDots("abcdefg", 3, 4, Bytes), "...");
    // "日本語だ" is four 3-byte characters: never cut inside one.
    const std::string japanese = "\xE6\x97\xA5\xE6\x9C\xAC\xE8\xAA\x9E\xE3\x81\xA0";
    EXPECT_EQ(ShortenWithDots(japanese, 10, 0, Bytes), "\xE6\x97\xA5\xE6\x9C\xAC...");
    EXPECT_EQ(ShortenWithDots(japanese, 8, 0, Bytes), "\xE6\x97\xA5...");
    // Only the first 255 bytes count, even when everything would fit.
    const std::string longName(300, 'n');
    EXPECT_EQ(ShortenWithDots(longName, 1000, 0, Bytes), std::string(255, 'n'));
    EXPECT_EQ(ShortenWithDots(longName, 100, 0, Bytes), std::string(97, 'n') + "...");
}

TEST(FolderCellTexts, Cp932DoubleByteCharactersStayWhole) {
    test::ScopedCodePage sjis(CodePageId::Cp932);
    // "表示表" in CP932: the second byte of 0x95 0x5C is a "\".
    const std::string text = "\x95\x5C\x8E\xA6\x95\x5C";
    EXPECT_EQ(ShortenWithDots(text, 5, 0, Bytes), "\x95\x5C...");
    EXPECT_EQ(ShortenWithDots(text, 4, 0, Bytes), "...");
}

// A comparison of two folders made on disk: rows addressed by name.
class RowActions : public ::testing::Test {
protected:
    void SetUp() override {
        tree.file("a/both.txt", "1");
        tree.file("b/both.txt", "2");
        tree.dir("a/sub");
        tree.dir("b/sub");
        tree.file("b/right.txt", "r");
        tree.file("a/x", "file on the left");
        tree.dir("b/x");
        data = Compare(tree.at("a"), tree.at("b"), Options(false, false));
    }
    int Row(const std::string& name, int isFile) const {
        for (std::size_t i = 0; i < data.items[Side::Left].size(); ++i)
            if (data.items[Side::Left][i].Name == name &&
                data.items[Side::Left][i].IsFile == isFile)
                return static_cast<int>(i);
        ADD_FAILURE() << name;
        return -1;
    }
    TempTree tree;
    CDirComparison data;
};

TEST_F(RowActions, ThisPathToTheOtherTakesThePresentSides) {
    const struct {
        const char* name;
        int isFile;
        std::string path1, path2;
        bool fileMode;
    } cases[] = {
        {"both.txt", 1, tree.at("a/both.txt"), tree.at("b/both.txt"), true},
        {"sub", 0, tree.at("a/sub"), tree.at("b/sub"), false},
        {"right.txt", 1, "", tree.at("b/right.txt"), true},
        {"x", 1, tree.at("a/x"), "", true}, // the left file; its folder twin is another row
        {"x", 0, "", tree.at("b/x"), false},
        {"..", 0, "", "", false},
    };
    for (const auto& c : cases) {
        const OtherPathRequest r = ThisPathToOther(data, Row(c.name, c.isFile));
        EXPECT_EQ(r.paths[Side::Left], c.path1) << c.name;
        EXPECT_EQ(r.paths[Side::Right], c.path2) << c.name;
        EXPECT_EQ(r.fileMode, c.fileMode) << c.name;
    }
    EXPECT_EQ(ThisPathToOther(data, 999).paths[Side::Left], "");
}

TEST_F(RowActions, EditTakesThisSidesFileOrExploresAFolder) {
    const struct {
        const char* name;
        int isFile;
        Side side;
        bool editFile;
        std::string path;
    } cases[] = {
        {"both.txt", 1, Side::Right, true, tree.at("b/both.txt")},
        {"sub", 0, Side::Left, false, tree.at("a/sub")},
        {"right.txt", 1, Side::Left, false, tree.at("a")}, // a placeholder: this side's folder
        {"..", 0, Side::Right, false, tree.at("b")},
    };
    for (const auto& c : cases) {
        const EditRequest r = EditFileOrFolder(data, Row(c.name, c.isFile), c.side);
        EXPECT_EQ(r.editFile, c.editFile) << c.name;
        EXPECT_EQ(r.path, c.path) << c.name;
    }
    const EditRequest both = EditFileOrFolder(data, Row("both.txt", 1), Side::Left);
    EXPECT_EQ(both.paths[Side::Left], tree.at("a/both.txt"));
    EXPECT_EQ(both.paths[Side::Right], tree.at("b/both.txt"));
}

TEST_F(RowActions, AnEntryThatWentOrChangedItsKindIsNoticed) {
    EXPECT_EQ(CheckEntry(tree.at("a/both.txt"), true), EntryCheck::Same);
    EXPECT_EQ(CheckEntry(tree.at("a/sub"), false), EntryCheck::Same);
    EXPECT_EQ(CheckEntry(tree.at("a/sub"), true), EntryCheck::KindChanged);
    ASSERT_EQ(::unlink(tree.at("a/both.txt").c_str()), 0);
    EXPECT_EQ(CheckEntry(tree.at("a/both.txt"), true), EntryCheck::Missing);
}

TEST_F(RowActions, PropertiesOfARowOnlyOnTheRightAndOfDotDot) {
    const int right = Row("right.txt", 1);
    PropertyTexts t = RowProperties(data.paths[Side::Left], data.paths[Side::Right],
                                    data.items[Side::Left][std::size_t(right)],
                                    data.items[Side::Right][std::size_t(right)]);
    EXPECT_EQ(t.name, "right.txt");
    EXPECT_EQ(t.side[0].size, "");
    EXPECT_EQ(t.side[0].updateTime, "");
    EXPECT_EQ(t.side[0].folder, tree.at("a"));
    EXPECT_EQ(t.side[1].size, "1");
    EXPECT_EQ(t.side[1].updateTime, data.items[Side::Right][std::size_t(right)].UpdateTime);
    EXPECT_EQ(t.side[1].attributes, "0020");
    EXPECT_EQ(t.counters[0], "");
    // A file system that keeps no creation time: the other times are shown, it is not.
    CDirItem noBirth = data.items[Side::Right][std::size_t(right)];
    noBirth.CreateTime.clear();
    t = RowProperties(data.paths[Side::Left], data.paths[Side::Right],
                      data.items[Side::Left][std::size_t(right)], noBirth);
    EXPECT_EQ(t.side[1].createTime, kNotApplicable);
    EXPECT_EQ(t.side[1].updateTime, noBirth.UpdateTime);

    const int dotdot = Row("..", 0);
    t = RowProperties(data.paths[Side::Left], data.paths[Side::Right],
                      data.items[Side::Left][std::size_t(dotdot)],
                      data.items[Side::Right][std::size_t(dotdot)]);
    EXPECT_EQ(t.name, "");
    EXPECT_EQ(t.fileType, "");
    for (int s = 0; s < 2; ++s) {
        EXPECT_EQ(t.side[s].size + t.side[s].createTime + t.side[s].updateTime +
                      t.side[s].accessTime + t.side[s].attributes,
                  "");
    }
    EXPECT_EQ(t.side[1].folder, tree.at("b"));

    const int sub = Row("sub", 0);
    t = RowProperties(data.paths[Side::Left], data.paths[Side::Right],
                      data.items[Side::Left][std::size_t(sub)],
                      data.items[Side::Right][std::size_t(sub)]);
    EXPECT_EQ(t.side[0].size, kNotApplicable);
    EXPECT_EQ(t.side[0].attributes, "0010");
}

TEST(FolderProperties, ThreeBillionBytesAndAFolderPair) {
    TempTree tree;
    tree.sparse("a/big.bin", 3000000000LL);
    tree.file("b/big.bin", "x");
    tree.dir("b/.hidden");
    CDirComparison data = Compare(tree.at("a"), tree.at("b"), Options(false, false));
    std::size_t row = 0;
    while (row < data.items[Side::Left].size() && data.items[Side::Left][row].Name != "big.bin")
        ++row;
    ASSERT_LT(row, data.items[Side::Left].size());
    PropertyTexts t = RowProperties(data.paths[Side::Left], data.paths[Side::Right],
                                    data.items[Side::Left][row], data.items[Side::Right][row]);
    EXPECT_EQ(t.side[0].size, "3,000,000,000");
    EXPECT_EQ(t.side[1].size, "1");

    t = FolderPairProperties(tree.at("a"), tree.at("b/.hidden"), data.counters, "[ Folder ]");
    EXPECT_EQ(t.name, kNotApplicable);
    EXPECT_EQ(t.fileType, "[ Folder ]");
    EXPECT_EQ(t.side[0].size, kNotApplicable);
    EXPECT_EQ(t.side[0].attributes, "0010");
    EXPECT_EQ(t.side[1].attributes, "0012"); // a dot-folder is hidden
    EXPECT_FALSE(t.side[0].updateTime.empty());
    EXPECT_EQ(t.counters[5], "1"); // one different file
    // A folder whose status cannot be read keeps empty times and attributes.
    t = FolderPairProperties(tree.at("gone"), tree.at("b"), data.counters, "[ Folder ]");
    EXPECT_EQ(t.side[0].folder, tree.at("gone"));
    EXPECT_EQ(t.side[0].updateTime + t.side[0].attributes, "");
    EXPECT_EQ(t.side[1].attributes, "0010");
}

TEST(FolderProperties, AFilePairShowsItsTypeOnlyWhenBothNamesAgree) {
    TempTree tree;
    tree.file("one.txt", "abc");
    tree.file("two.TXT", "abcd");
    tree.file("three.log", "");
    auto type = [](const std::string& name) {
        const std::string ext = name.substr(name.rfind('.') + 1);
        return ext == "txt" ? std::string("Plain Text") : ext == "TXT" ? "plain text" : "Log";
    };
    FileBlockCounts blocks;
    blocks.same = 3;
    blocks.changed = 2;
    blocks.onlyIn1 = 1;
    PropertyTexts t = FilePairProperties(tree.at("one.txt"), tree.at("two.TXT"), blocks, type);
    EXPECT_EQ(t.name, kNotApplicable);
    EXPECT_EQ(t.fileType, "Plain Text");
    EXPECT_EQ(t.side[0].size, "3");
    EXPECT_EQ(t.side[1].size, "4");
    EXPECT_EQ(t.side[0].attributes, "0020");
    EXPECT_EQ(t.counters[0], " --- ");
    EXPECT_EQ(t.counters[4], "3");
    EXPECT_EQ(t.counters[5], "2");
    EXPECT_EQ(t.counters[6], "1");
    EXPECT_EQ(t.counters[7], "0");
    t = FilePairProperties(tree.at("one.txt"), tree.at("three.log"), blocks, type);
    EXPECT_EQ(t.fileType, kNotApplicable);
    EXPECT_EQ(t.side[1].size, "0");
    // A file gone since the comparison: its line stays empty, and so does the type.
    t = FilePairProperties(tree.at("one.txt"), tree.at("gone.txt"), blocks, type);
    EXPECT_EQ(t.fileType, kNotApplicable);
    EXPECT_EQ(t.side[1].size + t.side[1].updateTime, "");
    EXPECT_EQ(t.side[1].folder, tree.at("gone.txt"));
}

} // namespace
