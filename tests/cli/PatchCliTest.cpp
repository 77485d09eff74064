// --report=patch, applied by GNU patch and by git apply to copies of real pairs: every
// read mode and line-end style must come out as the second file, byte for byte.

#include "cli/CliSupport.h"
#include "support/TempFiles.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

using namespace vel::test;

namespace {

// Two words of Japanese ("日本") in each encoding; '@' in a line stands for them.
struct Encoding {
    const char* name;
    int readMode; // Option/ReadModeL and ReadModeR
    const char* bom;
    const char* word;
    int wide; // 0 bytes, 1 UTF-16LE, 2 UTF-16BE
};

const Encoding kEncodings[] = {
    {"utf-8", 4, "", "\xE6\x97\xA5\xE6\x9C\xAC", 0},
    {"utf-8 with BOM", 5, "\xEF\xBB\xBF", "\xE6\x97\xA5\xE6\x9C\xAC", 0},
    {"shift-jis", 0, "", "\x93\xFA\x96\x7B", 0},
    {"euc-jp", 1, "", "\xC6\xFC\xCB\xDC", 0},
    {"iso-2022-jp", 2, "", "\x1B$BF|K\\\x1B(B", 0},
    {"utf-16le", 3, "\xFF\xFE", "\xE5\x65\x2C\x67", 1},
    {"utf-16be", 5, "\xFE\xFF", "\x65\xE5\x67\x2C", 2},
};

std::string Encode(const Encoding& e, const std::string& ascii) {
    std::string out;
    for (char c : ascii) {
        if (c == '@') {
            out += e.word;
        } else if (e.wide == 1) {
            out += c;
            out += '\0';
        } else if (e.wide == 2) {
            out += '\0';
            out += c;
        } else {
            out += c;
        }
    }
    return out;
}

// The lines of a file with line ends of one style ("\n", "\r\n", "\r", or "mixed"),
// the last one with or without its end.
std::string Text(const Encoding& e, const std::vector<std::string>& lines, const std::string& end,
                 bool finalEnd) {
    static const char* const kMixed[] = {"\n", "\r\n", "\r"};
    std::string ascii;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        ascii += lines[i];
        if (i + 1 < lines.size() || finalEnd)
            ascii += end == "mixed" ? kMixed[i % 3] : end;
    }
    return std::string(e.bom) + Encode(e, ascii);
}

std::vector<std::string> Numbered(int n) {
    std::vector<std::string> lines;
    for (int i = 1; i <= n; ++i)
        lines.push_back("line " + std::to_string(i) + (i % 4 == 0 ? " @" : ""));
    return lines;
}

// Line 2 changed, 10 deleted, one added after 15, lines 20..23 moved to the end, one
// more line at the end.
std::vector<std::string> Edited(std::vector<std::string> lines) {
    lines[1] = "line two @";
    lines.erase(lines.begin() + 9);
    lines.insert(lines.begin() + 14, "new @ line");
    std::vector<std::string> moved(lines.begin() + 18, lines.begin() + 22);
    lines.erase(lines.begin() + 18, lines.begin() + 22);
    lines.insert(lines.end(), moved.begin(), moved.end());
    lines.push_back("last");
    return lines;
}

class PatchCliTest : public CliTest {
protected:
    void SetUp() override {
        CliTest::SetUp();
        if (std::system("command -v patch >/dev/null && command -v git >/dev/null") != 0)
            GTEST_SKIP() << "GNU patch or git is not installed";
    }

    int shell(const std::string& command) {
        return std::system(("cd '" + dir_ + "' && " + command + " >/dev/null 2>&1").c_str());
    }

    // Writes the pair as a/f and b/f, makes the patch and applies it to a copy of a/f
    // with patch -p0 (which reads the names) and with git apply (which strips "a/").
    void expectPatchMakesSecond(const std::string& text1, const std::string& text2,
                                const std::vector<std::string>& options, const std::string& what) {
        shell("rm -rf a b p g && mkdir a b p g");
        file("a/f", text1);
        file("b/f", text2);
        std::vector<std::string> args{"--report=patch", "--output=f.patch"};
        args.insert(args.end(), options.begin(), options.end());
        args.push_back("a/f");
        args.push_back("b/f");
        VelRun r = vel(args);
        ASSERT_EQ(r.status, text1 == text2 ? 0 : 1) << what << "\n" << r.err;
        const std::string patch = ReadAll(path("f.patch"));
        if (text1 == text2) {
            EXPECT_TRUE(patch.empty()) << what;
            return;
        }
        EXPECT_EQ(patch.compare(0, 8, "--- a/f\t"), 0) << what << "\n" << patch;
        EXPECT_TRUE(Contains(patch, "\n+++ b/f\t")) << what;
        ASSERT_EQ(shell("cp -r a p/ && cd p && patch -p0 --batch < ../f.patch"), 0) << what;
        EXPECT_EQ(ReadAll(path("p/a/f")), text2) << what << " (patch)\n" << patch;
        ASSERT_EQ(shell("cp a/f g/f && cd g && git apply ../f.patch"), 0) << what << "\n" << patch;
        EXPECT_EQ(ReadAll(path("g/f")), text2) << what << " (git apply)";
    }
};

} // namespace

TEST_F(PatchCliTest, EveryReadModeAndLineEndStyle) {
    for (const Encoding& e : kEncodings) {
        const std::string mode = std::to_string(e.readMode);
        const std::vector<std::string> options{"--set", "Option/ReadModeL=" + mode, "--set",
                                               "Option/ReadModeR=" + mode};
        for (const char* end : {"\n", "\r\n", "\r", "mixed"}) {
            for (bool finalEnd : {true, false}) {
                const std::string what = std::string(e.name) + " end " +
                                         (end[0] == '\n' ? "LF" : end) + (finalEnd ? "" : " open");
                expectPatchMakesSecond(Text(e, Numbered(30), end, finalEnd),
                                       Text(e, Edited(Numbered(30)), end, !finalEnd), options,
                                       what);
            }
        }
    }
}

TEST_F(PatchCliTest, PairsThatDifferInTheirBytesOnly) {
    const Encoding& utf8 = kEncodings[0];
    const Encoding& sjis = kEncodings[2];
    const std::vector<std::string> lines = Numbered(12);
    struct Case {
        const char* what;
        std::string text1, text2;
        std::vector<std::string> options;
    } cases[] = {
        // Line ends are shown but not compared: the rows pair these lines all the same.
        {"line ends only", Text(utf8, lines, "\n", true), Text(utf8, lines, "\r\n", true), {}},
        {"final line end only", Text(utf8, lines, "\n", true), Text(utf8, lines, "\n", false), {}},
        {"byte-order mark only",
         Text(utf8, lines, "\n", true),
         std::string("\xEF\xBB\xBF") + Text(utf8, lines, "\n", true),
         {}},
        {"one text in two encodings",
         Text(sjis, lines, "\n", true),
         Text(utf8, lines, "\n", true),
         {"--set", "Option/ReadModeL=0", "--set", "Option/ReadModeR=4"}},
        {"LF-only breaks read from CR LF lines",
         Text(utf8, lines, "\r\n", true),
         Text(utf8, Edited(Numbered(30)), "\r\n", true),
         {"--set", "Option/ReturnModeL=3", "--set", "Option/ReturnModeR=3"}},
        {"first empty", "", Text(utf8, lines, "\n", true), {}},
        {"second empty", Text(utf8, lines, "\n", false), "", {}},
        {"the same", Text(utf8, lines, "\n", true), Text(utf8, lines, "\n", true), {}},
        {"moves off",
         Text(utf8, Numbered(30), "\n", true),
         Text(utf8, Edited(Numbered(30)), "\n", true),
         {"--set", "Option/CheckMove=0"}},
    };
    for (const Case& c : cases)
        expectPatchMakesSecond(c.text1, c.text2, c.options, c.what);
}

TEST_F(PatchCliTest, ContextAndHunks) {
    const Encoding& utf8 = kEncodings[0];
    std::vector<std::string> second = Numbered(20);
    second[4] = "five";
    second[14] = "fifteen";
    const std::string text1 = Text(utf8, Numbered(20), "\n", true);
    const std::string text2 = Text(utf8, second, "\n", true);
    file("a.txt", text1);
    file("b.txt", text2);
    struct Case {
        const char* context;
        std::vector<std::string> headers;
    } cases[] = {
        {nullptr, {"@@ -2,7 +2,7 @@", "@@ -12,7 +12,7 @@"}},
        {"--context=0", {"@@ -5 +5 @@", "@@ -15 +15 @@"}},
        {"--context=5", {"@@ -1,20 +1,20 @@"}}, // the two changes share their context
    };
    for (const Case& c : cases) {
        std::vector<std::string> args{"--report=patch", "a.txt", "b.txt"};
        if (c.context)
            args.insert(args.begin() + 1, c.context);
        VelRun r = vel(args);
        ASSERT_EQ(r.status, 1) << r.err;
        std::vector<std::string> headers;
        std::size_t at = 0;
        while ((at = r.out.find("\n@@ ", at)) != std::string::npos) {
            ++at;
            headers.push_back(r.out.substr(at, r.out.find('\n', at) - at));
        }
        EXPECT_EQ(headers, c.headers) << r.out;
    }
    VelRun bad = vel({"--report=patch", "--context=x", "a.txt", "b.txt"});
    EXPECT_EQ(bad.status, 2);
    EXPECT_TRUE(Contains(bad.err, "--context")) << bad.err;
}

TEST_F(PatchCliTest, OptionsThatPairUnequalLinesAreRefused) {
    file("a.txt", "One\ntwo\n");
    file("b.txt", "one\ntwo\n");
    const char* const keys[] = {"Option/IgnoreLargeLetter=1", "Option/IdentifyTabSpace=1",
                                "Option/IgnoreComment=1",     "Option/AreaStart=2",
                                "Option/AreaEnd=4",           "Option/LineStart1=2",
                                "Option/LineEnd2=1",          "Option/BinMode=1"};
    for (const char* key : keys) {
        VelRun r = vel({"--report=patch", "--set", key, "a.txt", "b.txt"});
        EXPECT_EQ(r.status, 2) << key;
        const std::string name = std::string(key).substr(0, std::string(key).find('='));
        EXPECT_TRUE(Contains(r.err, "--report=patch") && Contains(r.err, name)) << r.err;
        EXPECT_TRUE(r.out.empty()) << key;
    }
    VelRun filtered = vel({"--report=patch", "--filter-part=[oO]", "a.txt", "b.txt"});
    EXPECT_EQ(filtered.status, 2);
    EXPECT_TRUE(Contains(filtered.err, "--report=patch cannot be made under "
                                       "Option/UseLineFilters (line filters)"))
        << filtered.err;
    EXPECT_TRUE(filtered.out.empty());
}

TEST_F(PatchCliTest, FolderTreesEveryLevel) {
    for (const char* d : {"L", "L/sub", "L/sub/deep", "L/gone", "L/same", "R", "R/sub",
                          "R/sub/deep", "R/newdir", "R/newdir/inner", "R/same"})
        folder(d);
    file("L/same/s.txt", "alike\n");
    file("R/same/s.txt", "alike\n");
    file("L/sub/deep/x.txt", "one\ntwo\nthree\n");
    file("R/sub/deep/x.txt", "one\nTWO\nthree\n");
    file("L/sub/crlf.txt", "a\r\nb\r\n");
    file("R/sub/crlf.txt", "a\nb\n"); // equal lines but for their ends
    file("L/gone/o.txt", "old\n");
    file("R/newdir/inner/n.txt", "new\nfile");
    file("L/left.txt", "only left\n");
    file("R/right.txt", "only right\n");
    VelRun r = vel({"--report=patch", "--output=tree.patch", "L", "R"});
    ASSERT_EQ(r.status, 1) << r.err;
    const std::string patch = ReadAll(path("tree.patch"));
    EXPECT_FALSE(Contains(patch, "same/s.txt")) << patch;
    // patch -p1 and git apply, each inside a copy of the first folder.
    for (const char* apply :
         {"patch -p1 --batch < ../../tree.patch", "git apply ../../tree.patch"}) {
        SCOPED_TRACE(apply);
        ASSERT_EQ(shell(std::string("rm -rf t && mkdir t && cp -r L t/L && cd t/L && ") + apply), 0)
            << patch;
        EXPECT_EQ(shell("diff -r t/L R"), 0) << patch;
    }
    // The folder tree's rows give the same patch.
    VelRun tree = vel({"--report=patch", "--recursive", "L", "R"});
    EXPECT_EQ(tree.status, 1) << tree.err;
    EXPECT_EQ(tree.out, patch);
    VelRun same = vel({"--report=patch", "L/same", "R/same"});
    EXPECT_EQ(same.status, 0) << same.err;
    EXPECT_TRUE(same.out.empty());
}
