// vel --report=pdf, run as a program, its pages read back with poppler: paging and page
// numbers, only the differences, the cuts at the middle and at the right margin, the
// number column, the rules and the grid, margins without room, and the safe write.

#include "cli/CliSupport.h"
#include "cli/PdfTestSupport.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

using namespace vel::test;

namespace {

class PdfCliTest : public CliTest {
protected:
    // Lines "line 0001" .. "line N", the line `changed` of the second copy altered.
    void numbered(const std::string& name, int count, int changed = 0) {
        std::string text;
        char line[64];
        for (int i = 1; i <= count; ++i) {
            std::snprintf(line, sizeof line, i == changed ? "line %04d changed\n" : "line %04d\n",
                          i);
            text += line;
        }
        file(name, text);
    }
    // The PDF of a comparison with these extra options; the pages' texts.
    std::vector<std::string> pdf(std::vector<std::string> options, const std::string& a,
                                 const std::string& b, int status) {
        options.insert(options.begin(), {"--report=pdf", "--output=out.pdf"});
        options.push_back(a);
        options.push_back(b);
        VelRun r = vel(options);
        EXPECT_EQ(r.status, status) << r.err;
        return PdfPageTexts(path("out.pdf"));
    }
    static int Count(const std::string& text, const std::string& part) {
        int n = 0;
        for (std::size_t at = text.find(part); at != std::string::npos;
             at = text.find(part, at + 1))
            ++n;
        return n;
    }
};

TEST_F(PdfCliTest, PagesFollowEachOtherWithTheirNumbers) {
    numbered("probe1.txt", 1000);
    numbered("probe2.txt", 1000, 1);
    std::vector<std::string> probe = pdf({}, "probe1.txt", "probe2.txt", 1);
    ASSERT_GT(probe.size(), 2u);
    // Rows per page as this font sets them: each row holds the line on both sides.
    const int perPage = Count(probe[0], "line ") / 2;
    ASSERT_GT(perPage, 10);

    const int total = 2 * perPage + perPage / 2;
    numbered("a.txt", total);
    numbered("b.txt", total, total);
    std::vector<std::string> pages = pdf({}, "a.txt", "b.txt", 1);
    ASSERT_EQ(pages.size(), 3u);
    char first[32], last[32];
    for (int p = 0; p < 3; ++p) {
        EXPECT_EQ(Count(pages[p], "- " + std::to_string(p + 1) + " -"), 1) << pages[p];
        EXPECT_EQ(Count(pages[p], "[1] "), 1);
        EXPECT_EQ(Count(pages[p], "[2] "), 1);
        std::snprintf(first, sizeof first, "line %04d", p * perPage + 1);
        std::snprintf(last, sizeof last, "line %04d", std::min(total, (p + 1) * perPage));
        EXPECT_EQ(Count(pages[p], first), 2) << first;
        EXPECT_GE(Count(pages[p], last), 1) << last;
    }
    EXPECT_EQ(Count(pages[2], "line "), 2 * (total - 2 * perPage));
    EXPECT_EQ(Count(pages[2], "changed"), 1);
}

TEST_F(PdfCliTest, OnlyDifferencesWithoutAnyGiveOnePageWithItsFrame) {
    numbered("a.txt", 300);
    numbered("b.txt", 300);
    std::vector<std::string> pages = pdf({"--set", "Option/OnlyDiff=1"}, "a.txt", "b.txt", 0);
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_NE(pages[0].find("[1] "), std::string::npos);
    EXPECT_NE(pages[0].find("a.txt"), std::string::npos);
    EXPECT_NE(pages[0].find("b.txt"), std::string::npos);
    EXPECT_NE(pages[0].find("- 1 -"), std::string::npos);
    EXPECT_EQ(pages[0].find("line"), std::string::npos);
    // The rules stand on the empty page too.
    RenderedPage g = RenderPage(path("out.pdf"), 1, 100);
    ASSERT_GT(g.width, 0);
    EXPECT_GE(g.LinesCrossing(0, g.width - 1, g.height / 3, g.height / 2, 0.95), 4);
}

TEST_F(PdfCliTest, OnlyDifferencesKeepMovedBlocksAndRowsOfTheSecondFileAlone) {
    file("a.txt", "moved one\nmoved two\nmoved three\nstay 1\nstay 2\nstay 3\nstay 4\n"
                  "stay 5\nstay 6\n");
    file("b.txt", "stay 1\nstay 2\nstay 3\nstay 4\nstay 5\nstay 6\nmoved one\nmoved two\n"
                  "moved three\nonly in the second\n");
    std::vector<std::string> pages = pdf({"--set", "Option/OnlyDiff=1"}, "a.txt", "b.txt", 1);
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_EQ(pages[0].find("stay"), std::string::npos) << pages[0];
    // The block at its place in each file, on both sides: four times each line.
    EXPECT_EQ(Count(pages[0], "moved two"), 4) << pages[0];
    EXPECT_GE(Count(pages[0], " M "), 3) << pages[0];
    EXPECT_EQ(Count(pages[0], "only in the second"), 1);
    EXPECT_NE(pages[0].find("00010 R"), std::string::npos) << pages[0];

    std::vector<std::string> all = pdf({}, "a.txt", "b.txt", 1);
    ASSERT_EQ(all.size(), 1u);
    EXPECT_EQ(Count(all[0], "stay 4"), 2);
}

TEST_F(PdfCliTest, LongLinesAreCutAtTheMiddleAndAtTheRightMargin) {
    const std::string wide(300, 'W');
    // The long line in a row of its own: the other side of that row is empty.
    struct Case {
        const char* first;
        const char* second;
        bool onFirstSide;
    } cases[] = {{"top\nWIDE\n", "top\n", true}, {"top\n", "top\nWIDE\n", false}};
    for (const Case& c : cases) {
        std::string first = c.first, second = c.second;
        for (std::string* text : {&first, &second})
            if (std::size_t at = text->find("WIDE"); at != std::string::npos)
                text->replace(at, 4, wide);
        file("a.txt", first);
        file("b.txt", second);
        pdf({}, "a.txt", "b.txt", 1);
        std::vector<PdfWord> words = PdfWords(path("out.pdf"));
        const PdfWord* header2 = FindWord(words, 1, "[2]");
        const PdfWord* row = nullptr;
        for (const PdfWord& w : words)
            if (w.text.compare(0, 20, wide, 0, 20) == 0)
                row = &w;
        ASSERT_TRUE(header2 && row);
        RenderedPage g = RenderPage(path("out.pdf"), 1, 150);
        ASSERT_GT(g.width, 0);
        // The right end of the text area: the end of the rule under the header.
        int ruleRight = 0;
        for (int y = g.Px(header2->yMax); y < g.Px(row->yMin); ++y)
            ruleRight = std::max(ruleRight, g.LongestRun(y).second);
        const int mid = g.Px(header2->xMin);
        ASSERT_GT(ruleRight, mid);
        auto darkColumns = [&g, row](int x0, int x1) {
            int n = 0;
            for (int x = x0; x <= x1; ++x)
                n += g.DarkInColumn(x, g.Px(row->yMin) + 1, g.Px(row->yMax) - 1) > 0 ? 1 : 0;
            return n;
        };
        if (c.onFirstSide) {
            // It fills its half and stops at the middle: the second half of its row
            // shows only the rule before the second text.
            EXPECT_GT(darkColumns(0, mid - 8), (mid - 8) / 3);
            EXPECT_LE(darkColumns(mid + 2, g.width - 1), 3);
        } else {
            // It fills its half and stops at the right margin.
            EXPECT_GT(darkColumns(mid + 2, ruleRight), (ruleRight - mid) / 3);
            EXPECT_EQ(darkColumns(ruleRight + 2, g.width - 1), 0);
        }
    }
}

TEST_F(PdfCliTest, WithoutNumbersTheTextsStartAtTheEdgeOfEachHalf) {
    file("a.txt", "alpha\nbeta\n");
    file("b.txt", "alpha\ngamma\n");
    struct Case {
        const char* width;
        bool numbers;
    } cases[] = {{"0", false}, {"5", true}, {"8", true}};
    for (const Case& c : cases) {
        std::vector<std::string> pages =
            pdf({"--set", std::string("Option/LineNumWidth=") + c.width}, "a.txt", "b.txt", 1);
        ASSERT_EQ(pages.size(), 1u);
        EXPECT_EQ(pages[0].find("0002") != std::string::npos, c.numbers) << c.width;
        std::vector<PdfWord> words = PdfWords(path("out.pdf"));
        const PdfWord* header1 = FindWord(words, 1, "[1]");
        const PdfWord* header2 = FindWord(words, 1, "[2]");
        const PdfWord* text1 = FindWord(words, 1, "beta");
        const PdfWord* text2 = FindWord(words, 1, "gamma");
        ASSERT_TRUE(header1 && header2 && text1 && text2) << c.width;
        // The texts stand at the header's x without a number column, well right of it
        // with one; the same on both halves.
        const double shift1 = text1->xMin - header1->xMin;
        const double shift2 = text2->xMin - header2->xMin;
        EXPECT_NEAR(shift1, shift2, 1.0) << c.width;
        if (c.numbers)
            EXPECT_GT(shift1, 10.0) << c.width;
        else
            EXPECT_LT(std::abs(shift1), 1.0) << c.width;
    }
}

TEST_F(PdfCliTest, RulesAndGridAreDrawnOnTheRows) {
    numbered("a.txt", 20);
    numbered("b.txt", 20, 5);
    struct Case {
        const char* grid;
        bool dotted;
    } cases[] = {{"0", false}, {"1", true}};
    int solid[2] = {0, 0}; // black lines
    for (int i = 0; i < 2; ++i) {
        pdf({"--set", std::string("Option/GridOn=") + cases[i].grid, "--set", "Option/GridWidth=4"},
            "a.txt", "b.txt", 1);
        std::vector<PdfWord> words = PdfWords(path("out.pdf"));
        const PdfWord* pageNo = FindWord(words, 1, "1");
        const PdfWord* header = FindWord(words, 1, "[1]");
        ASSERT_TRUE(pageNo && header);
        RenderedPage g = RenderPage(path("out.pdf"), 1, 300);
        ASSERT_GT(g.width, 0);
        // Below the rows, above the page number: only the lines cross this band.
        const int y0 = (g.Px(header->yMax) + g.Px(pageNo->yMin)) / 2;
        const int y1 = g.Px(pageNo->yMin) - g.Px(8);
        const int lines = g.LinesCrossing(0, g.width - 1, y0, y1, 0.25);
        const int grid = g.LinesCrossing(0, g.width - 1, y0, y1, 0.25, true);
        solid[i] = lines - grid;
        EXPECT_EQ(grid > 0, cases[i].dotted) << cases[i].grid << " " << grid;
        if (cases[i].dotted) {
            EXPECT_EQ(grid % 2, 0) << "as many grid lines on each half";
        }
        // The rule under the header spans both halves.
        int longest = 0;
        for (int y = g.Px(header->yMax); y < g.Px(header->yMax) + g.Px(10); ++y) {
            auto run = g.LongestRun(y);
            longest = std::max(longest, run.second - run.first);
        }
        EXPECT_GT(longest, g.width / 2);
    }
    // mid - 6, mid - 3 and a rule before each text, with the grid or without.
    EXPECT_EQ(solid[0], 4);
    EXPECT_EQ(solid[1], 4);
}

TEST_F(PdfCliTest, MarginsWithoutRoomGiveOneBlankPage) {
    numbered("a.txt", 500);
    numbered("b.txt", 500, 3);
    const std::vector<std::vector<std::string>> margins = {
        {"--set", "PrintMargin/Left=150", "--set", "PrintMargin/Right=150"},
        {"--set", "PrintMargin/Top=300", "--set", "PrintMargin/Bottom=300"},
    };
    for (const auto& m : margins) {
        std::vector<std::string> pages = pdf(m, "a.txt", "b.txt", 1);
        ASSERT_EQ(pages.size(), 1u) << m[1];
        EXPECT_EQ(pages[0].find_first_not_of(" \n"), std::string::npos) << pages[0];
        RenderedPage g = RenderPage(path("out.pdf"), 1, 50);
        ASSERT_GT(g.width, 0);
        EXPECT_EQ(g.LinesCrossing(0, g.width - 1, 0, g.height - 1, 0.01), 0);
    }
}

TEST_F(PdfCliTest, FolderPagesListBothSides) {
    folder("x");
    folder("y");
    WriteFile(path("x/same.txt"), "same\n");
    WriteFile(path("y/same.txt"), "same\n");
    WriteFile(path("x/left-only.txt"), "l\n");
    WriteFile(path("y/right-only.txt"), "r\n");
    std::vector<std::string> pages = pdf({}, "x", "y", 1);
    ASSERT_EQ(pages.size(), 1u);
    for (const char* name : {"left-only.txt", "right-only.txt", "- 1 -", "[1] ", "[2] "})
        EXPECT_NE(pages[0].find(name), std::string::npos) << name << "\n" << pages[0];
    EXPECT_EQ(Count(pages[0], "same.txt"), 2);
    pages = pdf({"--set", "Option/OnlyDiff=1"}, "x", "y", 1);
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_EQ(Count(pages[0], "same.txt"), 0) << pages[0];
    EXPECT_EQ(Count(pages[0], "right-only.txt"), 1) << pages[0];
}

TEST_F(PdfCliTest, TheFileIsReplacedOnlyByACompletePdf) {
    file("a.txt", "a\n");
    file("b.txt", "b\n");
    file("out.pdf", "old");
    struct Case {
        std::vector<std::string> args;
        int status;
        const char* error;
    } cases[] = {
        {{"--report=pdf", "a.txt", "b.txt"}, 2, "--output"},
        {{"--report=pdf", "--output=out.pdf", "a.txt", "missing.txt"}, 2, "missing.txt"},
        {{"--report=pdf", "--output=no/such/folder.pdf", "a.txt", "b.txt"},
         2,
         "Fail to Save File!"},
    };
    for (const Case& c : cases) {
        VelRun r = vel(c.args);
        EXPECT_EQ(r.status, c.status) << c.args.back();
        EXPECT_NE(r.err.find(c.error), std::string::npos) << r.err;
        EXPECT_EQ(ReadAll(path("out.pdf")), "old");
    }
    VelRun interrupted = vel({"--report=pdf", "--output=out.pdf", "a.txt", "b.txt"}, true);
    EXPECT_EQ(interrupted.status, 2);
    EXPECT_EQ(ReadAll(path("out.pdf")), "old");
    VelRun ok = vel({"--report=pdf", "--output=out.pdf", "a.txt", "b.txt"});
    EXPECT_EQ(ok.status, 1) << ok.err;
    EXPECT_EQ(ReadAll(path("out.pdf")).compare(0, 5, "%PDF-"), 0);
    EXPECT_EQ(EntryNames(dir_).size(), 4u) << "no temporary file is left";
    VelRun help = vel({"--help"});
    EXPECT_NE(help.out.find("--report=pdf"), std::string::npos);
}

} // namespace
