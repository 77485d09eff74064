// Whole reports of small comparisons, byte for byte against golden files, under both
// internal code pages; every XML report is also read back by libxml2.

#include "core/output/FileReport.h"
#include "core/output/FolderReport.h"
#include "core/output/ReportText.h"
#include "core/text/CodePage.h"
#include "core/text/ExpandTabs.h"
#include "core/text/VisibleText.h"

#include "core/ReportTestSupport.h"

#include <gtest/gtest.h>

#include <deque>

using namespace vel;
using namespace vel::test;

namespace {

const char* CodePageTag(CodePageId id) {
    return id == CodePageId::Utf8 ? "utf8" : "cp932";
}

// A file comparison written in UTF-8 and held in the internal code page.
class FileFixture {
public:
    struct Side {
        int status;
        const char* utf8; // null: no text
        int lineNo;
    };
    FileFixture(std::string p1, std::string p2, std::initializer_list<std::pair<Side, Side>> rows) {
        const CodePage& cp = InternalCodePage();
        input.paths[vel::Side::Left] = cp.fromUtf8(p1);
        input.paths[vel::Side::Right] = cp.fromUtf8(p2);
        for (const auto& row : rows) {
            rows1.push_back(Make(row.first));
            rows2.push_back(Make(row.second));
        }
        input.rows = RowSource({{rows1.data(), rows2.data()}}, static_cast<int>(rows1.size()));
    }
    FileReportInput input;

private:
    ResultRow Make(const Side& s) {
        ResultRow r;
        r.status = s.status;
        r.lineNo = s.lineNo;
        if (s.utf8) {
            texts_.push_back(InternalCodePage().fromUtf8(s.utf8));
            r.text = texts_.back().data();
            r.length = static_cast<int>(texts_.back().size());
        }
        return r;
    }
    std::vector<ResultRow> rows1, rows2;
    std::deque<std::string> texts_;
};

// Same lines, a changed line, a line that moved down, a wide-character line and a
// line longer than the narrowest width.
FileFixture SampleComparison() {
    const char* moved = "moved(\"block\");";
    return FileFixture("/data/left & old/sample.c", "/data/right/sample.c",
                       {
                           {{0, "#include <stdio.h>", 1}, {0, "#include <stdio.h>", 1}},
                           {{1, "\tif (a < b && c) {", 2}, {-2, nullptr, -1}},
                           {{-1, nullptr, -1}, {2, "\tif (a <= b) {", 2}},
                           {{0, "\t\treturn 'x';", 3}, {0, "\t\treturn 'x';", 3}},
                           {{1, moved, 4}, {-10, moved, 6}},
                           {{0, "a日本語のテキスト", 5}, {0, "a日本語のテキスト", 4}},
                           {{0, "}", 6}, {0, "}", 5}},
                           {{-10, moved, 4}, {2, moved, 6}},
                           {{0, "// a line longer than the narrowest report width", 7},
                            {0, "// a line longer than the narrowest report width", 7}},
                       });
}

std::string WriteFileReport(const FileReportInput& in, bool xml, int rowChars, bool onlyDiff) {
    std::string path = MakeTempDir() + (xml ? "/report.xml" : "/report.txt");
    bool ok = xml ? SaveResultsXml(in, path, rowChars, onlyDiff)
                  : SaveResultsText(in, path, rowChars, onlyDiff);
    EXPECT_TRUE(ok) << path;
    return path;
}

void ExpectValidXml(const std::string& path, const char* root, const std::string& path1,
                    const std::string& path2, int linedata) {
    ParsedReport r = ParseReport(path);
    ASSERT_TRUE(r.wellFormed) << path << ": " << r.error;
    EXPECT_EQ(r.encoding, InternalCodePage().xmlEncoding());
    EXPECT_EQ(r.rootName, root);
    EXPECT_EQ(r.rootPrefix, "diff");
    EXPECT_EQ(r.rootNamespace, kReportNamespace);
    EXPECT_TRUE(r.everyElementInNamespace);
    EXPECT_EQ(r.firstPath, path1);
    EXPECT_EQ(r.secondPath, path2);
    EXPECT_EQ(r.linedataCount, linedata);
}

struct TextCase {
    int lineNumWidth;
    int rowChars;
    bool onlyDiff;
};
const TextCase kFileTextCases[] = {
    {0, 8, false}, {8, 8, true}, {8, 2048, false}, {0, 2048, true}, {5, 10, false},
};
const CodePageId kCodePages[] = {CodePageId::Utf8, CodePageId::Cp932};

} // namespace

TEST(ReportGoldenTest, FileTextReports) {
    for (CodePageId id : kCodePages) {
        ScopedCodePage cp(id);
        FileFixture f = SampleComparison();
        for (const TextCase& c : kFileTextCases) {
            f.input.lineNumWidth = c.lineNumWidth;
            f.input.tabCount = 4;
            std::string name = std::string("file-") + CodePageTag(id) + "-w" +
                               std::to_string(c.lineNumWidth) + "-v" + std::to_string(c.rowChars) +
                               (c.onlyDiff ? "-onlydiff" : "") + ".txt";
            ExpectGolden(name, ReadAll(WriteFileReport(f.input, false, c.rowChars, c.onlyDiff)));
        }
    }
}

TEST(ReportGoldenTest, FileXmlReports) {
    for (CodePageId id : kCodePages) {
        ScopedCodePage cp(id);
        FileFixture f = SampleComparison();
        for (bool onlyDiff : {false, true}) {
            std::string path = WriteFileReport(f.input, true, 8, onlyDiff);
            ExpectGolden(std::string("file-") + CodePageTag(id) + (onlyDiff ? "-onlydiff" : "") +
                             ".xml",
                         ReadAll(path));
            ExpectValidXml(path, "filecomp", "/data/left & old/sample.c", "/data/right/sample.c",
                           onlyDiff ? 4 : 9);
            // Texts come back as they were, tabs expanded, in the declared encoding.
            std::vector<std::string> texts = ParseReport(path).texts("text");
            ASSERT_EQ(texts.size(), onlyDiff ? 8u : 18u);
            EXPECT_EQ(texts[onlyDiff ? 0 : 2], "    if (a < b && c) {");
            if (!onlyDiff) {
                EXPECT_EQ(texts[10], "a日本語のテキスト");
            }
        }
    }
}

TEST(ReportGoldenTest, FileReportEdgeCases) {
    FileFixture empty("/a/x.txt", "/b/x.txt", {});
    std::string text = ReadAll(WriteFileReport(empty.input, false, 8, false));
    EXPECT_EQ(text, "[1] : /a/x.txt  | [2] : /b/x.txt  \r\n");
    std::string xmlPath = WriteFileReport(empty.input, true, 8, false);
    EXPECT_EQ(ReadAll(xmlPath), std::string("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n"
                                            "<diff:filecomp xmlns:diff=\"") +
                                    kReportNamespace +
                                    "\">\r\n<diff:file1>/a/x.txt</diff:file1>\r\n"
                                    "<diff:file2>/b/x.txt</diff:file2>\r\n</diff:filecomp>\r\n");
    ExpectValidXml(xmlPath, "filecomp", "/a/x.txt", "/b/x.txt", 0);

    // With no number column the header paths are padded to rowChars - 3.
    empty.input.lineNumWidth = 0;
    EXPECT_EQ(ReadAll(WriteFileReport(empty.input, false, 12, false)),
              "[1] : /a/x.txt | [2] : /b/x.txt \r\n");
    // A name longer than the width stands alone and unpadded.
    FileFixture longName("/a/a-very-long-file-name.txt", "/b/x", {});
    longName.input.lineNumWidth = 0;
    EXPECT_EQ(ReadAll(WriteFileReport(longName.input, false, 8, false)),
              "[1] : a-very-long-file-name.txt| [2] : /b/x \r\n");
}

TEST(ReportGoldenTest, LongReportsKeepTheirRowsInOrder) {
    // A long report is made in parts on several threads: its rows must come out as a
    // short report writes each of them, in order. Every row has texts of its own.
    ScopedCodePage cp(CodePageId::Utf8);
    std::vector<std::string> texts;
    for (int i = 0; i < 13000; ++i) {
        texts.push_back("left row " + std::to_string(i));
        texts.push_back("right\trow " + std::to_string(i));
    }
    std::vector<ResultRow> rows1(13000), rows2(13000);
    for (int i = 0; i < 13000; ++i) {
        for (int side : {0, 1}) {
            ResultRow& r = (side == 0 ? rows1 : rows2)[static_cast<std::size_t>(i)];
            const std::string& t = texts[static_cast<std::size_t>(2 * i + side)];
            r.text = t.data();
            r.length = static_cast<int>(t.size());
            r.lineNo = i + 1;
            r.status = i % 3 == 0 ? side + 1 : 0;
        }
    }
    FileReportInput in;
    in.paths[Side::Left] = "/a/long.txt";
    in.paths[Side::Right] = "/b/long.txt";
    auto slice = [&](int first, int count) {
        FileReportInput part = in;
        part.rows = RowSource({{rows1.data() + first, rows2.data() + first}}, count);
        return part;
    };
    for (bool onlyDiff : {false, true}) {
        // Slices of 1,000 rows are each a part of their own.
        std::string expected;
        for (int first = 0; first < 13000; first += 1000) {
            std::string text = ReadAll(WriteFileReport(slice(first, 1000), false, 20, onlyDiff));
            expected += first == 0 ? text : text.substr(text.find('\n') + 1);
        }
        EXPECT_EQ(ReadAll(WriteFileReport(slice(0, 13000), false, 20, onlyDiff)), expected);
    }
    ParsedReport xml = ParseReport(WriteFileReport(slice(0, 13000), true, 20, false));
    ASSERT_TRUE(xml.wellFormed) << xml.error;
    std::vector<std::string> expanded;
    for (int i = 0; i < 13000; ++i) {
        expanded.push_back("left row " + std::to_string(i));
        expanded.push_back("right   row " + std::to_string(i));
    }
    EXPECT_EQ(xml.linedataCount, 13000);
    EXPECT_TRUE(xml.texts("text") == expanded);
}

TEST(ReportGoldenTest, EveryRowIsItsTextExpandedMadeVisibleAndCut) {
    // Most rows take a shorter way than the general one (expand the tabs, make the
    // controls visible, cut to the width): both must write the same bytes, at the cut
    // and around it above all. Each text stands once on each side, beside another.
    const char* const texts[] = {
        "",
        "plain",
        "exactly8",
        "a line longer than any width",
        "\tlead",
        "ab\tcd\tef\tgh",
        "abcdefg\t",
        "abcdefgh\tafter the cut",
        "abcdefgh\x01",            // a control right after the cut
        "ab\x1B[1mcd",             // and one before it
        "abcdefgh\xCC\x81 accent", // a character of no width right after the cut
        "abcdefg\xE6\x97\xA5",     // a wide character across the cut
        "abcdefg~\x7F",            // DEL
        "tab\tand \xE6\x97\xA5\xE6\x9C\xAC",
        "bad \xFF byte",
    };
    for (CodePageId id : kCodePages) {
        ScopedCodePage cp(id);
        std::vector<std::string> held;
        for (const char* t : texts)
            held.push_back(InternalCodePage().fromUtf8(t));
        const std::size_t n = held.size();
        std::vector<ResultRow> rows1(n), rows2(n);
        auto fill = [](ResultRow& r, const std::string& t, std::size_t i) {
            r.text = t.data();
            r.length = static_cast<int>(t.size());
            r.lineNo = i % 4 == 3 ? -1 : static_cast<int>(i) * 37 + 1;
            r.status = static_cast<int>(i % 3);
        };
        for (std::size_t i = 0; i < n; ++i) {
            fill(rows1[i], held[i], i);
            fill(rows2[i], held[(i + 1) % n], i);
        }
        FileReportInput in;
        in.paths[Side::Left] = "/a";
        in.paths[Side::Right] = "/b";
        in.rows = RowSource({{rows1.data(), rows2.data()}}, static_cast<int>(n));
        for (int digits : {0, 5}) {
            for (int tabs : {0, 1, 3, 4}) {
                for (int width : {1, 7, 8, 9, 30}) {
                    in.lineNumWidth = digits;
                    in.tabCount = tabs;
                    auto side = [&](const ResultRow& r, std::string& out) {
                        AppendLineNumber(r.lineNo, digits, out);
                        out += FileRowMark(r.status);
                        out += '|';
                        out += CutToWidth(VisibleText(ExpandTabs(r.view(), tabs, ' ')), width);
                    };
                    std::string expected;
                    for (std::size_t i = 0; i < n; ++i) {
                        side(rows1[i], expected);
                        expected += "||";
                        side(rows2[i], expected);
                        expected += "\r\n";
                    }
                    const std::string text = ReadAll(WriteFileReport(in, false, width, false));
                    EXPECT_EQ(text.substr(text.find('\n') + 1), expected)
                        << CodePageTag(id) << " digits " << digits << " tabs " << tabs << " width "
                        << width;
                }
            }
        }
    }
}

TEST(ReportGoldenTest, ControlCharactersKeepTheXmlWellFormed) {
    FileFixture f("/a", "/b",
                  {{{1,
                     "form\x0C"
                     "feed \x01",
                     1},
                    {2, "bad \xFF byte", 1}}});
    std::string path = WriteFileReport(f.input, true, 8, false);
    ExpectValidXml(path, "filecomp", "/a", "/b", 1);
    std::vector<std::string> texts = ParseReport(path).texts("text");
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(texts[0], "form\u240C"
                        "feed \u2401");
    EXPECT_EQ(texts[1], "bad \xEF\xBF\xBD byte");
}

TEST(ReportGoldenTest, ReportThatCannotBeCreated) {
    std::string dir = MakeTempDir();
    FileFixture f = SampleComparison();
    for (bool xml : {false, true}) {
        std::string path = dir + "/no-such-folder/report";
        EXPECT_FALSE(xml ? SaveResultsXml(f.input, path, 80, false)
                         : SaveResultsText(f.input, path, 80, false));
    }
    EXPECT_EQ(CountEntries(dir), 0);
}

namespace {

// A folder comparison, stored in scan order and shown in another order.
struct FolderFixture {
    FolderFixture() {
        const CodePage& cp = InternalCodePage();
        auto item = [&](const char* name, std::uint64_t size, bool isFile, int status) {
            CDirItem e;
            e.Name = cp.fromUtf8(name);
            e.setSize(size);
            e.UpdateTime = isFile ? "24/05/01 12:34:56" : "24/04/30 08:00:00";
            e.IsFile = isFile;
            e.Status = status;
            return e;
        };
        // A placeholder is a copy of the other side's entry: its name must not show.
        auto placeholder = [](CDirItem e, int status) {
            e.Status = status;
            return e;
        };
        left = {item("src", 0, false, kDirSame),
                item("README.txt", 1234567, true, kDirDiff1),
                item("only-left & co.txt", 10, true, kDirDiff1),
                item("same.txt", 10, true, kDirSame),
                CDirItem(),
                item("build", 0, false, kDirDiff1)};
        right = {item("src", 0, false, kDirSame),
                 item("README.txt", 1234, true, kDirDiff2),
                 placeholder(left[2], kDirOnlyInFirst),
                 item("same.txt", 10, true, kDirSame),
                 item("新しいファイル名の長いテキスト.txt", 4294967296ull, true, kDirDiff2),
                 item("build", 0, false, kDirDiff2)};
        left[4] = placeholder(right[4], kDirOnlyInSecond);
        input.paths = {
            {cp.fromUtf8("/data/left & old/project"), cp.fromUtf8("/data/right/project")}};
        input.items = {{left.data(), right.data()}};
        input.rowCount = static_cast<int>(left.size());
        input.order = {{order.data(), order.data()}};
    }
    std::vector<CDirItem> left, right;
    std::vector<int> order{5, 0, 1, 4, 2, 3};
    FolderReportInput input;
};

std::string WriteFolderReport(const FolderReportInput& in, bool xml, int rowChars, bool onlyDiff) {
    std::string path = MakeTempDir() + (xml ? "/report.xml" : "/report.txt");
    bool ok = xml ? SaveResultsXml(in, path, rowChars, onlyDiff)
                  : SaveResultsText(in, path, rowChars, onlyDiff);
    EXPECT_TRUE(ok) << path;
    return path;
}

} // namespace

TEST(ReportGoldenTest, FolderTextReports) {
    struct Case {
        int rowChars;
        bool onlyDiff;
    } cases[] = {{16, false}, {50, false}, {60, true}, {60, false}};
    for (CodePageId id : kCodePages) {
        ScopedCodePage cp(id);
        FolderFixture f;
        for (const Case& c : cases) {
            std::string name = std::string("folder-") + CodePageTag(id) + "-v" +
                               std::to_string(c.rowChars) + (c.onlyDiff ? "-onlydiff" : "") +
                               ".txt";
            ExpectGolden(name, ReadAll(WriteFolderReport(f.input, false, c.rowChars, c.onlyDiff)));
        }
    }
}

TEST(ReportGoldenTest, FolderXmlReports) {
    for (CodePageId id : kCodePages) {
        ScopedCodePage cp(id);
        FolderFixture f;
        for (bool onlyDiff : {false, true}) {
            std::string path = WriteFolderReport(f.input, true, 16, onlyDiff);
            ExpectGolden(std::string("folder-") + CodePageTag(id) + (onlyDiff ? "-onlydiff" : "") +
                             ".xml",
                         ReadAll(path));
            ExpectValidXml(path, "foldercomp", "/data/left & old/project", "/data/right/project",
                           onlyDiff ? 4 : 6);
            ParsedReport r = ParseReport(path);
            std::vector<std::string> sizes = r.texts("size");
            std::vector<std::string> names = r.texts("fname");
            ASSERT_EQ(sizes.size(), onlyDiff ? 8u : 12u);
            // Display order: build, src, README.txt, the right-only file, ...
            size_t readme = onlyDiff ? 2 : 4;
            EXPECT_EQ(names[readme], "README.txt");
            EXPECT_EQ(sizes[readme], "1234567");
            EXPECT_EQ(sizes[readme + 3], "4294967296");
            EXPECT_EQ(names[readme + 2], "");
        }
    }
}

TEST(ReportGoldenTest, FolderReportWidthLimit) {
    FolderFixture f;
    std::string dir = MakeTempDir();
    EXPECT_FALSE(SaveResultsText(f.input, dir + "/r.txt", 15, false));
    EXPECT_FALSE(SaveResultsXml(f.input, dir + "/r.xml", 15, false));
    EXPECT_EQ(CountEntries(dir), 0);
    // Sixteen gives name columns of thirteen: mark, bar and eleven of the name.
    std::string text = ReadAll(WriteFolderReport(f.input, false, 16, false));
    EXPECT_NE(text.find("\r\nL|README.txt  || R|README.txt  \r\n"), std::string::npos) << text;
}
