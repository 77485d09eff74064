// Line filters on the command line: --filter and --filter-part for one run, the stored
// list through the settings, the reports naming the filters in force, and the refusals
// that compare nothing and write nothing.

#include "cli/CliSupport.h"
#include "cli/PdfTestSupport.h"
#include "support/TempFiles.h"

#include <gtest/gtest.h>

#include <string>
#include <unistd.h>
#include <vector>

using namespace vel::test;

namespace {

class LineFilterCli : public CliTest {
protected:
    // What libxml2 makes of the report: the value of an XPath expression (or what it
    // says of a report it cannot read), without the line end xmllint adds.
    std::string xpath(const std::string& file, const std::string& expression) {
        std::string value = CommandOutput("xmllint --xpath " + Quoted(expression) + " " +
                                          Quoted(path(file)) + " 2>&1");
        if (!value.empty() && value.back() == '\n')
            value.pop_back();
        return value;
    }
    // The lines of a text that start with "Line Filter", their blanks around cut off.
    static std::vector<std::string> FilterLines(const std::string& text) {
        std::vector<std::string> found;
        std::size_t start = 0;
        while (start < text.size()) {
            std::size_t end = text.find('\n', start);
            if (end == std::string::npos)
                end = text.size();
            std::string line = text.substr(start, end - start);
            start = end + 1;
            const std::size_t first = line.find_first_not_of(" \r");
            if (first == std::string::npos || line.compare(first, 11, "Line Filter") != 0)
                continue;
            line = line.substr(first);
            found.push_back(line.substr(0, line.find_last_not_of(" \r") + 1));
        }
        return found;
    }
};

// Every report of a file comparison names the filters the comparison ran under, and
// none when it ran without them: filters turned off, or a binary comparison, which
// compares bytes. An expression is outside input: in the XML it is character data.
TEST_F(LineFilterCli, ReportsNameTheFiltersInForce) {
    file("a.txt", "a\nid 10\n");
    file("b.txt", "a\nid 20\n");
    const std::string hostile = "<a href=\"x\">&amp;'</diff:linefilter><diff:x>";
    const struct {
        const char* name;
        std::vector<std::string> options;
        std::vector<std::string> named; // the filters' stored forms
        const char* row;                // a printed row of the second side
    } cases[] = {
        {"on",
         {"--filter=" + hostile, "--filter-part=\\d+"},
         {"line:" + hostile, "part:\\d+"},
         "id 20"},
        {"off",
         {"--set", "Option/LineFilters=part:\\d+", "--set", "Option/UseLineFilters=0"},
         {},
         "id 20"},
        {"binary", {"--set", "Option/BinMode=1", "--filter-part=\\d+"}, {}, "32 30 0A"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> lines;
        for (std::size_t k = 0; k < c.named.size(); ++k)
            lines.push_back("Line Filter " + std::to_string(k + 1) + " : " + c.named[k]);
        auto run = [&](const std::string& report, const std::string& output) {
            std::vector<std::string> args = c.options;
            args.insert(args.begin(), {"--report=" + report, "--output=" + output});
            args.insert(args.end(), {"a.txt", "b.txt"});
            VelRun r = vel(args);
            EXPECT_LE(r.status, 1) << r.err;
        };

        run("text", "r.txt");
        EXPECT_EQ(FilterLines(ReadAll(path("r.txt"))), lines);

        run("xml", "r.xml");
        EXPECT_EQ(xpath("r.xml", "count(//*[local-name()='linefilter'])"),
                  std::to_string(c.named.size()));
        EXPECT_EQ(xpath("r.xml", "count(//*[local-name()='x'])"), "0");
        for (std::size_t k = 0; k < c.named.size(); ++k)
            EXPECT_EQ(xpath("r.xml", "string(/*/*[local-name()='linefilter'][" +
                                         std::to_string(k + 1) + "])"),
                      c.named[k]);

        run("pdf", "r.pdf");
        const std::vector<std::string> pages = PdfPageTexts(path("r.pdf"));
        ASSERT_EQ(pages.size(), 1u);
        EXPECT_EQ(FilterLines(pages[0]), lines);
        EXPECT_TRUE(Contains(pages[0], c.row)) << pages[0];
    }
}

// A list of filters longer than a page goes on on the next page, and the rows follow it,
// each once, under only the differences too.
TEST_F(LineFilterCli, PrintedFiltersLongerThanAPageAreAllNamedBeforeTheRows) {
    file("a.txt", "same 1\nsame 2\nleft 3\nsame 4\n");
    file("b.txt", "same 1\nsame 2\nright 3\nsame 4\n");
    const int count = 150;
    std::vector<std::string> args = {"--report=pdf", "--output=r.pdf", "--set",
                                     "Option/OnlyDiff=1"};
    std::vector<std::string> lines;
    for (int k = 1; k <= count; ++k) {
        args.push_back("--filter-part=q" + std::to_string(k));
        lines.push_back("Line Filter " + std::to_string(k) + " : part:q" + std::to_string(k));
    }
    args.insert(args.end(), {"a.txt", "b.txt"});
    EXPECT_EQ(vel(args).status, 1);
    const std::vector<std::string> pages = PdfPageTexts(path("r.pdf"));
    ASSERT_GE(pages.size(), 2u);
    std::vector<std::string> named;
    std::string rows;
    for (const std::string& page : pages) {
        for (const std::string& line : FilterLines(page))
            named.push_back(line);
        rows += page;
    }
    EXPECT_EQ(named, lines);
    EXPECT_EQ(rows.find("same"), std::string::npos) << pages.back();
    EXPECT_TRUE(Contains(pages.back(), "left 3")) << pages.back();
    EXPECT_EQ(rows.find("left 3"), rows.rfind("left 3"));
}

TEST_F(LineFilterCli, FiltersOfOneRunAreNamedAndNotStored) {
    file("a.txt", "a\nat 12:00:01\nid 0x1f ok\n");
    file("b.txt", "a\nat 17:45:09\nid 0xbeef ok\n");
    EXPECT_EQ(vel({"--report=text", "a.txt", "b.txt"}).status, 1);
    VelRun r = vel({"--report=text", "--filter=\\d\\d:\\d\\d:\\d\\d", "--filter-part=0x[0-9a-f]+",
                    "a.txt", "b.txt"});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_TRUE(Contains(r.out, "\r\nLine Filter 1 : line:\\d\\d:\\d\\d:\\d\\d\r\n"
                                "Line Filter 2 : part:0x[0-9a-f]+\r\n"))
        << r.out;
    VelRun html = vel({"--report=html", "--filter-part=0x[0-9a-f]+", "a.txt", "b.txt"});
    EXPECT_TRUE(Contains(html.out, "<th>Line Filter 1</th><td>part:0x[0-9a-f]+</td>")) << html.out;
    EXPECT_NE(::access(storeFile().c_str(), F_OK), 0) << "the run wrote the settings";
    // The rest of a line still counts.
    file("b.txt", "a\nat 17:45:09\nid 0xbeef no\n");
    EXPECT_EQ(vel({"--report=text", "--filter-part=0x[0-9a-f]+", "a.txt", "b.txt"}).status, 1);
}

TEST_F(LineFilterCli, StoredListWithBackslashesAndTwoEntries) {
    file("a.txt", "# made 1\nx = 10; // one\n");
    file("b.txt", "# made 2\nx = 10;\n");
    // As the settings file holds it: the entries apart by an escaped line break, each
    // backslash of an expression doubled.
    WriteFile(storeFile(), "[Option]\nUseLineFilters=1\nLineFilters=line:^#\\npart:\\\\s*//.*$\n");
    VelRun r = vel({"--report=text", "a.txt", "b.txt"});
    EXPECT_EQ(r.status, 0) << r.err << r.out;
    EXPECT_TRUE(Contains(r.out, "Line Filter 2 : part:\\s*//.*$\r\n")) << r.out;
    EXPECT_EQ(vel({"--report=text", "--set", "Option/UseLineFilters=0", "a.txt", "b.txt"}).status,
              1);
}

TEST_F(LineFilterCli, BadFiltersAreRefusedBeforeAnythingIsCompared) {
    file("a.txt", "x\n");
    file("b.txt", "x\n" + std::string(4000, 'a') + "b\n");
    const struct {
        std::vector<std::string> options;
        std::string errorHas;
    } cases[] = {
        {{"--filter=ab(c"},
         "(--filter/--filter-part, entry 1 at offset 4: missing closing "
         "parenthesis): ab(c"},
        {{"--filter=ok", "--filter-part=[z-a]"}, "entry 2 at offset 3"},
        {{"--filter-part="}, "--filter-part needs an expression"},
        {{"--set", "Option/UseLineFilters=1", "--set", "Option/LineFilters=x("},
         "(Option/LineFilters, entry 1 at offset 2"},
        {{"--filter=^(a|aa)+$"}, "line filter 1 needs too much work on line 2 of [2]"},
    };
    for (const auto& c : cases) {
        std::vector<std::string> args = {"--report=text", "--output=r.txt"};
        args.insert(args.end(), c.options.begin(), c.options.end());
        args.insert(args.end(), {"a.txt", "b.txt"});
        VelRun r = vel(args);
        EXPECT_EQ(r.status, 2) << c.options[0];
        EXPECT_TRUE(Contains(r.err, c.errorHas)) << r.err;
        EXPECT_NE(::access(path("r.txt").c_str(), F_OK), 0) << c.options[0];
    }
}

} // namespace
