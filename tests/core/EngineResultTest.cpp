// Whole comparisons on small pairs made for the purpose: the row arrays, blocks,
// counts, title suffix and status text they end with.

#include "EngineTestSupport.h"
#include "core/engine/ResultBuilder.h"
#include "core/engine/ResultChecks.h"

#include <gtest/gtest.h>

namespace vel {
namespace {

using enginetest::CompareTexts;
using enginetest::EngineDefaults;
using enginetest::RowOf;
using enginetest::RowPicture;
using enginetest::RowTextOf;
using Rows = std::vector<std::string>;

std::vector<std::string> Join(std::vector<std::string> a, const std::vector<std::string>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

const std::vector<std::string> kPara = {"para one", "para two", "para three", "para four"};
const std::vector<std::string> kBody = {"body 1", "body 2", "body 3", "body 4",
                                        "body 5", "body 6", "body 7", "body 8"};

void ExpectSound(FileComparison& doc, const VelSettings& s) {
    EXPECT_EQ(CheckResultInvariants(doc, MakeCompareOptions(s)), "");
}

TEST(EngineResult, IdenticalFiles) {
    FileComparison doc;
    VelSettings s = EngineDefaults();
    ASSERT_EQ(CompareTexts(doc, s, {"a", "b", "c"}, {"a", "b", "c"}), JobEnd::Finished);
    EXPECT_EQ(RowPicture(doc), (Rows{"0 1 a | 0 1 a", "0 2 b | 0 2 b", "0 3 c | 0 3 c"}));
    ASSERT_EQ(doc.result.blocks[Side::Left].size(), 1u);
    EXPECT_EQ(doc.result.blocks[Side::Left][0].kind, 0);
    EXPECT_EQ(doc.result.blocks[Side::Left][0].count, 3);
    EXPECT_EQ(doc.differenceCount, 0);
    EXPECT_EQ(doc.counts.sameRuns, 1);
    EXPECT_TRUE(doc.noDifference);
    EXPECT_EQ(doc.statusText(), " Same File");
    EXPECT_EQ(doc.bookmarks.size(), 3u);
    ExpectSound(doc, s);
}

TEST(EngineResult, LinesAddedAtTheEnd) {
    FileComparison doc;
    ASSERT_EQ(CompareTexts(doc, EngineDefaults(), {"a", "b"}, {"a", "b", "x", "y", "z"}),
              JobEnd::Finished);
    EXPECT_EQ(RowPicture(doc), (Rows{"0 1 a | 0 1 a", "0 2 b | 0 2 b", "-1 -1 ~ | 2 3 x",
                                     "-1 -1 ~ | 2 4 y", "-1 -1 ~ | 2 5 z"}));
    EXPECT_EQ(doc.counts.added, 1);
    EXPECT_EQ(doc.lineCount(Side::Left), 2);
    EXPECT_EQ(doc.lineCount(Side::Right), 5);
    EXPECT_EQ(doc.statusText(), " Defferent File (1)");
}

TEST(EngineResult, ThreeLinesReplacedByTwo) {
    FileComparison doc;
    VelSettings s = EngineDefaults();
    ASSERT_EQ(CompareTexts(doc, s, {"1", "2", "3", "x", "y", "z", "7", "8"},
                           {"1", "2", "3", "P", "Q", "7", "8"}),
              JobEnd::Finished);
    EXPECT_EQ(RowPicture(doc),
              (Rows{"0 1 1 | 0 1 1", "0 2 2 | 0 2 2", "0 3 3 | 0 3 3", "1 4 x | 2 4 P",
                    "1 5 y | 2 5 Q", "1 6 z | -2 -1 ~", "0 7 7 | 0 6 7", "0 8 8 | 0 7 8"}));
    EXPECT_EQ(doc.differenceCount, 1);
    EXPECT_EQ(doc.counts.changed, 1);
    EXPECT_EQ(doc.counts.sameRuns, 2);
    ASSERT_EQ(doc.result.blocks[Side::Left].size(), 3u);
    EXPECT_EQ(doc.result.blocks[Side::Left][1].startLine, 4);
    EXPECT_EQ(doc.result.blocks[Side::Left][1].count, 3);
    EXPECT_EQ(doc.result.blocks[Side::Right][1].firstRow, 3);
    EXPECT_EQ(doc.result.blocks[Side::Right][1].kind, 2);
    ExpectSound(doc, s);
}

Rows MovedRows(bool checkMove) {
    Rows rows;
    for (int i = 0; i < 4; ++i) {
        std::string n1 = std::to_string(i + 1), n2 = std::to_string(i + 9);
        rows.push_back(checkMove ? "1 " + n1 + " " + kPara[i] + " | -10 " + n2 + " " + kPara[i]
                                 : "1 " + n1 + " " + kPara[i] + " | -2 -1 ~");
    }
    for (int i = 0; i < 8; ++i)
        rows.push_back("0 " + std::to_string(i + 5) + " " + kBody[i] + " | 0 " +
                       std::to_string(i + 1) + " " + kBody[i]);
    for (int i = 0; i < 4; ++i) {
        std::string n1 = std::to_string(i + 1), n2 = std::to_string(i + 9);
        rows.push_back(checkMove ? "-10 " + n1 + " " + kPara[i] + " | 2 " + n2 + " " + kPara[i]
                                 : "-1 -1 ~ | 2 " + n2 + " " + kPara[i]);
    }
    return rows;
}

TEST(EngineResult, MovedParagraph) {
    for (int move : {1, 0}) {
        FileComparison doc;
        VelSettings s = EngineDefaults();
        s.CheckMove = move;
        ASSERT_EQ(CompareTexts(doc, s, Join(kPara, kBody), Join(kBody, kPara)), JobEnd::Finished);
        EXPECT_EQ(RowPicture(doc), MovedRows(move != 0)) << "CheckMove " << move;
        EXPECT_EQ(doc.differenceCount, 2);
        EXPECT_EQ(doc.counts.deleted, 1);
        EXPECT_EQ(doc.counts.added, 1);
        EXPECT_EQ(doc.lineCount(Side::Left), 12);
        EXPECT_EQ(doc.lineCount(Side::Right), 12);
        ExpectSound(doc, s);
    }
}

TEST(EngineResult, CrossingRunsOfEqualLengthMoveTheSecondFile) {
    std::vector<std::string> x = {"x1 line", "x2 line", "x3 line"};
    std::vector<std::string> y = {"y1 line", "y2 line", "y3 line"};
    FileComparison doc;
    ASSERT_EQ(CompareTexts(doc, EngineDefaults(), Join(x, y), Join(y, x)), JobEnd::Finished);
    Rows rows = RowPicture(doc);
    ASSERT_EQ(rows.size(), 9u);
    EXPECT_EQ(rows[0], "-10 4 y1 line | 2 1 y1 line");
    EXPECT_EQ(rows[3], "0 1 x1 line | 0 4 x1 line");
    EXPECT_EQ(rows[6], "1 4 y1 line | -10 1 y1 line");
}

TEST(EngineResult, BlanksIgnoredLeaveNoChangeBlock) {
    FileComparison doc;
    VelSettings s = EngineDefaults();
    s.IdentifyTabSpace = 1;
    ASSERT_EQ(CompareTexts(doc, s, {"int a = 1;", "\treturn a;"}, {"int a=1;", "  return  a;"}),
              JobEnd::Finished);
    EXPECT_EQ(doc.differenceCount, 0);
    EXPECT_EQ(doc.statusText(), " Same File (DIFF)");
    ExpectSound(doc, s);
    s.IdentifyTabSpace = 0;
    ASSERT_EQ(CompareTexts(doc, s, {"int a = 1;", "\treturn a;"}, {"int a=1;", "  return  a;"}),
              JobEnd::Finished);
    EXPECT_EQ(doc.statusText(), " Defferent File (1)");
}

TEST(EngineResult, ChangesInIdenticalBytesSaySame) {
    // As when one file is read in two read modes: the lines differ, the bytes do not.
    enginetest::MemoryFiles files;
    files.text["a"] = {"one", "two", "three"};
    files.text["b"] = {"one", "xyz", "three"};
    files.bytes["a"] = files.bytes["b"] = "same bytes";
    FileComparison doc;
    ASSERT_EQ(RunFileCompareJob(doc, EngineDefaults(), "a", "b", JobContext(), files.io()),
              JobEnd::Finished);
    EXPECT_EQ(doc.titleSuffix, " (1) (SAME)");
    EXPECT_EQ(doc.statusText(), " Defferent File (1) (SAME)");
}

TEST(EngineResult, CommentMarkers) {
    FileComparison doc;
    VelSettings s = EngineDefaults();
    s.IgnoreComment = 1;
    s.CommentString = "//\\n#";
    ASSERT_EQ(
        CompareTexts(doc, s, {"a = 1; // one", "b # x", "c"}, {"a = 1; // two", "b # y", "d"}),
        JobEnd::Finished);
    EXPECT_EQ(RowPicture(doc), (Rows{"0 1 a = 1; // one | 0 1 a = 1; // two",
                                     "0 2 b # x | 0 2 b # y", "1 3 c | 2 3 d"}));
    ExpectSound(doc, s);
    s.CommentString = "\\n"; // no marker results: comments count
    ASSERT_EQ(CompareTexts(doc, s, {"a // one"}, {"a // two"}), JobEnd::Finished);
    EXPECT_EQ(doc.differenceCount, 1);
}

TEST(EngineResult, ColumnRange) {
    FileComparison doc;
    VelSettings s = EngineDefaults();
    s.AreaStart = 4;
    s.AreaEnd = 8;
    ASSERT_EQ(CompareTexts(doc, s, {"0001 same x", "0002 diff"}, {"0010 same y", "0020 Diff"}),
              JobEnd::Finished);
    EXPECT_EQ(RowPicture(doc),
              (Rows{"0 1 0001 same x | 0 1 0010 same y", "1 2 0002 diff | 2 2 0020 Diff"}));
    EXPECT_EQ(doc.columnStart, 4);
    EXPECT_EQ(doc.columnEnd, 8);
    s.IgnoreLargeLetter = 1;
    ASSERT_EQ(CompareTexts(doc, s, {"0001 same x", "0002 diff"}, {"0010 same y", "0020 Diff"}),
              JobEnd::Finished);
    EXPECT_EQ(doc.differenceCount, 0);
}

TEST(EngineResult, RowRanges) {
    FileComparison doc;
    VelSettings s = EngineDefaults();
    s.LineStart1 = 3;
    s.LineStart2 = 2;
    s.LineEnd1 = 4;
    ASSERT_EQ(CompareTexts(doc, s, {"h1", "h2", "same 1", "same 2", "after end"},
                           {"k1", "same 1", "same 2"}),
              JobEnd::Finished);
    // Lines before the start have no text and pair as equal empty lines; file 1 is
    // read up to line 4.
    EXPECT_EQ(RowPicture(doc), (Rows{"0 1 ~ | 0 1 ~", "1 2 ~ | -2 -1 ~", "0 3 same 1 | 0 2 same 1",
                                     "0 4 same 2 | 0 3 same 2"}));
    ExpectSound(doc, s);
    // A start past the end (and a negative one, compared unsigned) empties every line.
    for (int start : {99, -1}) {
        s.LineStart1 = s.LineStart2 = start;
        ASSERT_EQ(CompareTexts(doc, s, {"a", "b"}, {"c", "d"}), JobEnd::Finished);
        EXPECT_EQ(doc.differenceCount, 0) << start;
    }
}

std::string Bytes(int n, unsigned seed) {
    std::string s;
    for (int i = 0; i < n; ++i) {
        seed = seed * 1103515245u + 12345u;
        s += static_cast<char>((seed >> 16) & 0xFF);
    }
    return s;
}

TEST(EngineResult, BinaryOfTwentyBytes) {
    enginetest::MemoryFiles files;
    files.bytes["a"] = files.bytes["b"] = "ABCDEFGHIJKLMNOPQRST";
    FileComparison doc;
    VelSettings s = EngineDefaults();
    s.BinMode = 1;
    ASSERT_EQ(RunFileCompareJob(doc, s, "a", "b", JobContext(), files.io()), JobEnd::Finished);
    std::string second = "51 52 53 54" + std::string(37, ' ') + " QRST" + std::string(12, ' ');
    EXPECT_EQ(RowPicture(doc),
              (Rows{"0 0 41 42 43 44 45 46 47 48-49 4A 4B 4C 4D 4E 4F 50  ABCDEFGHIJKLMNOP | "
                    "0 0 41 42 43 44 45 46 47 48-49 4A 4B 4C 4D 4E 4F 50  ABCDEFGHIJKLMNOP",
                    "0 16 " + second + " | 0 16 " + second}));
    EXPECT_EQ(RowOf(doc, Side::Left, 1).lineIndex, 1);
    EXPECT_EQ(doc.lineCount(Side::Left), 2);
    EXPECT_TRUE(doc.binary);
    EXPECT_EQ(doc.statusText(), " Same File");
    ExpectSound(doc, s);
    // Row ranges are a matter of lines: binary analysis shows every byte whatever they say.
    Rows whole = RowPicture(doc);
    s.LineStart1 = 5;
    s.LineStart2 = 3;
    ASSERT_EQ(RunFileCompareJob(doc, s, "a", "b", JobContext(), files.io()), JobEnd::Finished);
    EXPECT_EQ(RowPicture(doc), whole);
}

TEST(EngineResult, BinaryOfSixteenKilobytesAndFive) {
    enginetest::MemoryFiles files;
    files.bytes["a"] = Bytes(16389, 7);
    files.bytes["b"] = files.bytes["a"];
    files.bytes["b"].replace(5000, 3, "\x01\x02\x03");
    FileComparison doc;
    VelSettings s = EngineDefaults();
    s.BinMode = 1;
    ASSERT_EQ(RunFileCompareJob(doc, s, "a", "b", JobContext(), files.io()), JobEnd::Finished);
    // 5000 same bytes (313 rows), the six bytes whose 4-byte hashes changed, the rest.
    ASSERT_EQ(doc.rowCount(), 313 + 1 + 712);
    const ResultRow l = RowOf(doc, Side::Left, 313);
    EXPECT_EQ(l.status, 1);
    EXPECT_EQ(RowOf(doc, Side::Right, 313).status, 2);
    EXPECT_EQ(l.lineNo, 5000);
    EXPECT_EQ(RowTextOf(doc, Side::Right, 313).substr(0, 17),
              "01 02 03 " +
                  FormatBinaryRow(
                      reinterpret_cast<const unsigned char*>(files.bytes["b"].data() + 5003), 3)
                      .substr(0, 8));
    EXPECT_EQ(RowOf(doc, Side::Left, doc.rowCount() - 1).lineNo, 5006 + 711 * 16);
    EXPECT_EQ(doc.lineCount(Side::Left), 1026);
    // Blocks are recounted in rows; only the only-in blocks keep a count.
    ASSERT_EQ(doc.result.blocks[Side::Left].size(), 3u);
    EXPECT_EQ(doc.result.blocks[Side::Left][0].count, 0);
    EXPECT_EQ(doc.result.blocks[Side::Left][1].startLine, 314);
    EXPECT_EQ(doc.result.blocks[Side::Left][1].count, 1);
    ASSERT_EQ(doc.result.blocks[Side::Right].size(), 3u);
    EXPECT_EQ(doc.result.blocks[Side::Right][1].count, 1);
    EXPECT_EQ(doc.differenceCount, 1);
    EXPECT_EQ(doc.statusText(), " Defferent File (1)");
    ExpectSound(doc, s);
}

TEST(EngineResult, Navigation) {
    FileComparison doc;
    ASSERT_EQ(CompareTexts(doc, EngineDefaults(), {"s0", "s1", "x", "s3", "s4", "y", "s6"},
                           {"s0", "s1", "X", "s3", "s4", "Y", "s6"}),
              JobEnd::Finished);
    struct Case {
        int row, next, prev;
    } cases[] = {{0, 1, -1}, {1, 4, -1}, {2, 4, 1},   {4, -1, 1},
                 {5, -1, 4}, {6, -1, 4}, {99, -1, -1}};
    for (const Case& c : cases) {
        EXPECT_EQ(doc.nextChange(c.row), c.next) << c.row;
        EXPECT_EQ(doc.prevChange(c.row), c.prev) << c.row;
    }
    doc.bookmarks[2] = doc.bookmarks[5] = 1;
    EXPECT_EQ(doc.prevMark(5), 2);
    EXPECT_EQ(doc.prevMark(2), -1);
    EXPECT_EQ(doc.nextMark(0), 2);
    EXPECT_EQ(doc.nextMark(2), 5);
    EXPECT_EQ(doc.nextMark(5), -1);
    EXPECT_EQ(doc.findRowByLineNo(Side::Left, 3), 2);
    EXPECT_EQ(doc.findRowByLineNo(Side::Right, 6), 5);
    EXPECT_EQ(doc.findRowByLineNo(Side::Left, 99), -1);

    ASSERT_EQ(CompareTexts(doc, EngineDefaults(), {"x", "s"}, {"X", "s"}), JobEnd::Finished);
    EXPECT_EQ(doc.prevChange(1), 0); // the first change block starts at row 0
    EXPECT_EQ(doc.prevChange(0), -1);
}

} // namespace
} // namespace vel
