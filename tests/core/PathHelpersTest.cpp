#include "core/paths/PathHelpers.h"
#include "core/paths/CompareKey.h"
#include "core/text/CodePage.h"
#include "support/ScopedCodePage.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <string>
#include <sys/stat.h>
#include <unistd.h>

using namespace vel;
using vel::test::ScopedCodePage;

namespace {

// A fresh folder holding a file and a folder.
class PathsFixture : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_FALSE(temp_.path().empty());
        dir_ = temp_.path();
        file_ = temp_.at("a.txt");
        ASSERT_TRUE(vel::test::WriteFile(file_, ""));
        folder_ = temp_.at("sub");
        ASSERT_EQ(mkdir(folder_.c_str(), 0755), 0);
    }
    vel::test::TempFolder temp_{"paths"};
    std::string dir_, file_, folder_;
};

} // namespace

TEST_F(PathsFixture, ExistenceTests) {
    const struct {
        std::string path;
        bool exists, file, folder;
    } cases[] = {
        {file_, true, true, false},
        {folder_, true, false, true},
        {dir_ + "/missing", false, false, false},
        {"", false, false, false},
        {folder_ + "/", true, false, true},
    };
    for (auto& c : cases) {
        EXPECT_EQ(PathExists(c.path), c.exists) << c.path;
        EXPECT_EQ(IsExistingFile(c.path), c.file) << c.path;
        EXPECT_EQ(IsExistingFolder(c.path), c.folder) << c.path;
    }
    // A link is what it points to.
    ASSERT_EQ(symlink(folder_.c_str(), (dir_ + "/link").c_str()), 0);
    EXPECT_TRUE(IsExistingFolder(dir_ + "/link"));
}

TEST(PathsParent, OfSlashPaths) {
    const struct {
        const char* path;
        const char* parent;
    } cases[] = {{"/a/b", "/a"}, {"/a", "/"}, {"/", "/"},        {"a.txt", "a.txt"},
                 {"a/b", "a"},   {"", ""},    {"/a/b/", "/a/b"}, {"//srv/share", "//srv"}};
    for (auto& c : cases)
        EXPECT_EQ(GetParentFolder(c.path), c.parent) << c.path;
}

TEST(PathsParent, TrailBytesAreNotSeparators) {
    ScopedCodePage sjis(CodePageId::Cp932);
    // 0x82 0x2F is not a character, but a lead byte takes the next byte with it; 0x95 0x5C
    // is one character whose trail byte has the value of a backslash.
    EXPECT_EQ(FindLastChar("/d/\x82//", '/'), 5);
    EXPECT_EQ(FindLastChar("/d/x\x82/", '/'), 2);
    EXPECT_EQ(FindLastChar("\x95\x5C", '\\'), -1);
    EXPECT_EQ(FindLastChar("a\\\x95\x5C", '\\'), 1);
    EXPECT_EQ(GetParentFolder("/data/\x95\x5C"), "/data");
    EXPECT_EQ(FindLastChar("abc\x82", '\x82'), 3) << "a lead byte at the end stands alone";
}

TEST(PathsAbbreviate, TheExamplesInSlashForm) {
    const std::string path = "/c/work/src/lib/main.txt"; // 24 columns
    const struct {
        std::string path;
        int width;
        bool keepName;
        const char* result;
    } cases[] = {
        {path, 21, true, "/c/work/.../main.txt"},
        {path, 24, true, "/c/work/src/lib/main.txt"}, // it fits
        {path, 25, true, "/c/work/src/lib/main.txt"},
        {path, 23, true, "/c/work/.../main.txt"},
        {path, 19, true, "main.txt"},
        {path, 20, true, "/c/work/.../main.txt"},
        {path, 7, true, "main.txt"},
        {path, 7, false, ""},
        {"/c/work/src/long/lib/main.txt", 25, true, "/c/work/.../lib/main.txt"},
        {"/home/user/src/lib/main.txt", 22, true, "/home/.../lib/main.txt"},
        // A "//" path keeps its server and share.
        {"//srv/share/dir/sub/main.txt", 24, true, "//srv/share/.../main.txt"},
        {"//srv/share/dir/sub/main.txt", 23, true, "main.txt"},
        {"//srv/share/dir/sub/main.txt", 28, true, "//srv/share/dir/sub/main.txt"},
        // No separator after the head: the name alone.
        {"//srv/main.txt", 12, true, "main.txt"},
        {"//server", 5, true, "server"},
        {"/x.txt", 5, true, "x.txt"},
        // No separator at all.
        {"longname.txt", 4, true, "longname.txt"},
        {"longname.txt", 4, false, ""},
        {"longname.txt", 12, false, "longname.txt"},
        {"", 0, true, ""},
    };
    for (auto& c : cases)
        EXPECT_EQ(AbbreviatePath(c.path, c.width, c.keepName), c.result)
            << c.path << " in " << c.width;
}

TEST(PathsAbbreviate, CountsColumnsAndKeepsCharactersWhole) {
    // Under UTF-8 a wide character takes two columns: "/データ/資料/書類/名前.txt".
    const std::string wide = "/\xE3\x83\x87\xE3\x83\xBC\xE3\x82\xBF/\xE8\xB3\x87\xE6\x96\x99/"
                             "\xE6\x9B\xB8\xE9\xA1\x9E/\xE5\x90\x8D\xE5\x89\x8D.txt";
    const std::string head = "/\xE3\x83\x87\xE3\x83\xBC\xE3\x82\xBF/...";
    const std::string name = "\xE5\x90\x8D\xE5\x89\x8D.txt";
    ASSERT_EQ(Utf8CodePage().textWidth(wide), 26);
    EXPECT_EQ(AbbreviatePath(wide, 26, true), wide);
    EXPECT_EQ(AbbreviatePath(wide, 25, true), head + "/\xE6\x9B\xB8\xE9\xA1\x9E/" + name);
    EXPECT_EQ(AbbreviatePath(wide, 20, true), head + "/" + name);
    EXPECT_EQ(AbbreviatePath(wide, 19, true), name);
    EXPECT_EQ(AbbreviatePath(wide, 6, true), name);

    // Under CP932 a byte is a column, and a trail byte 0x5C or '/'-like value is no cut.
    ScopedCodePage sjis(CodePageId::Cp932);
    const std::string sj = "/\x95\x5C\x8E\xA6/src/lib/\x96\xBC.txt"; // "/表示/src/lib/名.txt"
    EXPECT_EQ(AbbreviatePath(sj, 18, true), "/\x95\x5C\x8E\xA6/.../\x96\xBC.txt");
}

TEST(PathsKey, JoinAndSplit) {
    EXPECT_EQ(JoinCompareKey("/a/x.txt", "/b/x.txt"), "/a/x.txt *** /b/x.txt");
    const struct {
        const char* key;
        bool splits;
        const char* first;
        const char* second;
    } cases[] = {
        {"/a *** /b", true, "/a", "/b"},
        {"/a *** /b *** /c", true, "/a", "/b *** /c"}, // the first separator
        {"/a ***/b", false, "", ""},
        {"", false, "", ""},
        {" *** ", true, "", ""},
        // The network-path repair: one leading backslash becomes two.
        {"C:\\x *** \\srv\\share", true, "C:\\x", "\\\\srv\\share"},
        {"C:\\x *** \\\\srv\\share", true, "C:\\x", "\\\\srv\\share"},
        {"C:\\x *** \\", true, "C:\\x", "\\\\"},
        {"C:\\x *** /srv", true, "C:\\x", "/srv"},
        {"/a *** x\\y", true, "/a", "x\\y"},
    };
    for (auto& c : cases) {
        std::string first = "stale", second = "stale";
        EXPECT_EQ(SplitCompareKey(c.key, first, second), c.splits) << c.key;
        EXPECT_EQ(first, c.first) << c.key;
        EXPECT_EQ(second, c.second) << c.key;
    }
}

TEST(PathsKey, SplitRespectsLeadBytes) {
    ScopedCodePage sjis(CodePageId::Cp932);
    std::string first, second;
    // A lead byte before the blank takes the blank as its trail: no separator there.
    EXPECT_FALSE(SplitCompareKey("/a\x81 *** /b", first, second) && first == "/a\x81");
    ASSERT_TRUE(SplitCompareKey("/\x95\x5C *** \x95\x5C", first, second));
    EXPECT_EQ(first, "/\x95\x5C");
    EXPECT_EQ(second, "\x95\x5C") << "a lead byte first: no repair";
}

TEST(PathsKey, NormalisesEachPath) {
    const struct {
        const char* key;
        const char* normal;
    } cases[] = {
        {"/a/b *** /c/d", "/a/b *** /c/d"},
        {"x.txt *** ../y.txt", "/work/dir/x.txt *** /work/y.txt"},
        {"/a/./b//c/ *** /a/b/../../..", "/a/b/c *** /"},
        {"./ *** .", "/work/dir *** /work/dir"},
        {"/l/../m *** /p", "/m *** /p"}, // no such link: ".." drops a name
        {"no separator/..", "no separator/.."},
        {" *** ", " *** "},
    };
    for (auto& c : cases)
        EXPECT_EQ(NormalizeCompareKey(c.key, "/work/dir"), c.normal) << c.key;
    EXPECT_EQ(NormalizeFullPath("../../x", ""), "../../x");
    EXPECT_EQ(NormalizeFullPath("a/../..", ""), "..");
    const std::string cwd = CurrentFolder();
    ASSERT_FALSE(cwd.empty());
    EXPECT_EQ(NormalizeCompareKey("a *** b"), cwd + "/a *** " + cwd + "/b");
}

// Where a name holds the separator too, the key splits where both parts exist, so that
// a stored key finds its two paths again.
TEST(PathsKey, SplitsWhereBothPartsExist) {
    const std::string d = test::MakeTempFolder("key");
    for (const char* name : {"a *** b", "c", "a", "e *** f *** g"})
        ASSERT_TRUE(test::WriteFile(d + "/" + name, ""));
    const struct {
        std::string key, first, second;
    } cases[] = {
        {d + "/a *** b *** " + d + "/c", d + "/a *** b", d + "/c"},
        {d + "/a *** " + d + "/a *** b", d + "/a", d + "/a *** b"},
        {d + "/c *** " + d + "/e *** f *** g", d + "/c", d + "/e *** f *** g"},
        {d + "/e *** f *** g *** " + d + "/a", d + "/e *** f *** g", d + "/a"},
        // Nothing exists: the first separator, as before.
        {d + "/x *** y *** " + d + "/z", d + "/x", "y *** " + d + "/z"},
    };
    for (const auto& c : cases) {
        std::string first, second;
        ASSERT_TRUE(SplitCompareKey(c.key, first, second)) << c.key;
        EXPECT_EQ(first, c.first) << c.key;
        EXPECT_EQ(second, c.second) << c.key;
    }
}

// ".." is taken as the kernel takes it: after a link it leaves the folder the link
// leads to. Without a link on the way the path keeps what was typed.
TEST(PathsFull, DotDotAfterALinkLeavesTheLinksTarget) {
    const std::string d = test::MakeTempFolder("dotdot");
    ASSERT_EQ(::mkdir((d + "/real").c_str(), 0755), 0);
    ASSERT_EQ(::mkdir((d + "/real/sub").c_str(), 0755), 0);
    ASSERT_EQ(::symlink("real/sub", (d + "/link").c_str()), 0);
    ASSERT_EQ(::symlink(d.c_str(), (d + "/real/sub/up").c_str()), 0);
    ASSERT_EQ(::symlink("loop", (d + "/loop").c_str()), 0);
    ASSERT_TRUE(test::WriteFile(d + "/real/f", ""));
    ASSERT_EQ(::symlink("real/f", (d + "/to-file").c_str()), 0);
    const std::string above = d.substr(0, d.rfind('/'));
    const struct {
        std::string path, full;
    } cases[] = {
        {"link/../x", d + "/real/x"},
        {"link/./../../x", d + "/x"},
        {"link/sub2/../x", d + "/link/x"}, // a missing name: nothing to follow, lexical
        {"link/up/../y", d.substr(0, d.rfind('/')) + "/y"},
        {"link", d + "/link"},                            // no "..": the link stays as typed
        {"link/f", d + "/link/f"},                        // nor below it
        {"real/sub/../x", d + "/real/x"},                 // no link: as typed
        {"loop/../x", d + "/x"},                          // a loop cannot be followed: lexical
        {"link/../..", d},                                // a run of ".." after one link
        {"link/../sub/up/../z", above + "/z"},            // a second link after the first
        {"link/missing/../../x", d + "/real/x"},          // resolved past a missing name
        {"link/missing/../../../../x", above + "/x"},     // and further up
        {"to-file/../x", d + "/real/x"},                  // ".." after a link to a file
        {d + "/real/sub/../../link/../y", d + "/real/y"}, // absolute, links late
    };
    for (const auto& c : cases)
        EXPECT_EQ(NormalizeFullPath(c.path, d), c.full) << c.path;
}

TEST(PathsFull, InsideAFolderAtAnyDepthThroughLinks) {
    const std::string d = test::MakeTempFolder("inside");
    for (const char* f : {"/x", "/x/deep", "/y"})
        ASSERT_EQ(::mkdir((d + f).c_str(), 0755), 0);
    ASSERT_EQ(::symlink((d + "/x/deep").c_str(), (d + "/to-deep").c_str()), 0);
    ASSERT_TRUE(test::WriteFile(d + "/x/file", ""));
    ASSERT_EQ(::symlink((d + "/x/file").c_str(), (d + "/y/to-file").c_str()), 0);
    ASSERT_EQ(::symlink((d + "/x/gone").c_str(), (d + "/y/dangling").c_str()), 0);
    const struct {
        std::string path;
        bool inside;
    } cases[] = {
        {d + "/x/r", true},         {d + "/x/deep/new/more/r", true},
        {d + "/to-deep/r", true},   {d + "/y/to-file", true},
        {d + "/x/../y/r", false},   {d + "/y/r", false},
        {d + "/xx", false},         {d + "/r", false},
        {d + "/y/dangling", false}, // replaced itself: a link to nothing is not followed
    };
    for (const auto& c : cases)
        EXPECT_EQ(IsInsideFolder(c.path, d + "/x"), c.inside) << c.path;
    EXPECT_FALSE(IsInsideFolder(d + "/x/r", d + "/missing"));
}

// Bytes that are not UTF-8 go through every helper unchanged and are never cut into.
TEST(PathsBadBytes, InvalidUtf8PassesThrough) {
    const std::string bad = "/d\xFF\xFE/\xC3/sub\xE3\x81/na\x80me.txt";
    EXPECT_EQ(GetParentFolder(bad), "/d\xFF\xFE/\xC3/sub\xE3\x81");
    EXPECT_EQ(FindLastChar(bad, '/'), 12);
    EXPECT_EQ(NormalizeFullPath(bad, "/"), bad);
    EXPECT_EQ(NormalizeCompareKey(bad + " *** " + bad, "/"), bad + " *** " + bad);
    std::string first, second;
    ASSERT_TRUE(SplitCompareKey(JoinCompareKey(bad, bad), first, second));
    EXPECT_EQ(first, bad);
    EXPECT_EQ(second, bad);
    EXPECT_FALSE(PathExists(bad));
    const std::string head = "/d\xFF\xFE/...";
    for (int width = 0; width <= static_cast<int>(bad.size()); ++width) {
        const std::string s = AbbreviatePath(bad, width, true);
        const bool shortened = s.compare(0, head.size(), head) == 0 &&
                               bad.compare(bad.size() - (s.size() - head.size()), std::string::npos,
                                           s, head.size()) == 0;
        EXPECT_TRUE(s == bad || s == "na\x80me.txt" || shortened) << width << ": " << s;
    }
    // A multibyte character cut by the end of the text: still whole bytes, no cut inside
    // the valid character before it.
    const std::string cut = "/\xE8\xA1\xA8/\xE8\xA1";
    EXPECT_EQ(GetParentFolder(cut), "/\xE8\xA1\xA8");
    EXPECT_EQ(AbbreviatePath(cut, 1, true), "\xE8\xA1");
}
