#include "FolderTestTree.h"

#include "core/folders/FolderListing.h"

#include <gtest/gtest.h>
#include <map>

using namespace vel;
using namespace vel::testing_folders;

namespace {

std::map<std::string, CDirItem> ByName(const std::vector<CDirItem>& items) {
    std::map<std::string, CDirItem> out;
    for (const CDirItem& item : items)
        out[item.Name] = item;
    return out;
}

TEST(FolderListing, EveryEntryWithAttributesAndSizes) {
    TempTree t;
    t.file("d/.hidden", "h");
    t.file("d/plain.txt", "12345");
    t.file("d/ro.txt", "r");
    ASSERT_EQ(::chmod(t.at("d/ro.txt").c_str(), 0444), 0);
    t.dir("d/sub");
    t.link("plain.txt", "d/tofile");
    t.link("sub", "d/tosub");
    t.link("missing", "d/dangling");
    t.fifo("d/pipe");
    t.sparse("d/huge", (off_t(5) << 32) + 7);

    std::vector<CDirItem> items;
    ASSERT_TRUE(ListFolderItems(t.at("d"), true, items));
    std::map<std::string, CDirItem> m = ByName(items);
    EXPECT_EQ(m.count("."), 0u);
    ASSERT_EQ(m.count(".."), 1u);
    EXPECT_EQ(m.size(), 10u);

    struct Expect {
        const char* name;
        std::uint32_t attributes;
        int isFile;
    };
    const Expect expected[] = {
        {"..", kAttrFolder, 0},
        {".hidden", kAttrHidden | kAttrArchive, 1},
        {"plain.txt", kAttrArchive, 1},
        {"ro.txt", kAttrArchive | kAttrReadOnly, 1},
        {"sub", kAttrFolder, 0},
        {"tofile", kAttrArchive | kAttrSymlink, 1},
        {"tosub", kAttrFolder | kAttrSymlink, 0},
        {"dangling", kAttrSymlink, 1},
        {"pipe", 0, 1},
        {"huge", kAttrArchive, 1},
    };
    for (const Expect& e : expected) {
        ASSERT_EQ(m.count(e.name), 1u) << e.name;
        EXPECT_EQ(m[e.name].Attributes, e.attributes) << e.name;
        EXPECT_EQ(m[e.name].IsFile, e.isFile) << e.name;
        EXPECT_EQ(m[e.name].Status, 0) << e.name;
    }
    EXPECT_EQ(m["plain.txt"].size(), 5u);
    EXPECT_EQ(m["tofile"].size(), 5u);
    EXPECT_EQ(m["huge"].SizeHigh, 5u);
    EXPECT_EQ(m["huge"].SizeLow, 7u);
    EXPECT_EQ(m["sub"].size(), 0u);
    EXPECT_EQ(m["sub"].TypeName, "[ File Folder ]");

    std::vector<CDirItem> noDots;
    ASSERT_TRUE(ListFolderItems(t.at("d"), false, noDots));
    EXPECT_EQ(noDots.size(), 9u);
}

TEST(FolderListing, TimesInLocalTime) {
    EXPECT_EQ(FormatFileTime(0).size(), 17u);
    // 21 March 2006 17:05:09 in local time.
    struct tm tm = {};
    tm.tm_year = 106;
    tm.tm_mon = 2;
    tm.tm_mday = 21;
    tm.tm_hour = 17;
    tm.tm_min = 5;
    tm.tm_sec = 9;
    tm.tm_isdst = -1;
    std::time_t when = std::mktime(&tm);
    EXPECT_EQ(FormatFileTime(when), "06/03/21 17:05:09");

    TempTree t;
    t.file("f", "x");
    struct timespec times[2] = {{when, 0}, {when + 60, 0}};
    ASSERT_EQ(::utimensat(AT_FDCWD, t.at("f").c_str(), times, 0), 0);
    std::vector<CDirItem> items;
    ASSERT_TRUE(ListFolderItems(t.root(), false, items));
    ASSERT_EQ(items.size(), 1u);
    EXPECT_EQ(items[0].AccessTime, "06/03/21 17:05:09");
    EXPECT_EQ(items[0].UpdateTime, "06/03/21 17:06:09");
    // Birth time where the file system keeps one, else empty.
    EXPECT_TRUE(items[0].CreateTime.empty() || items[0].CreateTime.size() == 17u);
}

TEST(FolderListing, TypeNamesComeFromTheInstalledLookup) {
    TempTree t;
    t.file("a.c", "");
    t.file("Makefile", "");
    t.dir("sub");
    std::vector<std::string> asked;
    SetFileTypeNameLookup([&](const std::string& name) {
        asked.push_back(name);
        return name == "a.c" ? std::string("C source code") : std::string();
    });
    SetFolderTypeText("[ Folder ]");
    std::vector<CDirItem> items;
    ASSERT_TRUE(ListFolderItems(t.root(), false, items));
    SetFileTypeNameLookup(nullptr);
    SetFolderTypeText("[ File Folder ]");
    std::map<std::string, CDirItem> m = ByName(items);
    EXPECT_EQ(m["a.c"].TypeName, "C source code");
    EXPECT_EQ(m["Makefile"].TypeName, "");
    EXPECT_EQ(m["sub"].TypeName, "[ Folder ]");
    std::sort(asked.begin(), asked.end());
    EXPECT_EQ(asked, (std::vector<std::string>{"Makefile", "a.c"}));
}

TEST(FolderListing, UnlistableFolderGivesNothing) {
    TempTree t;
    t.file("file", "x");
    std::vector<CDirItem> items = {CDirItem()};
    EXPECT_FALSE(ListFolderItems(t.at("missing"), true, items));
    EXPECT_TRUE(items.empty());
    EXPECT_FALSE(ListFolderItems(t.at("file"), true, items));
    std::vector<TreeEntry> entries = {TreeEntry()};
    EXPECT_FALSE(ListTreeEntries(t.at("missing"), entries));
    EXPECT_TRUE(entries.empty());
}

} // namespace
