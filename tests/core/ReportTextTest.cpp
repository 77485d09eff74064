// The text pieces of the reports and the replace-whole report output.

#include "core/output/ReportText.h"
#include "core/output/HtmlText.h"
#include "core/output/ReportOutput.h"
#include "core/text/CodePage.h"
#include "core/text/ExpandTabs.h"
#include "core/text/TextColumns.h"
#include "core/text/VisibleText.h"

#include "core/ReportTestSupport.h"

#include <gtest/gtest.h>

#include <atomic>
#include <climits>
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
}

TEST(ReportTextTest, XmlCharDataHoldsOnlyWhatTheDeclarationAllows) {
    using namespace std::string_literals;
    const struct {
        CodePageId cp;
        std::string in, out;
    } cases[] = {
        // Controls XML cannot carry become their pictures; TAB and LF stay; CR is a
        // reference, since a parser reads a raw CR as LF; DEL is a character of XML.
        {CodePageId::Utf8, "a\x01\x0C<\xFF\tb", "a\u2401\u240C&lt;\uFFFD\tb"},
        {CodePageId::Utf8, "x\0y\x1B[2J\x7F"s, "x\u2400y\u241B[2J\x7F"},
        {CodePageId::Utf8, "a\r\nb", "a&#xD;\nb"},
        // U+FFFE and U+FFFF are not characters of XML; U+FFFD and U+1F600 are.
        {CodePageId::Utf8, "\uFFFD\xEF\xBF\xBE\xEF\xBF\xBF\U0001F600",
         "\uFFFD\uFFFD\uFFFD\U0001F600"},
        {CodePageId::Utf8, "\xED\xA0\xBD", "\uFFFD\uFFFD\uFFFD"}, // a lone surrogate
        // Under CP932, declared shift_jis: JIS X 0208 and half-width katakana stay.
        {CodePageId::Cp932, "\x93\xFA\xB1", "\x93\xFA\xB1"},
        // The CP932 extensions and the codes Shift_JIS reads as other characters
        // (0x8160 is U+301C there, U+FF5E in CP932) become references to what CP932
        // means by them.
        {CodePageId::Cp932, "\x87\x40", "&#x2460;"},
        {CodePageId::Cp932, "\xFA\x40", "&#x2170;"},
        {CodePageId::Cp932, "\x81\x5F\x81\x60", "\x81\x5F&#xFF5E;"},
        // A bad trail, a lone 0x80, a lead byte before markup or a control.
        {CodePageId::Cp932, "\x81\x20\x80&", "&#xFFFD; &#xFFFD;&amp;"},
        {CodePageId::Cp932, "\x81<\x81\x01", "&#xFFFD;&lt;&#xFFFD;&#x2401;"},
        {CodePageId::Cp932, "\0\r"s, "&#x2400;&#xD;"},
    };
    for (auto& c : cases) {
        ScopedCodePage cp(c.cp);
        std::string data;
        AppendXmlCharData(c.in, data);
        EXPECT_EQ(data, c.out) << c.in;
    }
}

TEST(ReportTextTest, VisibleTextShowsControls) {
    using namespace std::string_literals;
    const struct {
        CodePageId cp;
        std::string in, out, display;
    } cases[] = {
        {CodePageId::Utf8, "a\0b\tc"s, "a\u2400b\tc", "a\u2400b\tc"},
        {CodePageId::Utf8, "\x1B[31mred\x7F\r\n", "\u241B[31mred\u2421\u240D\u240A",
         "\u241B[31mred\u2421\u240D\u240A"},
        {CodePageId::Utf8, "\xE6\x97\xA5\xFF", "\xE6\x97\xA5\xFF", "\xE6\x97\xA5\uFFFD"},
        // C1 controls (U+0085, the 8-bit CSI U+009B, the first and the last) as escapes,
        // in the panes too; the line and paragraph separators as escapes in the panes.
        {CodePageId::Utf8, "a\u0085b\u009B2J\u0080\u009F", "a<85>b<9B>2J<80><9F>",
         "a<85>b<9B>2J<80><9F>"},
        {CodePageId::Utf8, "a\u2028b\u2029c\u00A0d", "a\u2028b\u2029c\u00A0d",
         "a<U+2028>b<U+2029>c\u00A0d"},
        // Directional controls: escapes in the reports, marks in the panes.
        {CodePageId::Utf8, "user\u202E \u2066// admin\u2069 \u2067\u200F\u061C\u2068\u202C",
         "user<U+202E> <U+2066>// admin<U+2069> <U+2067><U+200F><U+061C><U+2068><U+202C>",
         "user\u21FD \u21FE// admin\u21E4 \u21FD\u21FD\u21FD\u21FF\u21E4"},
        {CodePageId::Utf8, "\u202A\u202B\u202D\u200E", "<U+202A><U+202B><U+202D><U+200E>",
         "\u21FE\u21FD\u21FE\u21FE"},
        // CP932 has no pictures: the caret forms; a lead byte never swallows a control.
        // The display form is UTF-8 with the pictures whatever the code page.
        {CodePageId::Cp932, "a\0b\x1B\x7F"s, "a^@b^[^?", "a\u2400b\u241B\u2421"},
        {CodePageId::Cp932, "\x93\xFA\x81\x1B", "\x93\xFA\x81^[", "\u65E5\uFFFD\u241B"},
        {CodePageId::Cp932, "\xB1\x87\x40", "\xB1\x87\x40", "\uFF71\u2460"},
    };
    for (auto& c : cases) {
        ScopedCodePage cp(c.cp);
        EXPECT_EQ(VisibleText(c.in), c.out) << c.in;
        EXPECT_EQ(DisplayText(c.in), c.display) << c.in;
    }
    EXPECT_EQ(VisibleMessage("first\nsecond\x1B"), "first\nsecond\u241B");
}

TEST(ReportTextTest, HtmlTextGivesMarkupItsReferences) {
    // Character data and attribute values alike: no byte may open an element, end an
    // attribute or start a reference; every other printable byte and TAB stay.
    ScopedCodePage cp(CodePageId::Utf8);
    std::string printable;
    for (char c = 0x20; c < 0x7F; ++c)
        printable += c;
    std::string expected;
    for (char c : printable) {
        const char* ref = c == '\'' ? "&#39;" : XmlEntityFor(c);
        expected += ref ? ref : std::string(1, c);
    }
    for (bool spans : {true, false})
        EXPECT_EQ(HtmlText(printable + "\t", spans), expected + "\t");
    EXPECT_EQ(HtmlText("<a href=\"x\">&'"), "&lt;a href=&quot;x&quot;&gt;&amp;&#39;");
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
        // Marks of no width stay with the letter they sit on, after ASCII too.
        {CodePageId::Utf8, "cafe\u0301s", 4, "cafe\u0301"},
        {CodePageId::Utf8, "\u8868\u0301x", 2, "\u8868\u0301"},
        {CodePageId::Utf8, "a\u200Bb", 2, "a\u200Bb"},
        {CodePageId::Utf8, "\u0301a", 0, "\u0301"},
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
        {0, 12, ""},
        {0, -1, ""},
        {1, 7, "7"},
        {1, 12, "12"},
        {5, 12, "00012"},
        {5, -1, "     "},
        {8, 12, "00000012"},
        {9, 12, "00012"},
        {-3, 12, "00012"},
        {3, 123456, "123456"},
        {2, 0, "00"},
        // Other negative numbers keep their sign ahead of the zeros.
        {5, -3, "-0003"},
        {2, -42, "-42"},
        {1, INT_MIN, "-2147483648"},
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

TEST(ReportOutputTest, BlocksOfEverySizeKeepTheirOrder) {
    // Small writes wait in the buffer and large ones go out directly: around the
    // buffer's size, each must still follow what was written before it.
    const std::size_t sizes[] = {1, 100, 65535, 65536, 65537, 200000, 3};
    std::string path = MakeTempDir() + "/r.txt";
    ReportOutput out;
    ASSERT_TRUE(out.openFile(path));
    std::string expected;
    char fill = 'a';
    for (std::size_t first : sizes) {
        for (std::size_t second : sizes) {
            const std::string a(first, fill++), b(second, fill++);
            out.writeRaw(a);
            out.write("\n");
            out.writeRaw(b);
            expected += a + "\r\n" + b;
            if (fill > 'y')
                fill = 'a';
        }
    }
    ASSERT_TRUE(out.commit());
    EXPECT_TRUE(ReadAll(path) == expected);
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
