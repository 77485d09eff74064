// --report=html read back by a real browser (Chromium headless, its DOM after parsing)
// and by libxml2's HTML parser: the rows and marks are there, hostile text adds no
// element, and the moved rows' links lead to rows that exist.

#include "cli/CliSupport.h"
#include "support/TempFiles.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <regex>
#include <set>
#include <string>
#include <unistd.h>
#include <vector>

using namespace vel::test;

namespace {

int Count(const std::string& text, const std::string& part) {
    int n = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        ++n;
    return n;
}

class HtmlCliTest : public CliTest {
protected:
    // Runs Chromium headless on the page with `what` (--dump-dom, --screenshot=...), its
    // standard output into `into`, in a profile of its own; its exit status.
    int browser(const std::string& what, const std::string& page, const std::string& into) {
        const std::string profile = MakeTempDir("chromium-profile");
        const std::string command =
            "timeout 120 chromium --headless --disable-gpu --no-first-run "
            "--disable-background-networking --disable-component-update --disable-sync "
            "--user-data-dir='" +
            profile + "'" + (::geteuid() == 0 ? " --no-sandbox" : "") + " " + what + " 'file://" +
            path(page) + "' > '" + into + "' 2>/dev/null";
        const int status = std::system(command.c_str());
        std::system(("rm -rf '" + profile + "'").c_str());
        return status;
    }
    // The page as the browser holds it once parsed.
    std::string dom(const std::string& page) {
        EXPECT_EQ(browser("--dump-dom", page, path("dom")), 0);
        return ReadAll(path("dom"));
    }
    // What libxml2's HTML parser says of the page: empty when it takes it without a word.
    std::string parserComplaints(const std::string& page) {
        std::system(
            ("xmllint --html --noout '" + path(page) + "' 2> '" + path("lint") + "'").c_str());
        return ReadAll(path("lint"));
    }
    bool haveBrowser() {
        return std::system("command -v chromium >/dev/null && command -v xmllint >/dev/null") == 0;
    }
};

// Every link to a place in the page names an element that exists.
void ExpectLinksResolve(const std::string& dom, int expectedLinks) {
    std::set<std::string> ids;
    const std::regex id("id=\"([^\"]+)\"");
    for (auto it = std::sregex_iterator(dom.begin(), dom.end(), id); it != std::sregex_iterator();
         ++it)
        ids.insert((*it)[1]);
    const std::regex href("href=\"#([^\"]+)\"");
    int links = 0;
    for (auto it = std::sregex_iterator(dom.begin(), dom.end(), href); it != std::sregex_iterator();
         ++it, ++links)
        EXPECT_TRUE(ids.count((*it)[1])) << "a link to #" << (*it)[1] << " leads nowhere";
    EXPECT_EQ(links, expectedLinks);
}

std::string Numbered(int from, int to) {
    std::string text;
    for (int i = from; i <= to; ++i)
        text += "line " + std::to_string(i) + "\n";
    return text;
}

} // namespace

TEST_F(HtmlCliTest, HostileTextAddsNoElementAndNoScript) {
    if (!haveBrowser())
        GTEST_SKIP() << "chromium or xmllint is not installed: the page is not read back";
    const std::string hostile = std::string("<script>alert(1)</script>\n"
                                            "cell </td></tr></table><b>bold</b> &amp; \"q\" 'a'\n"
                                            "nul ") +
                                std::string(1, '\0') +
                                "\x1b[31m esc \xC2\x9B"
                                "2J\xE2\x80\xA8sep\n"
                                "\xE2\x80\xAE"
                                "reversed\xE2\x80\xAC tail\n"
                                "<img src=x onerror=alert(2)>\n";
    file("a.txt", "first\n" + hostile + "last\n");
    file("b.txt", "first\nchanged\nlast\n");
    VelRun r = vel({"--report=html", "--output=page.html", "a.txt", "b.txt"});
    ASSERT_EQ(r.status, 1) << r.err;
    EXPECT_EQ(parserComplaints("page.html"), "");
    const std::string d = dom("page.html");
    ASSERT_FALSE(d.empty());
    EXPECT_EQ(Count(d, "<script"), 0);
    EXPECT_EQ(Count(d, "<img"), 0);
    EXPECT_EQ(Count(d, "<b>"), 0);
    EXPECT_TRUE(Contains(d, "&lt;script&gt;alert(1)&lt;/script&gt;")) << d;
    EXPECT_TRUE(Contains(d, "cell &lt;/td&gt;&lt;/tr&gt;&lt;/table&gt;&lt;b&gt;bold&lt;/b&gt; "
                            "&amp;amp; \"q\" 'a'"))
        << d;
    EXPECT_TRUE(Contains(d, "nul \xE2\x90\x80\xE2\x90\x9B[31m esc")) << "NUL and ESC as pictures";
    EXPECT_TRUE(
        Contains(d, "esc <span class=\"cc\">9B</span>2J<span class=\"cc\">U+2028</span>sep"))
        << "a C1 control and a line separator by their codes";
    EXPECT_TRUE(Contains(d, "<span class=\"cc\">RLO</span>reversed<span class=\"cc\">PDF</span>"));
    EXPECT_FALSE(Contains(d, "\xE2\x80\xAE")) << "a bidi control is shown, never applied";
    // One table of rows: its head, the first and last lines, the hostile lines against
    // "changed".
    const std::string body = d.substr(d.find("<table class=\"d\">"));
    EXPECT_EQ(Count(body, "<tr"), 1 + 7);
    EXPECT_EQ(Count(body, "<td"), 28);
    EXPECT_EQ(Count(d, "<table"), 4); // paths, options, counts, rows
}

TEST_F(HtmlCliTest, EveryRowOfAFilePageHasTheSameCells) {
    // Plain rows take a shorter way than rows with references, marks or links: both
    // write the same cells. Between same rows: a left-only row beside a filler, a same
    // row with a reference, one with a tab, a changed pair (marked), a right-only row.
    file("a.txt", "one\ngone\ntwo\na&b\ntab\there\nthree\nold x\nfour\n");
    file("b.txt", "one\ntwo\na&b\ntab\there\nthree\nold y\nfour\nnew\n");
    VelRun r = vel({"--report=html", "--output=page.html", "a.txt", "b.txt"});
    ASSERT_EQ(r.status, 1) << r.err;
    const std::string page = ReadAll(path("page.html"));
    auto cells = [](const char* state, const char* number, const std::string& text) {
        return std::string("<td class=\"n ") + state + "\">" + number + "</td><td class=\"" +
               state + "\">" + text + "</td>";
    };
    auto row = [](const std::string& left, const std::string& right) {
        return "<tr>" + left + right + "</tr>\n";
    };
    const std::string rows[] = {
        row(cells("s0", "1", "one"), cells("s0", "1", "one")),
        row(cells("s1", "2", "gone"), cells("sf", "", "")),
        row(cells("s0", "3", "two"), cells("s0", "2", "two")),
        row(cells("s0", "4", "a&amp;b"), cells("s0", "3", "a&amp;b")),
        row(cells("s0", "5", "tab\there"), cells("s0", "4", "tab\there")),
        row(cells("s0", "6", "three"), cells("s0", "5", "three")),
        row(cells("s1", "7", "old <span class=\"c\">x</span>"),
            cells("s2", "6", "old <span class=\"c\">y</span>")),
        row(cells("s0", "8", "four"), cells("s0", "7", "four")),
        row(cells("sf", "", ""), cells("s2", "8", "new")),
    };
    std::string all;
    for (const std::string& each : rows)
        all += each;
    EXPECT_TRUE(Contains(page, "<tbody>\n" + all + "</tbody>")) << page;
}

TEST_F(HtmlCliTest, ShiftJisNamesAndTextUnderCodePage932) {
    if (!haveBrowser())
        GTEST_SKIP() << "chromium or xmllint is not installed: the page is not read back";
    // A name in UTF-8 on disk (the C.UTF-8 locale), text in Shift-JIS.
    const std::string name = "\xE6\x97\xA5\xE6\x9C\xAC<i>.txt";         // 日本<i>.txt
    file(name, "\x93\xFA\x96\x7B\x8C\xEA\n\x83\x65\x83\x58\x83\x67\n"); // 日本語 テスト
    file("b.txt", "\x93\xFA\x96\x7B\x8C\xEA\n\x83\x65\x83\x58\x83\x67\x82\xBE\n"); // ...テストだ
    VelRun r = vel({"--report=html", "--codepage=932", "--set", "Option/ReadModeL=0", "--set",
                    "Option/ReadModeR=0", "--output=page.html", name, "b.txt"});
    ASSERT_EQ(r.status, 1) << r.err;
    EXPECT_EQ(parserComplaints("page.html"), "");
    const std::string d = dom("page.html");
    ASSERT_FALSE(d.empty());
    EXPECT_TRUE(Contains(d, "\xE6\x97\xA5\xE6\x9C\xAC&lt;i&gt;.txt")) << "the name, converted";
    EXPECT_EQ(Count(d, "<i>"), 0);
    EXPECT_TRUE(Contains(d, "\xE6\x97\xA5\xE6\x9C\xAC\xE8\xAA\x9E")) << "日本語";
    // The changed characters of the changed line are marked: だ was added.
    EXPECT_TRUE(Contains(d, "\xE3\x83\x86\xE3\x82\xB9\xE3\x83\x88")) << d;
    EXPECT_TRUE(Contains(d, "<span class=\"c\">")) << d;
}

TEST_F(HtmlCliTest, MovedRowsLinkBothWaysAndOnlyDiffLeavesOutWithContext) {
    if (!haveBrowser())
        GTEST_SKIP() << "chromium or xmllint is not installed: the page is not read back";
    // Lines 6..15 move below line 30; line 38 changes.
    file("a.txt", Numbered(1, 40));
    file("b.txt", Numbered(1, 5) + Numbered(16, 30) + Numbered(6, 15) + Numbered(31, 37) +
                      "line thirty-eight\n" + Numbered(39, 40));
    struct Case {
        std::vector<std::string> options;
        int rows; // besides the head row
        std::vector<std::string> gaps;
    } cases[] = {
        {{}, 50, {}},
        // 10 moved rows at each place and the changed pair, each with 3 rows around.
        {{"--set", "Option/OnlyDiff=1"},
         3 + 10 + 3 + 3 + 10 + 3 + 3 + 1 + 2,
         {"2 rows left out", "9 rows left out", "1 row left out"}},
        {{"--set", "Option/OnlyDiff=1", "--context=0"},
         21,
         {"5 rows left out", "15 rows left out", "7 rows left out", "2 rows left out"}},
    };
    for (const Case& c : cases) {
        std::vector<std::string> args{"--report=html", "--output=page.html"};
        args.insert(args.end(), c.options.begin(), c.options.end());
        args.push_back("a.txt");
        args.push_back("b.txt");
        VelRun r = vel(args);
        ASSERT_EQ(r.status, 1) << r.err;
        EXPECT_EQ(parserComplaints("page.html"), "");
        const std::string d = dom("page.html");
        ASSERT_FALSE(d.empty());
        const std::string body = d.substr(d.find("<table class=\"d\">"));
        EXPECT_EQ(Count(body, "<tr>") + Count(body, "<tr id="), 1 + c.rows) << c.options.size();
        std::vector<std::string> gaps;
        const std::regex gap("<td colspan=\"4\">([^<]*)</td>");
        for (auto it = std::sregex_iterator(body.begin(), body.end(), gap);
             it != std::sregex_iterator(); ++it)
            gaps.push_back((*it)[1]);
        EXPECT_EQ(gaps, c.gaps);
        ExpectLinksResolve(d, 20);
        EXPECT_EQ(Count(d, "<tr id=\"m1-"), 10);
        EXPECT_EQ(Count(d, "<tr id=\"m2-"), 10);
    }
}

TEST_F(HtmlCliTest, FolderPageRowsInTheirStates) {
    if (!haveBrowser())
        GTEST_SKIP() << "chromium or xmllint is not installed: the page is not read back";
    folder("x");
    folder("y");
    file("x/same.txt", "same\n");
    file("y/same.txt", "same\n");
    file("x/<b>changed&.txt", "one\n");
    file("y/<b>changed&.txt", "two!\n");
    file("x/left.txt", "l\n");
    file("y/right.txt", "r\n");
    for (bool onlyDiff : {false, true}) {
        VelRun r = vel({"--report=html", "--output=page.html", "--set",
                        onlyDiff ? "Option/OnlyDiff=1" : "Option/OnlyDiff=0", "x", "y"});
        ASSERT_EQ(r.status, 1) << r.err;
        EXPECT_EQ(parserComplaints("page.html"), "");
        const std::string d = dom("page.html");
        const std::string body = d.substr(d.find("<table class=\"d\">"));
        EXPECT_EQ(Count(d, "<b>"), 0);
        EXPECT_TRUE(Contains(body, "<td class=\"s1\">&lt;b&gt;changed&amp;.txt</td>")) << body;
        EXPECT_TRUE(Contains(body, "<td class=\"s2\">&lt;b&gt;changed&amp;.txt</td>")) << body;
        EXPECT_TRUE(Contains(body, "<td class=\"s1\">left.txt</td><td class=\"z s1\">2</td>"));
        EXPECT_TRUE(Contains(body, "<td class=\"sf\"></td><td class=\"z sf\"></td>"));
        EXPECT_EQ(Contains(body, "<td class=\"s0\">same.txt</td>"), !onlyDiff);
    }
}

TEST_F(HtmlCliTest, BinaryComparisonShowsItsHexRows) {
    if (!haveBrowser())
        GTEST_SKIP() << "chromium or xmllint is not installed: the page is not read back";
    file("a.bin", std::string("\x01\x02\x03\x04<script>abcdefgh", 20));
    file("b.bin", std::string("\x01\x02\x03\x04</td>x\0yzabcdefgh", 20));
    VelRun r =
        vel({"--report=html", "--set", "Option/BinMode=1", "--output=page.html", "a.bin", "b.bin"});
    ASSERT_EQ(r.status, 1) << r.err;
    EXPECT_EQ(parserComplaints("page.html"), "");
    const std::string d = dom("page.html");
    EXPECT_TRUE(Contains(d, "<table class=\"d bin\">")) << d;
    EXPECT_TRUE(Contains(d, ">00000</td>")) << d;
    EXPECT_TRUE(Contains(d, "73 63 72 69 70 74 3E 61-62 63")) << "the hex of script>abc";
    EXPECT_TRUE(Contains(d, "....&lt;")) << "the characters of the first row";
    EXPECT_EQ(Count(d, "<script"), 0);
    EXPECT_EQ(Count(d.substr(d.find("<table class=\"d bin\">")), "</td>"),
              Count(d.substr(d.find("<table class=\"d bin\">")), "<td"));
}

TEST_F(HtmlCliTest, FolderTreePageIndentsEveryLevel) {
    if (!haveBrowser())
        GTEST_SKIP() << "chromium or xmllint is not installed: the page is not read back";
    for (const char* d : {"x", "x/sub", "x/sub/deep", "y", "y/sub", "y/sub/deep"})
        folder(d);
    file("x/sub/deep/<i>.txt", "one\n");
    file("y/sub/deep/<i>.txt", "two\n");
    VelRun r = vel({"--report=html", "--recursive", "--output=page.html", "x", "y"});
    ASSERT_EQ(r.status, 1) << r.err;
    EXPECT_EQ(parserComplaints("page.html"), "");
    const std::string d = dom("page.html");
    EXPECT_EQ(Count(d, "<i>"), 0);
    for (const char* row : {"<td class=\"s1\">sub/</td>",
                            "<td class=\"s1\" style=\"padding-left:26px\" title=\"sub/deep\">deep/",
                            "<td class=\"s1\" style=\"padding-left:46px\" "
                            "title=\"sub/deep/&lt;i&gt;.txt\">&lt;i&gt;.txt</td>"})
        EXPECT_TRUE(Contains(d, row)) << row << "\n" << d.substr(d.find("<table class=\"d\">"));
}

// The page as a person sees it: the browser paints the rows in the colours of the
// settings (a colour given for this run only), side by side.
TEST_F(HtmlCliTest, TheScreenshotShowsTheUsersRowColours) {
    if (!haveBrowser() || std::system("command -v convert >/dev/null") != 0)
        GTEST_SKIP() << "chromium or ImageMagick is not installed: no screenshot is read";
    file("a.txt", Numbered(1, 20));
    file("b.txt", Numbered(1, 9) + "line ten\n" + Numbered(11, 20));
    // 0x00BBGGRR: Def1 #125634, Def2 #9abcde.
    VelRun r = vel({"--report=html", "--set", "Color/Def1=0x345612", "--set", "Color/Def2=0xdebc9a",
                    "--output=page.html", "a.txt", "b.txt"});
    ASSERT_EQ(r.status, 1) << r.err;
    const std::string shot = path("page.png");
    ASSERT_EQ(
        browser("--window-size=1000,800 --screenshot='" + shot + "'", "page.html", "/dev/null"), 0);
    ASSERT_EQ(std::system(
                  ("convert '" + shot + "' -format %c histogram:info:- > '" + path("colours") + "'")
                      .c_str()),
              0);
    const std::string colours = ReadAll(path("colours"));
    EXPECT_TRUE(Contains(colours, "#125634")) << colours;
    EXPECT_TRUE(Contains(colours, "#9ABCDE")) << colours;
}
