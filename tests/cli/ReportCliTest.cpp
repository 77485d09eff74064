// The headless command line of vel, run as a program: exit codes, settings from the
// store and --set, paths that do not make a comparison, and the report output.

#include "cli/CliSupport.h"
#include "core/Version.h"
#include "support/TempFiles.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <dirent.h>
#include <fcntl.h>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

using namespace vel::test;

TEST_F(CliTest, VersionAndHelp) {
    VelRun v = vel({"--version"});
    EXPECT_EQ(v.status, 0);
    EXPECT_EQ(v.out, std::string("Vel Version ") + vel::kVersionNumber + "\n");
    VelRun h = vel({"--help"});
    EXPECT_EQ(h.status, 0);
    EXPECT_TRUE(Contains(h.out, "--report=text|xml")) << h.out;
}

// Without a display and without --report, a clear message and status 2 in place of
// Qt's abort; an option of a report given to the windows is refused as well.
TEST_F(CliTest, TheWindowsWithoutADisplayOrWithReportOptions) {
    file("a.txt", "one\n");
    file("b.txt", "two\n");
    setEnv("QT_QPA_PLATFORM", "");
    struct Case {
        std::vector<std::string> args;
        const char* said;
    } cases[] = {
        {{"a.txt", "b.txt"}, "no display to open the window on"},
        {{}, "no display to open the window on"},
        {{"--output=o.txt", "a.txt", "b.txt"}, "--output is for a report and needs --report"},
        {{"--recursive", "a.txt", "b.txt"}, "--recursive is for a report"},
    };
    for (const Case& c : cases) {
        VelRun r = vel(c.args);
        EXPECT_EQ(r.status, 2) << r.err;
        EXPECT_TRUE(Contains(r.err, c.said)) << r.err;
    }
    EXPECT_NE(::access(path("o.txt").c_str(), F_OK), 0);
}

TEST_F(CliTest, ExitCodesOfFilesAndFolders) {
    file("a.txt", "one\ntwo\nthree\n");
    file("b.txt", "one\ntwo\nthree\n");
    file("c.txt", "one\n2\nthree\n");
    folder("x");
    folder("y");
    WriteFile(path("x/same.txt"), "same\n");
    WriteFile(path("y/same.txt"), "same\n");
    folder("z");
    WriteFile(path("z/same.txt"), "same\n");
    WriteFile(path("z/extra.txt"), "extra\n");
    struct Case {
        std::vector<std::string> args;
        int status;
    } cases[] = {
        {{"--report=text", "a.txt", "b.txt"}, 0},
        {{"--report=xml", "a.txt", "c.txt"}, 1},
        {{"--report=text", "x", "y"}, 0},
        {{"--report=xml", "x", "z"}, 1},
        {{"--report=text", "--", "a.txt", "c.txt"}, 1},
    };
    for (const Case& c : cases) {
        VelRun r = vel(c.args);
        EXPECT_EQ(r.status, c.status) << c.args[1] << " " << c.args.back() << "\n" << r.err;
        EXPECT_FALSE(r.out.empty());
    }
}

TEST_F(CliTest, TextReportOfTwoFiles) {
    file("a.txt", "one\ntwo\nthree\n");
    file("b.txt", "one\n2\nthree\n");
    WriteFile(storeFile(), "[Option]\nLineNumWidth=2\nFileSaveChars=8\n");
    VelRun r = vel({"--report=text", "a.txt", "b.txt"});
    ASSERT_EQ(r.status, 1) << r.err;
    std::vector<std::string> lines = Lines(r.out);
    ASSERT_GE(lines.size(), 4u) << r.out;
    EXPECT_EQ(lines[0], "[1] : a.txt  | [2] : b.txt  ");
    EXPECT_EQ(lines[1], "01  |one     ||01  |one     ");
    EXPECT_TRUE(Contains(r.out, "02 L|two     ||")) << r.out;
    EXPECT_TRUE(Contains(r.out, "02 R|2       \r\n")) << r.out;
}

TEST_F(CliTest, SetOverridesTheStoreAndNeverWritesIt) {
    file("a.txt", "same\nleft\n");
    file("b.txt", "same\nright\n");
    const std::string store = "[Option]\nLineNumWidth=0\nFileSaveChars=30\nOnlyDiff=0\n";
    WriteFile(storeFile(), store);
    VelRun fromStore = vel({"--report=text", "a.txt", "b.txt"});
    ASSERT_EQ(fromStore.status, 1) << fromStore.err;
    ASSERT_GE(Lines(fromStore.out).size(), 2u);
    EXPECT_EQ(Lines(fromStore.out)[1],
              "  |same                          ||  |same                          ");

    VelRun overridden = vel({"--report=text", "--set", "Option/FileSaveChars=8", "--set",
                             "Option/OnlyDiff=1", "a.txt", "b.txt"});
    ASSERT_EQ(overridden.status, 1) << overridden.err;
    for (const std::string& line : Lines(overridden.out))
        EXPECT_FALSE(Contains(line, "same")) << line; // only the differences are written
    EXPECT_TRUE(Contains(overridden.out, " L|left    ||")) << overridden.out;
    EXPECT_EQ(ReadAll(storeFile()), store);
    EXPECT_EQ(EntryNames(config_ + "/Teralune Lab").size(), 1u);

    VelRun bad = vel({"--report=text", "--set", "Option/NoSuchKey=1", "a.txt", "b.txt"});
    EXPECT_EQ(bad.status, 2);
    EXPECT_TRUE(Contains(bad.err, "NoSuchKey")) << bad.err;
    EXPECT_TRUE(bad.out.empty());
}

TEST_F(CliTest, PathsThatMakeNoComparison) {
    file("a.txt", "a\n");
    folder("f");
    VelRun missing = vel({"--report=text", "a.txt", "missing.txt"});
    EXPECT_EQ(missing.status, 2);
    EXPECT_TRUE(Contains(missing.err, "Invalidate Path! : " + path("missing.txt"))) << missing.err;
    EXPECT_FALSE(Contains(missing.err, "Invalidate Path! : " + path("a.txt")));

    VelRun mixed = vel({"--report=xml", "a.txt", "f"});
    EXPECT_EQ(mixed.status, 2);
    EXPECT_TRUE(Contains(mixed.err, path("a.txt") + " *** " + path("f"))) << mixed.err;
    EXPECT_FALSE(Contains(mixed.err, "Invalidate Path!"));
    EXPECT_TRUE(mixed.out.empty());

    for (auto args : {std::vector<std::string>{"--report=text", "a.txt"},
                      std::vector<std::string>{"--report=pdf", "a.txt", "a.txt"},
                      std::vector<std::string>{"--report=text", "--bogus", "a.txt", "a.txt"}}) {
        VelRun r = vel(args);
        EXPECT_EQ(r.status, 2) << args[1];
        EXPECT_FALSE(r.err.empty());
    }
}

TEST_F(CliTest, OutputFile) {
    file("a.txt", "a\n");
    file("b.txt", "b\n");
    file("report.txt", "an old report\n");
    VelRun ok = vel({"--report=text", "--output=report.txt", "a.txt", "b.txt"});
    EXPECT_EQ(ok.status, 1) << ok.err;
    EXPECT_TRUE(ok.out.empty());
    EXPECT_TRUE(Contains(ReadAll(path("report.txt")), "[1] : " + path("a.txt")))
        << ReadAll(path("report.txt"));

    VelRun unwritable = vel({"--report=text", "--output=no/such/folder/r.txt", "a.txt", "b.txt"});
    EXPECT_EQ(unwritable.status, 2);
    EXPECT_TRUE(Contains(unwritable.err, "Fail to Save File!")) << unwritable.err;

    // A folder report narrower than 16 is refused and leaves no file.
    folder("x");
    folder("y");
    VelRun narrow =
        vel({"--report=xml", "--set", "Option/DirSaveChars=15", "--output=dir.xml", "x", "y"});
    EXPECT_EQ(narrow.status, 2);
    EXPECT_TRUE(Contains(narrow.err, "Option/DirSaveChars takes an integer from 16 to 2048"))
        << narrow.err;
    struct stat st;
    EXPECT_NE(::stat(path("dir.xml").c_str(), &st), 0);
}

TEST_F(CliTest, FolderReportIsWellFormedXml) {
    folder("x");
    folder("y");
    WriteFile(path("x/only & left.txt"), "left\n");
    WriteFile(path("x/same.txt"), "same\n");
    WriteFile(path("y/same.txt"), "same\n");
    VelRun r = vel({"--report=xml", "--output=r.xml", "x", "y"});
    ASSERT_EQ(r.status, 1) << r.err;
    std::string lint = "xmllint --noout '" + path("r.xml") + "' 2>'" + path("lint") + "'";
    EXPECT_EQ(std::system(lint.c_str()), 0) << ReadAll(path("lint"));
    std::string xml = ReadAll(path("r.xml"));
    EXPECT_TRUE(Contains(xml, "only &amp; left.txt")) << xml;
    // A new window's order: by name on the first side.
    EXPECT_LT(xml.find("only &amp; left.txt"), xml.find("same.txt"));
}

TEST_F(CliTest, InterruptLeavesNoReport) {
    file("a.txt", "a\n");
    file("b.txt", "b\n");
    folder("x");
    folder("y");
    WriteFile(path("x/only.txt"), "x\n");
    file("old.txt", "an old report\n");
    for (const char* kind : {"--report=text", "--report=xml"}) {
        for (auto pair : {std::make_pair("a.txt", "b.txt"), std::make_pair("x", "y")}) {
            VelRun r = vel({kind, "--output=new.txt", pair.first, pair.second}, true);
            EXPECT_EQ(r.status, 2) << pair.first << "\n" << r.err;
            VelRun old = vel({kind, "--output=old.txt", pair.first, pair.second}, true);
            EXPECT_EQ(old.status, 2) << pair.first << "\n" << old.err;
        }
    }
    // Neither a new report nor a temporary file is left, and the old one is intact.
    std::vector<std::string> names = EntryNames(dir_);
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"a.txt", "b.txt", "config", "old.txt", "x", "y"}));
    EXPECT_EQ(ReadAll(path("old.txt")), "an old report\n");
}

TEST_F(CliTest, CodePageChoosesTheReportEncoding) {
    // The same two lines, once in Shift-JIS and once in UTF-8 ("日本" against "本日").
    file("sjis1.txt", "a\n\x93\xFA\x96\x7B\n");
    file("sjis2.txt", "a\n\x96\x7B\x93\xFA\n");
    file("utf1.txt", "a\n\xE6\x97\xA5\xE6\x9C\xAC\n");
    file("utf2.txt", "a\n\xE6\x9C\xAC\xE6\x97\xA5\n");
    const struct {
        const char* option;
        const char *first, *second;
        const char* declaration;
        const char* text; // the first file's second line, as the report holds it
    } cases[] = {
        {"--codepage=932", "sjis1.txt", "sjis2.txt", "encoding=\"shift_jis\"", "\x93\xFA\x96\x7B"},
        {"--codepage=utf-8", "utf1.txt", "utf2.txt", "encoding=\"UTF-8\"",
         "\xE6\x97\xA5\xE6\x9C\xAC"},
    };
    for (const auto& c : cases) {
        VelRun r = vel({"--report=xml", c.option, c.first, c.second});
        EXPECT_EQ(r.status, 1) << c.option << "\n" << r.err;
        const std::string declaration = std::string("<?xml version=\"1.0\" ") + c.declaration;
        EXPECT_EQ(r.out.compare(0, declaration.size(), declaration), 0) << r.out.substr(0, 60);
        EXPECT_TRUE(Contains(r.out, std::string("<diff:text>\r\n") + c.text + "</diff:text>"))
            << c.option << "\n"
            << r.out;
    }
    VelRun bad = vel({"--report=text", "--codepage=koi8", "utf1.txt", "utf2.txt"});
    EXPECT_EQ(bad.status, 2);
    EXPECT_TRUE(Contains(bad.err, "koi8")) << bad.err;
    EXPECT_TRUE(bad.out.empty());
}

TEST_F(CliTest, UnreadableFolderEntriesEndInTroubleAfterTheReport) {
    folder("a");
    folder("b");
    file("a/same.txt", "1\n");
    file("b/same.txt", "1\n");
    ASSERT_EQ(::mkfifo(path("a/pipe").c_str(), 0644), 0);
    ASSERT_EQ(::mkfifo(path("b/pipe").c_str(), 0644), 0);
    ASSERT_EQ(::symlink("nowhere", path("b/gone").c_str()), 0);
    file("a/gone", "1234567");
    VelRun r = vel({"--report=text", "a", "b"});
    EXPECT_EQ(r.status, 2) << r.err;
    // The report is complete, with both rows marked different.
    std::vector<std::string> lines = Lines(r.out);
    ASSERT_EQ(lines.size(), 5u) << r.out;
    EXPECT_EQ(lines[2].substr(0, 6), "L|gone");
    EXPECT_EQ(lines[3].substr(0, 6), "L|pipe");
    EXPECT_EQ(lines[4].substr(0, 10), " |same.txt");
    // After the report, in the order the rows were judged (the folder's own order).
    EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 3) << r.err;
    for (const std::string& line :
         {"vel: cannot read [2] " + path("b/gone") + ": No such file or directory\n",
          "vel: cannot read [1] " + path("a/pipe") + ": is a FIFO\n",
          "vel: cannot read [2] " + path("b/pipe") + ": is a FIFO\n"})
        EXPECT_TRUE(Contains(r.err, line)) << r.err;
}

namespace vel {
namespace {

// What each side was read as goes to stderr in one line; a Shift-JIS file read as UTF-8
// is told so, with <Auto> as the remedy. A side with a NUL byte would not decode under
// <Auto> either: it is named as looking binary, with the command line's setting for
// Binary Analysis as the remedy (not the window's options).
TEST_F(CliTest, TheReadOfEachSideIsNamedOnStderr) {
    file("sjis.txt", "abc\r\n\x82\xa0\x82\xa2\r\n"); // "あい" in Shift-JIS
    file("bom.txt", "\xEF\xBB\xBF"
                    "abc\n");
    file("elf.bin", std::string("\x7F"
                                "ELF\x02\x01\x01\0\0\0\xE9\xFE\n",
                                14));
    const std::string binaryHint =
        " looks binary (NUL bytes): compare it as binary with --set Option/BinMode=1\n";
    struct Case {
        const char* readMode;
        const char* first;
        std::string lines;
    } const cases[] = {
        {"Option/ReadModeL=4", "sjis.txt",
         "vel: [1] UTF-8, CR LF, undecodable bytes: read with <Auto>  [2] UTF-8, LF, BOM\n"},
        {"Option/ReadModeL=5", "sjis.txt", "vel: [1] Shift-JIS, CR LF  [2] UTF-8, LF, BOM\n"},
        {"Option/ReadModeL=4", "elf.bin",
         "vel: [1] UTF-8, LF, undecodable bytes  [2] UTF-8, LF, BOM\nvel: [1]" + binaryHint},
    };
    for (const Case& c : cases) {
        VelRun r = vel({"--report=text", "--output=/dev/null", "--set", c.readMode, "--set",
                        "Option/ReadModeR=5", c.first, "bom.txt"});
        EXPECT_EQ(r.status, 1) << r.err;
        EXPECT_EQ(r.err, c.lines) << c.readMode << " " << c.first;
    }
    // Both sides binary, and under Binary Analysis nothing is said of what was read.
    VelRun text = vel({"--report=text", "--output=/dev/null", "--set", "Option/ReadModeL=4",
                       "--set", "Option/ReadModeR=4", "elf.bin", "elf.bin"});
    EXPECT_EQ(text.err, "vel: [1] UTF-8, LF, undecodable bytes  [2] UTF-8, LF, undecodable "
                        "bytes\nvel: [1] [2]" +
                            binaryHint);
    VelRun bytes = vel({"--report=text", "--output=/dev/null", "--set", "Option/BinMode=1",
                        "elf.bin", "sjis.txt"});
    EXPECT_EQ(bytes.err, "");
}

} // namespace
} // namespace vel
