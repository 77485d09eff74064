// The folder reports of whole trees (--recursive): every level in tree order, each row
// named by its path below the compared folder, and the exit status of the whole tree.

#include "CliSupport.h"

#include <regex>
#include <set>

using namespace vel::test;

namespace {

class RecursiveReport : public CliTest {
protected:
    // x and y: a/b/c.txt differs two levels down, a/same.txt is the same, only/ is on
    // the left only, z.txt on the right only.
    void SetUp() override {
        CliTest::SetUp();
        for (const char* side : {"x", "y"}) {
            const std::string s = side;
            folder(s);
            folder(s + "/a");
            folder(s + "/a/b");
            file(s + "/a/b/c.txt", s == "x" ? "left\n" : "right\n");
            file(s + "/a/same.txt", "same\n");
        }
        folder("x/only");
        file("x/only/inside.txt", "never listed\n");
        file("y/z.txt", "z\n");
    }
};

TEST_F(RecursiveReport, TextRowsAtEveryLevel) {
    VelRun r = vel({"--report=text", "--recursive", "--set", "Option/DirSaveChars=40", "x", "y"});
    ASSERT_EQ(r.status, 1) << r.err;
    // Width 40: name columns of 37 characters, no size or time.
    auto row = [](const std::string& left, const std::string& right) {
        return left + std::string(37 - left.size(), ' ') + " || " + right +
               std::string(37 - right.size(), ' ') + " \r\n";
    };
    // The ".." row, then each folder followed by its level, folders before files.
    EXPECT_EQ(r.out.substr(r.out.find('\n') + 1),
              row(" |..", " |..") + row("L|a", "R|a") + row("L|a/b", "R|a/b") +
                  row("L|a/b/c.txt", "R|a/b/c.txt") + row(" |a/same.txt", " |a/same.txt") +
                  row("L|only", " |") + row(" |", "R|z.txt"));
    // Without --recursive the top level only, as before.
    VelRun flat = vel({"--report=text", "--set", "Option/DirSaveChars=40", "x", "y"});
    ASSERT_EQ(flat.status, 1) << flat.err;
    EXPECT_EQ(flat.out.find("a/b"), std::string::npos) << flat.out;
}

// Paths that differ only past the name column's width: the column widens to the widest
// row, so that each row keeps its whole path, in the text and in the XML.
TEST_F(RecursiveReport, PathsLongerThanTheNameColumnAreKeptWhole) {
    const std::vector<std::string> names = {"__pycache__/__init__.cpython-312.opt-1.pyc",
                                            "__pycache__/__init__.cpython-312.opt-2.pyc",
                                            "__pycache__/__init__.cpython-312.pyc"};
    for (const char* side : {"p", "q"}) {
        folder(side);
        folder(std::string(side) + "/__pycache__");
        for (const std::string& name : names)
            file(std::string(side) + "/" + name, name);
    }
    VelRun r = vel({"--report=text", "--recursive", "--set", "Option/DirSaveChars=40", "p", "q"});
    ASSERT_EQ(r.status, 0) << r.err;
    const std::size_t column = 2 + names[0].size(); // the mark, '|' and the longest path
    auto row = [column](const std::string& left, const std::string& right) {
        return left + std::string(column - left.size(), ' ') + " || " + right +
               std::string(column - right.size(), ' ') + " \r\n";
    };
    EXPECT_EQ(r.out.substr(r.out.find('\n') + 1),
              row(" |..", " |..") + row(" |__pycache__", " |__pycache__") +
                  row(" |" + names[0], " |" + names[0]) + row(" |" + names[1], " |" + names[1]) +
                  row(" |" + names[2], " |" + names[2]));
    VelRun xml = vel({"--report=xml", "--recursive", "p", "q"});
    ASSERT_EQ(xml.status, 0) << xml.err;
    for (const std::string& name : names)
        EXPECT_TRUE(Contains(xml.out, "<diff:fname>\r\n" + name + "</diff:fname>")) << xml.out;
}

// Names of one level keep the column's width, cut to it, while each still reads as its
// own; where two would read the same cut to it, the column widens as for paths.
TEST_F(RecursiveReport, NamesOfOneLevelThatWouldReadAlikeWidenTheColumn) {
    const std::string stem = "quarterly_report_of_the_sales_department";
    const struct {
        std::vector<std::string> names;
        std::size_t column; // the mark, '|' and the name
    } cases[] = {
        {{"notes.txt", stem + "_part1.txt", stem + "_part2.txt"}, 2 + stem.size() + 10},
        {{"notes.txt", "a" + stem + ".txt", "b" + stem + ".txt"}, 37},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.names[1]);
        RemoveTree(path("m"));
        RemoveTree(path("n"));
        for (const char* side : {"m", "n"}) {
            folder(side);
            for (const std::string& name : c.names)
                file(std::string(side) + "/" + name, name);
        }
        VelRun r = vel({"--report=text", "--set", "Option/DirSaveChars=40", "m", "n"});
        ASSERT_EQ(r.status, 0) << r.err;
        std::vector<std::string> rows = Lines(r.out);
        ASSERT_EQ(rows.size(), 5u) << r.out; // the header, "..", the three names
        std::set<std::string> shown;
        for (std::size_t i = 2; i < rows.size(); ++i) {
            const std::string left = rows[i].substr(0, rows[i].find(" || "));
            EXPECT_EQ(left.size(), c.column) << rows[i];
            shown.insert(left);
        }
        EXPECT_EQ(shown.size(), 3u) << r.out;
    }
}

TEST_F(RecursiveReport, XmlNamesArePathsBelowTheComparedFolder) {
    VelRun r = vel({"--report=xml", "--recursive", "--set", "Option/OnlyDiff=1", "x", "y"});
    ASSERT_EQ(r.status, 1) << r.err;
    std::vector<std::string> names;
    const std::regex fname("<diff:fname>\r?\n([^<]*)</diff:fname>");
    for (std::sregex_iterator it(r.out.begin(), r.out.end(), fname), end; it != end; ++it)
        names.push_back((*it)[1]);
    // The same rows (".." and a/same.txt) are left out.
    EXPECT_EQ(names, (std::vector<std::string>{"a", "a", "a/b", "a/b", "a/b/c.txt", "a/b/c.txt",
                                               "only", "", "", "z.txt"}));
}

TEST_F(RecursiveReport, ExitStatusFollowsTheWholeTree) {
    // The trees made equal, then one file two levels down changed: with sub-folders not
    // judged every top row is the same, and only the whole tree tells.
    file("y/a/b/c.txt", "left\n");
    folder("y/only");
    file("y/only/inside.txt", "never listed\n");
    ::unlink(path("y/z.txt").c_str());
    EXPECT_EQ(vel({"--report=text", "--recursive", "x", "y"}).status, 0);
    file("y/a/b/c.txt", "LEFT\n");
    EXPECT_EQ(
        vel({"--report=text", "--recursive", "--set", "Option/CheckNestDir=0", "x", "y"}).status,
        1);
    EXPECT_EQ(vel({"--report=text", "--set", "Option/CheckNestDir=0", "x", "y"}).status, 0);
}

} // namespace
