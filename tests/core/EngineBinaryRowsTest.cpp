// The rows of binary comparisons as every reader sees them: kept in golden files under
// tests/golden/binary-rows/ that were written when each row was a record with a text of
// its own. Each file holds the line counts, the blocks and, row by row, both sides'
// status, offset, row number and text. The report of one pair is kept beside them, so
// that a writer that read texts some other way than the rows' accessor shows up.
//
// After a deliberate change of the rows, rewrite the files with
//   VEL_UPDATE_GOLDEN=1 build/tests/velcore_tests --gtest_filter='EngineBinaryRows*'
// and review the diff before committing it.

#include "EngineTestSupport.h"
#include "ReportTestSupport.h"
#include "core/engine/RowSource.h"
#include "core/output/FileReport.h"
#include "support/TempFiles.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <functional>
#include <sstream>

namespace vel {
namespace {

using test::ReadAll;

std::string GoldenPath(const std::string& name) {
    return std::string(VEL_SOURCE_DIR) + "/tests/golden/binary-rows/" + name + ".txt";
}

// Random bytes of a fixed seed (a small LCG: the same bytes on every library).
std::string Random(int n, unsigned seed) {
    std::string out(static_cast<std::size_t>(n), '\0');
    for (char& c : out) {
        seed = seed * 1103515245u + 12345u;
        c = static_cast<char>(seed >> 16);
    }
    return out;
}

struct Pair {
    std::string a, b;
};

Pair Twenty() {
    return {"ABCDEFGHIJKLMNOPQRST", "ABCDEFGHIJKLMNOPQRST"};
}
Pair FirstEmpty() {
    return {"", Random(37, 1)};
}
Pair SecondEmpty() {
    return {Random(40, 2), ""};
}
Pair OneChange() {
    Pair p{Random(300, 3), ""};
    p.b = p.a;
    p.b.replace(150, 3, "\x01\x02\x03");
    return p;
}
Pair InsertAtStart() {
    Pair p{Random(200, 4), ""};
    p.b = "1234567" + p.a;
    return p;
}
Pair ShortEnds() {
    Pair p{Random(261, 5), ""};
    p.b = p.a.substr(0, 255);
    p.b[100] = static_cast<char>(p.b[100] ^ 0x55);
    return p;
}
Pair MovedBlock() {
    Pair p{Random(2000, 6), ""};
    const std::string block = p.a.substr(200, 300);
    p.b = p.a.substr(0, 200) + p.a.substr(500, 1000) + block + p.a.substr(1500);
    p.b[1700] = 'x';
    return p;
}
Pair TwoMovedBlocks() {
    Pair p{Random(2400, 7), ""};
    p.b = p.a.substr(0, 100) + p.a.substr(400, 400) + p.a.substr(1100, 800) + p.a.substr(100, 300) +
          p.a.substr(800, 300) + p.a.substr(1900);
    return p;
}
Pair Dense() {
    Pair p{Random(1600, 8), ""};
    p.b = p.a;
    for (std::size_t i = 20; i < p.b.size(); i += 40)
        p.b[i] = static_cast<char>(p.b[i] ^ 0x3C);
    return p;
}
Pair Zeros() {
    Pair p{std::string(1000, '\0'), ""};
    p.b = p.a;
    p.b[500] = 1;
    p.b.insert(700, "\x07\x07\x07");
    return p;
}
// Long enough for identical stretches found before the byte matching.
Pair Anchored() {
    Pair p{Random(6000, 9), ""};
    const std::string block = p.a.substr(1000, 1500);
    p.b = p.a.substr(0, 1000) + p.a.substr(2500, 2500) + block + p.a.substr(5000);
    p.b[300] = '!';
    p.b.insert(3000, "inserted");
    p.b.erase(5600, 20);
    return p;
}

struct RowsCase {
    const char* name;
    std::function<Pair()> make;
    int type;
    int binSize;
};

std::string Name(const RowsCase& c) {
    return std::string(c.name) + "-type" + std::to_string(c.type) + "-size" +
           std::to_string(c.binSize);
}

void PrintTo(const RowsCase& c, std::ostream* os) {
    *os << Name(c);
}

std::string Text(const ResultRow& r) {
    return r.text ? std::string(r.view()) : "~";
}

// The result as every reader sees it, one line a row.
std::vector<std::string> Picture(const FileComparison& doc) {
    std::vector<std::string> lines;
    lines.push_back("lines " + std::to_string(doc.lineCount(Side::Left)) + " " +
                    std::to_string(doc.lineCount(Side::Right)) + " rows " +
                    std::to_string(doc.rowCount()));
    for (Side side : kBothSides) {
        std::string blocks = side == Side::Left ? "blocks 1:" : "blocks 2:";
        for (const ResultBlock& b : doc.result.blocks[side])
            blocks += " " + std::to_string(b.startLine) + "," + std::to_string(b.firstRow) + "," +
                      std::to_string(b.count) + "," + std::to_string(b.kind);
        lines.push_back(blocks);
    }
    const RowSource rows(doc.result);
    RowText text1, text2;
    for (int i = 0; i < rows.count(); ++i) {
        const ResultRow r1 = rows.row(Side::Left, i, text1);
        const ResultRow r2 = rows.row(Side::Right, i, text2);
        std::string line;
        for (const ResultRow& r : {r1, r2})
            line += std::to_string(r.status) + " " + std::to_string(r.lineNo) + " " +
                    std::to_string(r.lineIndex) + " " + std::to_string(r.selected) + " | ";
        line += Text(r1);
        if (Text(r2) != Text(r1))
            line += " | " + Text(r2);
        lines.push_back(line);
    }
    return lines;
}

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

FileComparison& Compare(FileComparison& doc, const Pair& p, int type, int binSize) {
    enginetest::MemoryFiles files;
    files.bytes["a"] = p.a;
    files.bytes["b"] = p.b;
    VelSettings s = enginetest::EngineDefaults();
    s.BinMode = 1;
    s.AnalyzeType = type;
    s.BinSize = binSize;
    EXPECT_EQ(RunFileCompareJob(doc, s, "a", "b", JobContext(), files.io()), JobEnd::Finished);
    return doc;
}

class EngineBinaryRows : public ::testing::TestWithParam<RowsCase> {};

TEST_P(EngineBinaryRows, RowsAreTheKeptOnes) {
    const RowsCase& c = GetParam();
    FileComparison doc;
    const std::vector<std::string> picture = Picture(Compare(doc, c.make(), c.type, c.binSize));
    const std::string name = Name(c);
    if (std::getenv("VEL_UPDATE_GOLDEN")) {
        std::ofstream out(GoldenPath(name), std::ios::binary);
        for (const std::string& line : picture)
            out << line << "\n";
        GTEST_SKIP() << "rewrote " << name;
    }
    const std::vector<std::string> golden = Lines(ReadAll(GoldenPath(name)));
    ASSERT_FALSE(golden.empty()) << "missing golden file " << name;
    for (std::size_t i = 0; i < std::min(golden.size(), picture.size()); ++i)
        ASSERT_EQ(picture[i], golden[i]) << name << ", line " << i + 1;
    EXPECT_EQ(picture.size(), golden.size()) << name;
}

INSTANTIATE_TEST_SUITE_P(
    Shapes, EngineBinaryRows,
    ::testing::Values(
        RowsCase{"twenty", Twenty, 0, 3}, RowsCase{"first-empty", FirstEmpty, 0, 3},
        RowsCase{"second-empty", SecondEmpty, 0, 3}, RowsCase{"one-change", OneChange, 0, 0},
        RowsCase{"one-change", OneChange, 0, 3}, RowsCase{"insert-at-start", InsertAtStart, 0, 1},
        RowsCase{"short-ends", ShortEnds, 0, 2}, RowsCase{"moved-block", MovedBlock, 0, 0},
        RowsCase{"moved-block", MovedBlock, 0, 3}, RowsCase{"moved-block", MovedBlock, 1, 3},
        RowsCase{"two-moved-blocks", TwoMovedBlocks, 0, 3},
        RowsCase{"two-moved-blocks", TwoMovedBlocks, 2, 3}, RowsCase{"dense", Dense, 0, 3},
        RowsCase{"dense", Dense, 3, 1}, RowsCase{"zeros", Zeros, 0, 0},
        RowsCase{"zeros", Zeros, 4, 3}, RowsCase{"anchored", Anchored, 0, 3}),
    [](const ::testing::TestParamInfo<RowsCase>& info) {
        std::string name = Name(info.param);
        for (char& ch : name)
            if (ch == '-')
                ch = '_';
        return name;
    });

// The reports write what the rows show: a writer that read the rows' texts any other way
// than through the result's accessor would show nothing, or bytes of another row.
TEST(EngineBinaryRowsReport, TextAndXmlReportsAreTheKeptOnes) {
    FileComparison doc;
    Compare(doc, MovedBlock(), 0, 3);
    FileReportInput in;
    in.paths = {{"/a/left.bin", "/b/right.bin"}};
    in.rows = RowSource(doc.result);
    const std::string dir = test::MakeTempDir();
    ASSERT_TRUE(SaveResultsText(in, dir + "/report.txt", 80, true));
    ASSERT_TRUE(SaveResultsXml(in, dir + "/report.xml", 80, true));
    test::ExpectGolden("binary-rows/report-onlydiff.txt", ReadAll(dir + "/report.txt"));
    test::ExpectGolden("binary-rows/report-onlydiff.xml", ReadAll(dir + "/report.xml"));
}

} // namespace
} // namespace vel
