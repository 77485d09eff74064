#include "core/folders/DirComparison.h"
#include "core/folders/DirSort.h"
#include "core/folders/DirTexts.h"

#include <gtest/gtest.h>

using namespace vel;

namespace {

CDirItem File(const std::string& name, std::uint64_t size, const std::string& update = "") {
    CDirItem item;
    item.Name = name;
    item.setSize(size);
    item.UpdateTime = update;
    item.Attributes = kAttrArchive;
    return item;
}

CDirItem Folder(const std::string& name) {
    CDirItem item;
    item.Name = name;
    item.IsFile = 0;
    item.Attributes = kAttrFolder;
    return item;
}

std::vector<std::string> NamesIn(const std::vector<CDirItem>& list, const std::vector<int>& order) {
    std::vector<std::string> out;
    for (int i : order)
        out.push_back(list[std::size_t(i)].Name);
    return out;
}

TEST(FolderSort, SizeTwiceKeepsFoldersFirst) {
    CDirComparison doc;
    doc.items[Side::Left] = {File("big", 3000), Folder("sub"), File("small", 10), Folder("a"),
                             File("mid", 200)};
    std::vector<int> order = {0, 1, 2, 3, 4};
    doc.ClickSortColumn(kColSize, Side::Left);
    order = doc.SortRows(order, Side::Left);
    EXPECT_TRUE(doc.sortAscending);
    EXPECT_EQ(NamesIn(doc.items[Side::Left], order),
              (std::vector<std::string>{"sub", "a", "small", "mid", "big"}));
    doc.ClickSortColumn(kColSize, Side::Left);
    order = doc.SortRows(order, Side::Left);
    EXPECT_FALSE(doc.sortAscending);
    EXPECT_EQ(NamesIn(doc.items[Side::Left], order),
              (std::vector<std::string>{"sub", "a", "big", "mid", "small"}));
    // The same column clicked in the other view sorts ascending again.
    doc.ClickSortColumn(kColSize, Side::Right);
    EXPECT_TRUE(doc.sortAscending);
}

TEST(FolderSort, UpdateTimeNewestFirstAcrossTheCentury) {
    std::vector<CDirItem> list = {
        File("y1999", 1, "99/12/31 23:59:59"), File("y2006", 1, "06/03/21 17:05:09"),
        File("y1975", 1, "75/01/01 00:00:00"), File("y2074", 1, "74/12/31 00:00:00"),
        File("y2006b", 1, "06/03/21 17:05:10")};
    std::vector<int> order = {0, 1, 2, 3, 4};
    SortDirRows(order, list, kColUpdateTime, true);
    EXPECT_EQ(NamesIn(list, order),
              (std::vector<std::string>{"y2074", "y2006b", "y2006", "y1999", "y1975"}));
    SortDirRows(order, list, kColUpdateTime, false);
    EXPECT_EQ(NamesIn(list, order),
              (std::vector<std::string>{"y1975", "y1999", "y2006", "y2006b", "y2074"}));
}

TEST(FolderSort, NameIgnoresCaseAndFoldersComeFirst) {
    std::vector<CDirItem> list = {File("b.txt", 1), File("A.txt", 1), Folder("Zed"),
                                  File("a.TXT", 1), Folder("..")};
    std::vector<int> order = {0, 1, 2, 3, 4};
    SortDirRows(order, list, kColName, true);
    // A.txt and a.TXT are equal ignoring case and keep their order.
    EXPECT_EQ(NamesIn(list, order),
              (std::vector<std::string>{"..", "Zed", "A.txt", "a.TXT", "b.txt"}));
    SortDirRows(order, list, kColName, false);
    EXPECT_EQ(NamesIn(list, order),
              (std::vector<std::string>{"Zed", "..", "b.txt", "A.txt", "a.TXT"}));
}

TEST(FolderSort, FourGigabytesSortsAfterThree) {
    CDirItem four = File("four", std::uint64_t(1) << 32);
    CDirItem three = File("three", 3ull << 30);
    EXPECT_EQ(four.SizeHigh, 1u);
    EXPECT_EQ(four.SizeLow, 0u);
    EXPECT_GT(CompareDirItems(four, three, kColSize, true), 0);
    EXPECT_LT(CompareDirItems(four, three, kColSize, false), 0);
    EXPECT_EQ(CompareDirItems(Folder("x"), Folder("y"), kColSize, true), 0);
    EXPECT_LT(CompareDirItems(Folder("x"), four, kColSize, false), 0);
    CDirItem ro = File("ro", 1);
    ro.Attributes = kAttrArchive | kAttrReadOnly;
    EXPECT_GT(CompareDirItems(ro, File("rw", 1), kColAttributes, true), 0);
}

TEST(FolderSort, InitialOrderIsByNameOnTheFirstSide) {
    CDirComparison doc;
    doc.items[Side::Left] = {File("b", 1), Folder("sub"), File("A", 1)};
    CDirItem placeholder = Folder("only2");
    placeholder.Status = kDirOnlyInSecond;
    doc.items[Side::Left].push_back(placeholder);
    doc.items[Side::Right] = doc.items[Side::Left];
    EXPECT_EQ(doc.InitialRowOrder(), (std::vector<int>{3, 1, 2, 0}));
}

TEST(FolderTexts, GroupDigits) {
    const std::pair<const char*, const char*> cases[] = {{"", ""},
                                                         {"0", "0"},
                                                         {"123", "123"},
                                                         {"1234", "1,234"},
                                                         {"123456", "123,456"},
                                                         {"1234567", "1,234,567"},
                                                         {"4194304", "4,194,304"}};
    for (const auto& c : cases)
        EXPECT_EQ(GroupDigits(c.first, 3), c.second) << c.first;
    EXPECT_EQ(GroupDigits("12345", 2), "1,23,45");
    EXPECT_EQ(GroupDigits("12345", 0), "12345");
}

TEST(FolderTexts, SizeInKilobytes) {
    const std::pair<std::uint64_t, const char*> cases[] = {
        {0, "0 KB"},
        {1, "1 KB"},
        {1024, "1 KB"},
        {1025, "2 KB"},
        {1234 * 1024, "1,234 KB"},
        {std::uint64_t(1) << 32, "4,194,304 KB"},
        {~std::uint64_t(0), "18,014,398,509,481,984 KB"}};
    for (const auto& c : cases)
        EXPECT_EQ(DirSizeKbText(c.first), c.second) << c.first;
}

TEST(FolderTexts, CellTextsOfTheSevenColumns) {
    CDirItem f = File("main.c", 1500, "06/03/21 17:05:09");
    f.TypeName = "C source code";
    f.CreateTime = "06/03/20 10:00:00";
    f.AccessTime = "06/03/22 08:00:00";
    f.Attributes = kAttrArchive | kAttrReadOnly;
    const char* fileTexts[] = {"main.c",
                               "2 KB",
                               "C source code",
                               "06/03/20 10:00:00",
                               "06/03/21 17:05:09",
                               "06/03/22 08:00:00",
                               "0021"};
    for (int c = 0; c < 7; ++c)
        EXPECT_EQ(DirCellText(f, c, Side::Left), fileTexts[c]) << c;
    EXPECT_EQ(DirCellText(f, 7, Side::Left), "");
    EXPECT_EQ(DirCellText(Folder("sub"), kColSize, Side::Left), "---");
    EXPECT_EQ(DirCellText(Folder("sub"), kColAttributes, Side::Left), "0010");

    CDirItem left = f, right = f;
    left.Status = kDirOnlyInSecond;
    right.Status = kDirOnlyInFirst;
    std::vector<CDirItem> leftList = {left}, rightList = {right};
    for (int c = 0; c < 7; ++c) {
        EXPECT_EQ(DirCellText(leftList, 0, c, Side::Left), "") << c;
        EXPECT_EQ(DirCellText(rightList, 0, c, Side::Right), "") << c;
        // The same records on the other side are not placeholders there.
        EXPECT_EQ(DirCellText(leftList, 0, c, Side::Right), fileTexts[c]) << c;
    }
    EXPECT_EQ(DirCellText(leftList, 1, 0, Side::Left), "");
    EXPECT_EQ(DirCellText(leftList, -1, 0, Side::Left), "");
}

TEST(FolderTexts, PairTextOfCompareParts) {
    CDirComparison doc;
    doc.paths[Side::Left] = "/home/a/left";
    doc.paths[Side::Right] = "/";
    CDirItem dots = Folder("..");
    CDirItem l = File("x.txt", 1), r = File("X.TXT", 1);
    l.Status = kDirDiff1;
    r.Status = kDirDiff2;
    CDirItem onlyL = File("only", 1), onlyR = onlyL;
    onlyL.Status = kDirDiff1;
    onlyR.Status = kDirOnlyInFirst;
    doc.items[Side::Left] = {dots, l, onlyL};
    doc.items[Side::Right] = {dots, r, onlyR};
    EXPECT_EQ(doc.PairText(0), "/home/a *** /");
    EXPECT_EQ(doc.PairText(1), "/home/a/left/x.txt *** /X.TXT");
    EXPECT_EQ(doc.PairText(2), "");
    EXPECT_EQ(doc.PairText(3), "");
    EXPECT_EQ(doc.PairText(-1), "");
}

} // namespace
