// Line filters on the command line: --filter and --filter-part for one run, the stored
// list through the settings, and the refusals that compare nothing and write nothing.

#include "cli/CliSupport.h"
#include "support/TempFiles.h"

#include <gtest/gtest.h>

#include <string>
#include <unistd.h>
#include <vector>

using namespace vel::test;

namespace {

class LineFilterCli : public CliTest {};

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
