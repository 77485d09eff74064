// Inputs that once made a wrong "same", a crash or a misleading text: names holding the
// key's separator, ".." after a link, controls that a terminal or a viewer would obey,
// names that do not decode, special files, widths of invisible characters, an inverted
// column range, and a folder comparison short of memory.

#include "cli/CliSupport.h"
#include "support/TempFiles.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cwchar>
#include <string>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>
#include <vector>

using namespace vel::test;

namespace {

using namespace std::string_literals;

class HostileInputCli : public CliTest {
protected:
    // The display columns of a UTF-8 text as the C library's own tables count them.
    static int Columns(const std::string& text) {
        std::mbstate_t state{};
        int columns = 0;
        for (const char* p = text.data(); p < text.data() + text.size();) {
            wchar_t wc = 0;
            const std::size_t n = std::mbrtowc(&wc, p, text.data() + text.size() - p, &state);
            if (n == 0 || n > 4)
                return -1;
            columns += std::max(0, ::wcwidth(wc));
            p += n;
        }
        return columns;
    }
    static std::vector<std::string> Lines(const std::string& text) {
        std::vector<std::string> lines;
        for (std::size_t b = 0, e; b < text.size(); b = e + 2) {
            e = text.find("\r\n", b);
            if (e == std::string::npos)
                e = text.size();
            lines.push_back(text.substr(b, e - b));
        }
        return lines;
    }
};

TEST_F(HostileInputCli, NamesHoldingTheSeparatorAreComparedAsNamed) {
    // Decoys: "x" and "y *** z" are the same, the two files named differ.
    file("x", "same\n");
    file("y *** z", "same\n");
    file("x *** y", "one\n");
    file("z", "two\n");
    const struct {
        std::vector<std::string> paths;
        int status;
    } cases[] = {
        {{"x *** y", "z"}, 1},
        {{"x", "y *** z"}, 0},
        {{path("x *** y"), path("x *** y")}, 0},
    };
    for (const auto& c : cases) {
        VelRun r = vel({"--report=text", c.paths[0], c.paths[1]});
        EXPECT_EQ(r.status, c.status) << c.paths[0] << " | " << c.paths[1] << ": " << r.err;
        EXPECT_TRUE(Contains(r.out, path(c.paths[0].substr(c.paths[0].rfind('/') + 1)))) << r.out;
    }
}

TEST_F(HostileInputCli, DotDotAfterALinkIsTheKernelsParent) {
    // link/../x is real/x for the kernel, and ./x only for a lexical reading.
    folder("real");
    folder("real/sub");
    file("real/x", "kernel\n");
    file("x", "lexical\n");
    file("y", "lexical\n");
    ASSERT_EQ(::symlink("real/sub", path("link").c_str()), 0);
    ASSERT_EQ(ReadAll(path("link/../x")), "kernel\n") << "the fixture reads as the kernel does";
    const struct {
        std::vector<std::string> paths;
        int status;
        std::string shown; // the first path as the report names it
    } cases[] = {
        {{"link/../x", "y"}, 1, path("real/x")}, {{"link/../x", "real/x"}, 0, path("real/x")},
        {{"link/./../../x", "x"}, 0, path("x")}, {{"real/sub/../x", "real/x"}, 0, path("real/x")},
        {{"link", "real/sub"}, 0, path("link")}, // no "..": the name stays as typed
    };
    for (const auto& c : cases) {
        VelRun r = vel({"--report=text", c.paths[0], c.paths[1]});
        EXPECT_EQ(r.status, c.status) << c.paths[0] << ": " << r.err << r.out;
        EXPECT_TRUE(Contains(r.out, "[1] : " + c.shown + " ")) << c.paths[0] << r.out;
    }
}

TEST_F(HostileInputCli, ControlsAreShownNeverObeyed) {
    // A line that bidi controls would draw as `access = "user"; // adm...`, and the C1
    // controls NEL and CSI.
    const std::string bidi = "access = \"user\u202E \u2066// admin\u2069 \u2066\";\n";
    file("a", bidi + "nel\u0085csi\u009B2J\n");
    file("b", "access = \"user\";\nnel csi\n");
    const struct {
        std::vector<std::string> options;
        std::vector<std::string> shown, absent;
    } cases[] = {
        {{"--report=text"},
         {"user<U+202E> <U+2066>// admin<U+2069>", "nel<85>csi<9B>2J"},
         {"\u202E", "\u2066", "\u2069", "\u0085", "\u009B"}},
        {{"--report=xml"},
         {"user&#x202E; &#x2066;// admin&#x2069; &#x2066;", "nel&#x85;csi&#x9B;2J"},
         {"\u202E", "\u2066", "\u0085", "\u009B"}},
    };
    for (const auto& c : cases) {
        std::vector<std::string> args = c.options;
        args.insert(args.end(), {"a", "b"});
        VelRun r = vel(args);
        EXPECT_EQ(r.status, 1) << "the rows stay different: " << r.err;
        for (const std::string& s : c.shown)
            EXPECT_TRUE(Contains(r.out, s)) << c.options[0] << ": " << s << "\n" << r.out;
        for (const std::string& s : c.absent)
            EXPECT_FALSE(Contains(r.out, s)) << c.options[0] << ": raw " << r.out;
    }
    // Messages too: a missing path holding controls.
    VelRun missing = vel({"--report=text", "a", "gone\u0085\u202E\x1B"});
    EXPECT_EQ(missing.status, 2);
    EXPECT_TRUE(Contains(missing.err, "gone<85><U+202E>\u241B")) << missing.err;
    VelRun sjis = vel({"--report=text", "--codepage=932", "a", "gone\x1B\x7F"});
    EXPECT_TRUE(Contains(sjis.err, "gone^[^?")) << sjis.err;
}

TEST_F(HostileInputCli, UndecodableNamesStayApartInTheXml) {
    folder("l");
    folder("r");
    file("l/k\xff", "1\n");
    file("r/k\xfe", "1\n");
    file("l/real\uFFFD", "1\n"); // a name that holds U+FFFD itself
    VelRun r = vel({"--report=xml", "l", "r"});
    EXPECT_EQ(r.status, 1) << r.err;
    for (const char* name : {"k\uFFFDFF", "k\uFFFDFE", "real\uFFFDEF\uFFFDBF\uFFFDBD"})
        EXPECT_TRUE(Contains(r.out, "<diff:fname>\r\n"s + name + "</diff:fname>")) << name << r.out;
}

TEST_F(HostileInputCli, SpecialFilesAreNamedWithTheirSideAndKind) {
    ASSERT_EQ(::mkfifo(path("fifo").c_str(), 0600), 0);
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    ASSERT_GE(fd, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const std::string socketPath = path("sock");
    ASSERT_LT(socketPath.size(), sizeof address.sun_path);
    socketPath.copy(address.sun_path, socketPath.size());
    ASSERT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    file("plain", "x\n");
    const struct {
        std::string first, second, says;
    } cases[] = {
        {"plain", "fifo", "[2] " + path("fifo") + ": is a FIFO"},
        {"/dev/zero", "plain", "[1] /dev/zero: is a device"},
        {"sock", "plain", "[1] " + path("sock") + ": is a socket"},
    };
    for (const auto& c : cases) {
        VelRun r = vel({"--report=text", c.first, c.second});
        EXPECT_EQ(r.status, 2) << c.says;
        EXPECT_TRUE(Contains(r.err, c.says)) << r.err;
    }
    ::close(fd);
}

TEST_F(HostileInputCli, AWriteTheFolderRefusesNamesTheFolder) {
    if (::geteuid() != 0)
        GTEST_SKIP() << "needs root to run vel as another user (uid 65534)";
    ASSERT_EQ(::chmod(dir_.c_str(), 0755), 0);
    ASSERT_EQ(::chmod(config_.c_str(), 0755), 0);
    folder("locked");
    file("locked/report", "old\n");
    ASSERT_EQ(::chmod(path("locked/report").c_str(), 0666), 0);
    ASSERT_EQ(::chmod(path("locked").c_str(), 0555), 0);
    file("a", "left\n");
    file("b", "right\n");
    runAs(65534);
    VelRun r = vel({"--report=text", "--output=locked/report", "a", "b"});
    EXPECT_EQ(r.status, 2) << r.err;
    EXPECT_TRUE(Contains(r.err, "locked/report: its folder locked does not take a new file"))
        << r.err;
    EXPECT_EQ(ReadAll(path("locked/report")), "old\n");
}

TEST_F(HostileInputCli, InvisibleCharactersTakeNoColumn) {
    ASSERT_NE(std::setlocale(LC_CTYPE, "C.UTF-8"), nullptr);
    // Combining marks, a zero-width space, a joiner and a wide character.
    file("a", "cafe\u0301 na\u0308ive\nzero\u200Bwidth\u200D\u200Djoin\n\u8868\u0301\n");
    file("b", "plain\n");
    VelRun r = vel({"--report=text", "a", "b"});
    ASSERT_EQ(r.status, 1) << r.err;
    const std::vector<std::string> lines = Lines(r.out);
    ASSERT_GE(lines.size(), 4u) << r.out;
    const int width = Columns(lines[0]);
    for (const std::string& line : lines) {
        if (!line.empty()) {
            EXPECT_EQ(Columns(line), width) << line;
        }
    }
}

TEST_F(HostileInputCli, AnInvertedColumnRangeIsTheSameFromBothPlaces) {
    file("a", "Same start xxx\nline\n");
    file("b", "same start yyy\nline\n");
    const struct {
        const char* start;
        const char* end;
        const char* ignoreCase;
    } cases[] = {{"8", "6", "0"}, {"8", "6", "1"}, {"12", "1", "1"}};
    for (const auto& c : cases) {
        const std::vector<std::string> sets = {
            "--set", "Option/AreaStart="s + c.start,
            "--set", "Option/AreaEnd="s + c.end,
            "--set", "Option/IgnoreLargeLetter="s + c.ignoreCase};
        std::vector<std::string> args = {"--report=text"};
        args.insert(args.end(), sets.begin(), sets.end());
        args.insert(args.end(), {"a", "b"});
        VelRun given = vel(args);
        WriteFile(storeFile(), "[Option]\nAreaStart="s + c.start + "\nAreaEnd=" + c.end +
                                  "\nIgnoreLargeLetter=" + c.ignoreCase + "\n");
        VelRun stored = vel({"--report=text", "a", "b"});
        ::unlink(storeFile().c_str());
        EXPECT_NE(given.status, 2) << c.start << "-" << c.end << ": " << given.err;
        EXPECT_EQ(given.status, stored.status) << c.start << "-" << c.end << given.err;
        EXPECT_EQ(given.out, stored.out) << c.start << "-" << c.end;
    }
    // An inverted row range stays refused.
    VelRun rows = vel(
        {"--report=text", "--set", "Option/LineStart1=5", "--set", "Option/LineEnd1=2", "a", "b"});
    EXPECT_EQ(rows.status, 2);
    EXPECT_TRUE(Contains(rows.err, "the range would be empty")) << rows.err;
}

TEST_F(HostileInputCli, FoldersShortOfMemoryEndWithTheMessage) {
    // Under a falling address-space limit a reader thread, then the listing's memory,
    // can no longer be had: each run either compares or says so, never aborts.
    folder("one1");
    folder("one2");
    file("one1/f", "1\n");
    file("one2/f", "2\n");
    folder("many1");
    folder("many2");
    for (int i = 0; i < 3000; ++i) {
        file("many1/n" + std::to_string(i), std::to_string(i));
        file("many2/n" + std::to_string(i), std::to_string(i));
    }
    int refused = 0;
    for (unsigned long long mb = 400; mb >= 60; mb -= 20) {
        limitAddressSpace(mb << 20);
        for (const char* pair : {"one", "many"}) {
            VelRun r = vel({"--report=text", pair + "1"s, pair + "2"s});
            if (r.status == 127 && Contains(r.err, "error while loading shared libraries"))
                continue; // too little to start at all: the loader's, not ours
            ASSERT_TRUE(r.status >= 0 && r.status <= 2) << mb << " MiB " << pair << ": " << r.err;
            if (r.status == 2) {
                EXPECT_TRUE(Contains(r.err, "not enough memory")) << mb << " MiB: " << r.err;
                ++refused;
            }
        }
    }
    EXPECT_GT(refused, 0) << "no limit was low enough to reach the message";
}

} // namespace
