// Hostile and extreme input on the command line: bytes that must never make differing
// files the same, settings that must not run away, reports that must not damage files
// or mislead, and XML that every parser accepts.

#include "cli/CliSupport.h"
#include "support/TempFiles.h"

#include <gtest/gtest.h>

#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

using namespace vel::test;

namespace {

using namespace std::string_literals;

class BadInputCli : public CliTest {
protected:
    // The bytes of a report (or, with `lines`, of messages) that a terminal would obey:
    // C0 controls other than TAB and the line ends (CR LF, or LF), and DEL.
    static std::string RawControls(const std::string& text, bool lines = false) {
        std::string found;
        for (std::size_t i = 0; i < text.size(); ++i) {
            const unsigned char c = static_cast<unsigned char>(text[i]);
            const bool lineEnd = c == '\r' && i + 1 < text.size() && text[i + 1] == '\n';
            const bool lf = c == '\n' && (lines || (i > 0 && text[i - 1] == '\r'));
            if (((c < 0x20 && c != '\t') || c == 0x7F) && !lineEnd && !lf)
                found += std::to_string(c) + " at " + std::to_string(i) + "; ";
        }
        return found;
    }

    // Runs xmllint on a report; "" when it accepts it, else what it says.
    std::string XmlLint(const std::string& file) {
        const std::string log = path("xmllint.log");
        const std::string command = "xmllint --noout '" + file + "' > '" + log + "' 2>&1";
        const int status = std::system(command.c_str());
        std::string said = ReadAll(log);
        ::unlink(log.c_str());
        return status == 0 ? std::string() : "status " + std::to_string(status) + ": " + said;
    }

    void storeSettings(const std::string& ini) { WriteFile(storeFile(), ini); }
};

TEST_F(BadInputCli, NulByteDoesNotHideTheRestOfItsBlock) {
    std::string a = "x\0\n"s, b;
    for (int i = 1; i <= 5000; ++i) {
        a += "line " + std::to_string(i) + "\n";
        b += (i == 100 ? "LINE " : "line ") + std::to_string(i) + "\n";
    }
    file("a", a);
    file("b", "x\0\n"s + b);
    VelRun r = vel({"--report=text", "--set", "Option/OnlyDiff=1", "a", "b"});
    EXPECT_EQ(r.status, 1) << r.err;
    EXPECT_TRUE(Contains(r.out, "line 100")) << r.out.substr(0, 400);
    EXPECT_TRUE(Contains(r.out, "LINE 100")) << r.out.substr(0, 400);

    // The NUL is compared like any byte, and shown as its picture.
    file("c", "x\0y\n"s);
    file("d", "x\0z\n"s);
    VelRun nul = vel({"--report=text", "c", "d"});
    EXPECT_EQ(nul.status, 1);
    EXPECT_TRUE(Contains(nul.out, "|x\u2400y")) << nul.out;
    EXPECT_EQ(RawControls(nul.out), "");
    EXPECT_EQ(vel({"--report=text", "c", "c"}).status, 0);
}

TEST_F(BadInputCli, SettingsOutsideTheirRangeAreRefused) {
    file("a", "1\n2\n3\n4\n5\n6\n7\n");
    file("b", "1\n2\nx\n4\n5\n6\n7\n");
    const struct {
        std::vector<std::string> options;
        const char* errorHas;
    } cases[] = {
        {{"--set", "Option/AccordingRatio=2147483647"}, "Option/AccordingRatio"},
        {{"--set", "Option/AccordingRatio=-2147483648"}, "from 0 to 100"},
        {{"--set", "Option/AccordingRatio=200000"}, "from 0 to 100"},
        {{"--set", "Option/TabCount=2147483647"}, "Option/TabCount takes an integer from 1 to 8"},
        {{"--set", "Option/FileSaveChars=2147483647"}, "from 8 to 2048"},
        {{"--set", "Option/DirSaveChars=2147483647"}, "from 16 to 2048"},
        {{"--set", "Option/AnalyzeType=99"}, "Option/AnalyzeType takes an integer from 0 to 4"},
        {{"--set", "Option/BinMode=-5"}, "Option/BinMode takes an integer from 0 to 1"},
        {{"--set", "Option/ReadModeL=99"}, "Option/ReadModeL takes an integer from 0 to 15"},
        {{"--set", "Option/LineStart1=5", "--set", "Option/LineEnd1=3"}, "Option/LineStart1 (5)"},
        {{"--codepage="}, "--codepage needs utf-8 or 932"},
    };
    for (auto& c : cases) {
        std::vector<std::string> args = {"--report=text"};
        args.insert(args.end(), c.options.begin(), c.options.end());
        args.insert(args.end(), {"a", "b"});
        VelRun r = vel(args);
        EXPECT_EQ(r.status, 2) << c.options[0] << " " << c.options.back();
        EXPECT_TRUE(Contains(r.err, c.errorHas)) << r.err;
        EXPECT_TRUE(r.out.empty());
    }

    // Stored values outside their ranges are clamped at load: the run stays small.
    storeSettings("[Option]\nAccordingRatio=2147483647\nTabCount=2147483647\n"
                  "FileSaveChars=2147483647\nAnalyzeType=99\nReadModeL=-99\n");
    VelRun clamped = vel({"--report=text", "a", "b"});
    EXPECT_EQ(clamped.status, 1) << clamped.err;
    ASSERT_FALSE(Lines(clamped.out).empty());
    // FileSaveChars clamped to 2048: number, mark, bar and text on each side.
    EXPECT_EQ(Lines(clamped.out)[1].size(), 2u * (5 + 2 + 1 + 2048) + 2);
}

TEST_F(BadInputCli, OutputNeverOverwritesAnInput) {
    file("a", "left\n");
    file("b", "right\n");
    ASSERT_EQ(::symlink("a", path("link").c_str()), 0);
    for (const char* output : {"--output=a", "--output=b", "--output=link", "--output=./b"}) {
        VelRun r = vel({"--report=text", output, "a", "b"});
        EXPECT_EQ(r.status, 2) << output;
        EXPECT_TRUE(Contains(r.err, "names one of the inputs")) << r.err;
    }
    EXPECT_EQ(ReadAll(path("a")), "left\n");
    EXPECT_EQ(ReadAll(path("b")), "right\n");
}

TEST_F(BadInputCli, ReplacedReportKeepsItsMode) {
    file("a", "left\n");
    file("b", "right\n");
    file("report", "old\n");
    ASSERT_EQ(::chmod(path("report").c_str(), 0604), 0);
    VelRun r = vel({"--report=text", "--output=report", "a", "b"});
    EXPECT_EQ(r.status, 1) << r.err;
    struct stat st;
    ASSERT_EQ(::stat(path("report").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0604u);
    EXPECT_TRUE(Contains(ReadAll(path("report")), "left"));
}

TEST_F(BadInputCli, ReportInsideAComparedFolderIsRefusedLikeAnInput) {
    folder("x");
    folder("x/deep");
    folder("y");
    folder("elsewhere");
    WriteFile(path("x/notes.txt"), "kept\n");
    WriteFile(path("y/notes.txt"), "kept\n");
    ASSERT_EQ(::symlink(path("x/deep").c_str(), path("into-x").c_str()), 0);
    ASSERT_EQ(::symlink(path("y/notes.txt").c_str(), path("elsewhere/link").c_str()), 0);
    const struct {
        const char* output;
        bool refused;
    } cases[] = {
        {"x/notes.txt", true},    // an entry of the comparison
        {"x/report", true},       // a new entry of it
        {"x/deep/new/r", true},   // below a folder that does not exist yet
        {"into-x/r", true},       // through a link to a folder inside
        {"elsewhere/link", true}, // a link at the file that leads inside
        {"x/../elsewhere/r", false}, {"report", false},
    };
    for (const auto& c : cases) {
        VelRun r = vel({"--report=text", std::string("--output=") + c.output, "x", "y"});
        EXPECT_EQ(r.status, c.refused ? 2 : 1) << c.output << ": " << r.err; // x holds deep/
        EXPECT_EQ(Contains(r.err, "inside a compared folder"), c.refused) << c.output << r.err;
    }
    EXPECT_EQ(ReadAll(path("x/notes.txt")), "kept\n");
    EXPECT_EQ(ReadAll(path("y/notes.txt")), "kept\n");
}

TEST_F(BadInputCli, ReadOnlyFileOfAnotherUserIsNotReplaced) {
    if (::geteuid() != 0)
        GTEST_SKIP() << "needs root to run vel as another user (uid 65534)";
    // A folder anyone may write, holding root's read-only file: the rename would be
    // allowed, the shell's redirection is not, and neither is the report.
    ASSERT_EQ(::chmod(dir_.c_str(), 0755), 0);
    ASSERT_EQ(::chmod(config_.c_str(), 0755), 0);
    folder("drop");
    ASSERT_EQ(::chmod(path("drop").c_str(), 0777), 0);
    file("a", "left\n");
    file("b", "right\n");
    file("drop/theirs", "keep\n");
    ASSERT_EQ(::chmod(path("drop/theirs").c_str(), 0644), 0);
    runAs(65534);
    VelRun r = vel({"--report=text", "--output=drop/theirs", "a", "b"});
    EXPECT_EQ(r.status, 2) << r.err;
    EXPECT_TRUE(Contains(r.err, "Fail to Save File!")) << r.err;
    EXPECT_TRUE(Contains(r.err, "Permission denied")) << r.err;
    EXPECT_EQ(ReadAll(path("drop/theirs")), "keep\n");
    // A new file in that folder is fine.
    VelRun fresh = vel({"--report=text", "--output=drop/mine", "a", "b"});
    EXPECT_EQ(fresh.status, 1) << fresh.err;
}

const std::string kControlName = "e\x1b]0;title\x07\nsplit";
std::string VisibleName() {
    return "e\u241b]0;title\u2407\u240asplit";
}

TEST_F(BadInputCli, ControlsReachNoTerminalRaw) {
    const std::string name = kControlName;
    file(name, "x\x1b[2J\x7f\r\n");
    file("plain", "x\n");
    folder("x");
    folder("y");
    WriteFile(path("x/" + name), "1\n");
    VelRun files = vel({"--report=text", "--set", "Option/ReturnModeL=3", name, "plain"});
    EXPECT_EQ(files.status, 1) << files.err;
    EXPECT_EQ(RawControls(files.out), "") << files.out;
    EXPECT_TRUE(Contains(files.out, "x\u241b[2J\u2421\u240d")) << files.out;
    VelRun folders = vel({"--report=text", "x", "y"});
    EXPECT_EQ(folders.status, 1) << folders.err;
    EXPECT_EQ(RawControls(folders.out), "") << folders.out;
    EXPECT_TRUE(Contains(folders.out, VisibleName())) << folders.out;
    // Under CP932, which has no pictures, the caret forms.
    VelRun sjis = vel({"--report=text", "--codepage=932", "x", "y"});
    EXPECT_EQ(RawControls(sjis.out), "") << sjis.out;
    EXPECT_TRUE(Contains(sjis.out, "e^[]0;title^G^Jsplit")) << sjis.out;

    // Messages on stderr too.
    VelRun missing = vel({"--report=text", "plain", "gone" + name});
    EXPECT_EQ(missing.status, 2);
    EXPECT_EQ(RawControls(missing.err, true), "");
    EXPECT_TRUE(Contains(missing.err, "gone" + VisibleName() + ": No such file or directory"))
        << missing.err;
}

TEST_F(BadInputCli, BinaryPairTooLargeForMemoryIsRefused) {
    // Sparse files: their size is known without writing them.
    for (const char* name : {"big1", "big2"}) {
        file(name, "");
        ASSERT_EQ(::truncate(path(name).c_str(), 48ll << 20), 0);
    }
    file("small1", "abcdefgh");
    file("small2", "abcdefgX");
    limitData(1ull << 30);
    VelRun big = vel({"--report=text", "--set", "Option/BinMode=1", "big1", "big2"});
    EXPECT_EQ(big.status, 2);
    EXPECT_TRUE(Contains(big.err, "not enough memory")) << big.err;
    EXPECT_FALSE(Contains(big.err, "File Read Error!")) << big.err;
    EXPECT_TRUE(big.out.empty());
    VelRun small = vel({"--report=text", "--set", "Option/BinMode=1", "small1", "small2"});
    EXPECT_EQ(small.status, 1) << small.err;
}

TEST_F(BadInputCli, MessagesSayWhatAndWhy) {
    file("a", "a\n");
    folder("d");
    VelRun gone = vel({"--report=text", "a", "gone"});
    EXPECT_EQ(gone.status, 2);
    EXPECT_TRUE(Contains(gone.err, "Failed to open document.")) << gone.err;
    EXPECT_TRUE(Contains(gone.err, path("gone") + ": No such file or directory")) << gone.err;
    VelRun mixed = vel({"--report=text", "a", "d"});
    EXPECT_EQ(mixed.status, 2);
    EXPECT_TRUE(Contains(mixed.err, path("a") + " is a file, " + path("d") + " a folder"))
        << mixed.err;
    VelRun empty = vel({"--report=text", "a", ""});
    EXPECT_EQ(empty.status, 2);
    EXPECT_TRUE(Contains(empty.err, "path 2 is empty")) << empty.err;
    VelRun unwritable = vel({"--report=text", "--output=no/such/r", "a", "a"});
    EXPECT_EQ(unwritable.status, 2);
    EXPECT_TRUE(Contains(unwritable.err, "no/such/r: its folder no/such")) << unwritable.err;
    EXPECT_TRUE(Contains(unwritable.err, ": No such file or directory")) << unwritable.err;
}

// Texts that XML or the declared encoding cannot carry as they are.
const std::string kHostileLines = "nul \0 and controls \x01\x1b\x7f end\n"s
                                  "markup <a> & ]]> 'q' \"d\"\n"
                                  "bad utf-8 \xff\xc3 and cut \xe3\x81\n"
                                  "cr inside \r kept in LF mode\n";

TEST_F(BadInputCli, XmlOfEveryHostileFixtureIsWellFormed) {
    // Text files read as the internal code page, UTF-16 with characters that CP932 does
    // not hold and with U+FFFE / U+FFFF, CP932 with its extensions, binary data.
    file("hostile", kHostileLines);
    file("plain", "markup\n");
    file("utf16", "\xff\xfe"s + "a\0\xfe\xff\xff\xff\x3d\xd8\x00\xde\x5c\xd5\n\0"s);
    file("cp932", "\x87\x40\x81\x60\xfa\x40\x93\xfa\xa0\xfd\n"s);
    folder("x");
    folder("y");
    for (const std::string name :
         {"nl\nname", "esc\x1b[1m", "amp & <lt>", "bad \xff", "\xe2\x91\xa0"})
        WriteFile(path("x/" + name), "1\n");
    WriteFile(path("y/bad \xff"), "2\n");
    const std::vector<std::vector<std::string>> runs = {
        {"--set", "Option/ReturnModeL=3", "hostile", "plain"},
        {"--set", "Option/ReadModeL=3", "utf16", "plain"},
        {"--set", "Option/ReadModeL=0", "cp932", "plain"},
        {"--set", "Option/ReadModeL=5", "cp932", "utf16"},
        {"--set", "Option/BinMode=1", "hostile", "plain"},
        {"x", "y"},
    };
    for (const char* codepage : {"--codepage=utf-8", "--codepage=932"}) {
        for (const auto& run : runs) {
            std::vector<std::string> args = {"--report=xml", codepage, "--output=r.xml"};
            args.insert(args.end(), run.begin(), run.end());
            VelRun r = vel(args);
            const std::string what = std::string(codepage) + " " + run[run.size() - 2];
            ASSERT_EQ(r.status, 1) << what << ": " << r.err;
            EXPECT_EQ(XmlLint(path("r.xml")), "") << what << "\n" << ReadAll(path("r.xml"));
        }
    }
}

TEST_F(BadInputCli, FileNamesUnderCp932OnAUtf8FileSystem) {
    setEnv("LC_ALL", "C.UTF-8");
    // あ ends in a byte that is a CP932 lead byte; 한 has no CP932 form at all.
    const std::string a = "\xE3\x81\x82", han = "\xED\x95\x9C";
    file(a, "one\n");
    file(han, "two\n");
    folder("x");
    folder("y");
    for (const char* side : {"x/", "y/"}) {
        WriteFile(path(side + a + ".txt"), "same\n");
        WriteFile(path(std::string(side) + han), "same\n");
    }
    VelRun files = vel({"--report=text", "--codepage=932", a, han});
    EXPECT_EQ(files.status, 1) << files.err;
    EXPECT_TRUE(Contains(files.out, "/\x82\xA0")) << files.out; // あ in CP932
    EXPECT_TRUE(Contains(files.out, "two")) << files.out;
    VelRun folders = vel({"--report=text", "--codepage=932", "x", "y"});
    EXPECT_EQ(folders.status, 0) << folders.err << folders.out;
    EXPECT_TRUE(Contains(folders.out, "\x82\xA0.txt")) << folders.out;
    VelRun xml = vel({"--report=xml", "--codepage=932", "--output=r.xml", "x", "y"});
    EXPECT_EQ(xml.status, 0) << xml.err;
    EXPECT_EQ(XmlLint(path("r.xml")), "") << ReadAll(path("r.xml"));
    // A message names the file as the terminal shows it: in the locale's UTF-8.
    VelRun gone = vel({"--report=text", "--codepage=932", a, a + "gone"});
    EXPECT_EQ(gone.status, 2);
    EXPECT_TRUE(Contains(gone.err, path(a + "gone") + ": No such file or directory")) << gone.err;
}

} // namespace
