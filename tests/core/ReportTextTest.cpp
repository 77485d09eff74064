// The text pieces of the reports and the replace-whole report output.

#include "core/output/ReportText.h"
#include "core/output/ReportOutput.h"
#include "core/text/CodePage.h"
#include "core/text/ExpandTabs.h"

#include "core/ReportTestSupport.h"

#include <gtest/gtest.h>

#include <atomic>
#include <fstream>
#include <sys/stat.h>
#include <unistd.h>

using namespace vel;

using namespace vel::test;

TEST(ReportTextTest, ExpandTabs) {
    struct Case {
        const char* in;
        int width;
        const char* out;
    } cases[] = {
        {"\tx", 4, "    x"},   // a tab at column 0 gives a whole tab width
        {"ab\tx", 4, "ab  x"}, // two letters and two fill characters
        {"abcd\tx", 4, "abcd    x"},
        {"a\tb\tc", 3, "a  b  c"},
        {"\t", 0, " "}, // a width below 1 counts as 1
        {"no tab", 8, "no tab"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ExpandTabs(c.in, c.width, ' '), c.out) << c.in;
    EXPECT_EQ(ExpandTabs("a\tb", 4, '\x7F'), "a\x7F\x7F\x7F"
                                             "b");
}

TEST(ReportTextTest, ExpandTabsCountsColumnsOfTheCodePage) {
    // "日" is one three-byte character two columns wide under UTF-8; under CP932 it is
    // two bytes and two columns.
    EXPECT_EQ(ExpandTabs("\xE6\x97\xA5\tx", 4, ' '), "\xE6\x97\xA5  x");
    ScopedCodePage cp932(CodePageId::Cp932);
    EXPECT_EQ(ExpandTabs("\x93\xFA\tx", 4, ' '), "\x93\xFA  x");
}

TEST(ReportTextTest, EscapeXml) {
    EXPECT_EQ(EscapeXml("a<b && c>'d'\"e\""), "a&lt;b &amp;&amp; c&gt;&apos;d&apos;&quot;e&quot;");
    EXPECT_EQ(EscapeXml("plain"), "plain");
    EXPECT_EQ(EscapeXml("/a&b/c"), "/a&amp;b/c");
    // Escaping copies control characters; the character-data form replaces them.
    EXPECT_EQ(EscapeXml("\x01"), "\x01");
    std::string data;
    AppendXmlCharData("a\x01\x0C<\xFF\tb", data);
    EXPECT_EQ(data, "a\xEF\xBF\xBD\xEF\xBF\xBD&lt;\xEF\xBF\xBD\tb");
}

TEST(ReportTextTest, XmlCharDataUnderCp932) {
    ScopedCodePage cp932(CodePageId::Cp932);
    std::string data;
    // A valid double-byte character, half-width katakana, a bad trail, a lone 0x80.
    AppendXmlCharData("\x93\xFA\xB1\x81\x20\x80&", data);
    EXPECT_EQ(data, "\x93\xFA\xB1?\x20?&amp;");
}

TEST(ReportTextTest, CutToWidth) {
    struct Case {
        CodePageId cp;
        const char* in;
        int width;
        const char* out;
    } cases[] = {
        {CodePageId::Cp932, "abcdef", 4, "abcd"},
        {CodePageId::Cp932, "ab", 4, "ab  "},
        // A double-byte character at the last byte is replaced by a blank.
        {CodePageId::Cp932, "abc\x93\xFA", 4, "abc "},
        {CodePageId::Cp932, "ab\x93\xFA", 4, "ab\x93\xFA"},
        {CodePageId::Cp932, "", 3, "   "},
        {CodePageId::Utf8, "abc\xE6\x97\xA5", 4, "abc "},
        {CodePageId::Utf8, "ab\xE6\x97\xA5x", 4, "ab\xE6\x97\xA5"},
        {CodePageId::Utf8, "\xC3\xA9t\xC3\xA9", 4, "\xC3\xA9t\xC3\xA9 "},
        {CodePageId::Utf8, "abc", 0, ""},
        {CodePageId::Utf8, "abcdefghij\xE6\x97\xA5", 11, "abcdefghij "},
        {CodePageId::Utf8, "abcdefghij\xE6\x97\xA5", 12, "abcdefghij\xE6\x97\xA5"},
        {CodePageId::Cp932, "abcdefghi\x93\xFA", 10, "abcdefghi "},
    };
    for (const Case& c : cases) {
        ScopedCodePage cp(c.cp);
        EXPECT_EQ(CutToWidth(c.in, c.width), c.out) << c.in << " width " << c.width;
    }
}

TEST(ReportTextTest, LineNumberColumn) {
    struct Case {
        int lineNumWidth;
        int lineNo;
        const char* out;
    } cases[] = {
        {0, 12, ""},       {0, -1, ""},           {1, 7, "7"},         {1, 12, "12"},
        {5, 12, "00012"},  {5, -1, "     "},      {8, 12, "00000012"}, {9, 12, "00012"},
        {-3, 12, "00012"}, {3, 123456, "123456"}, {2, 0, "00"},
    };
    for (const Case& c : cases) {
        std::string out;
        AppendLineNumber(c.lineNo, LineNumberDigits(c.lineNumWidth), out);
        EXPECT_EQ(out, c.out) << c.lineNumWidth << " " << c.lineNo;
    }
}

TEST(ReportTextTest, MarksOfEveryStatus) {
    struct Case {
        int status;
        const char* mark;
        const char* attr;
        const char* folderMark;
        const char* folderAttr;
    } cases[] = {
        {0, "  ", "S", " ", "S"},  {1, " L", "L", "L", "L"},  {2, " R", "R", "R", "R"},
        {-1, "  ", "N", " ", "N"}, {-2, "  ", "N", " ", "N"}, {-10, " M", "M", " ", "S"},
        {7, "  ", "S", " ", "S"},
    };
    for (const Case& c : cases) {
        EXPECT_STREQ(FileRowMark(c.status), c.mark) << c.status;
        EXPECT_STREQ(FileRowAttr(c.status), c.attr) << c.status;
        EXPECT_STREQ(FolderEntryMark(c.status), c.folderMark) << c.status;
        EXPECT_STREQ(FolderEntryAttr(c.status), c.folderAttr) << c.status;
    }
}

TEST(ReportOutputTest, WritesCrLfAndReplacesWhole) {
    std::string dir = MakeTempDir();
    std::string path = dir + "/r.txt";
    { std::ofstream(path) << "an older and much longer report\n"; }
    ReportOutput out;
    ASSERT_TRUE(out.openFile(path));
    out.write("a\nb\n");
    // Until the report is complete the old file stays as it was.
    EXPECT_EQ(ReadAll(path), "an older and much longer report\n");
    ASSERT_TRUE(out.commit());
    EXPECT_EQ(ReadAll(path), "a\r\nb\r\n");
    EXPECT_EQ(CountEntries(dir), 1);
}

TEST(ReportOutputTest, FailuresLeaveNothingBehind) {
    std::string dir = MakeTempDir();
    ReportOutput out;
    EXPECT_FALSE(out.openFile(dir + "/missing/r.txt"));
    EXPECT_FALSE(out.openFile(dir)); // a folder is no report file

    std::string path = dir + "/r.txt";
    { std::ofstream(path) << "old"; }
    std::atomic<bool> cancel{false};
    {
        ReportOutput cancelled;
        ASSERT_TRUE(cancelled.openFile(path));
        cancelled.setCancelFlag(&cancel);
        cancelled.write("new");
        cancel = true;
        EXPECT_FALSE(cancelled.commit());
    }
    {
        ReportOutput dropped; // never committed
        ASSERT_TRUE(dropped.openFile(dir + "/other.txt"));
        dropped.write("x");
    }
    EXPECT_EQ(ReadAll(path), "old");
    EXPECT_EQ(CountEntries(dir), 1);
}

TEST(ReportOutputTest, KeepsLinksModesAndDevices) {
    std::string dir = MakeTempDir();
    std::string real = dir + "/real.txt";
    std::string link = dir + "/link.txt";
    { std::ofstream(real) << "old"; }
    ::chmod(real.c_str(), 0640);
    ASSERT_EQ(::symlink("real.txt", link.c_str()), 0);
    ReportOutput out;
    ASSERT_TRUE(out.openFile(link));
    out.write("new\n");
    ASSERT_TRUE(out.commit());
    struct stat st;
    ASSERT_EQ(::lstat(link.c_str(), &st), 0);
    EXPECT_TRUE(S_ISLNK(st.st_mode));
    EXPECT_EQ(ReadAll(real), "new\r\n");
    ASSERT_EQ(::stat(real.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0640u);

    ReportOutput devnull;
    ASSERT_TRUE(devnull.openFile("/dev/null"));
    devnull.write("discarded\n");
    EXPECT_TRUE(devnull.commit());
    ASSERT_EQ(::stat("/dev/null", &st), 0);
    EXPECT_TRUE(S_ISCHR(st.st_mode));
}
