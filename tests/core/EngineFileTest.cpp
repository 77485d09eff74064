// The comparison job on real files in a temporary folder: the loader, the row arrays
// and the byte identity test together.

#include "EngineTestSupport.h"
#include "core/engine/ResultChecks.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <string>

namespace vel {
namespace {

using Rows = std::vector<std::string>;

class EngineFiles : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_FALSE(dir_.path().empty()); }

    std::string write(const std::string& name, const std::string& bytes) {
        return dir_.write(name, bytes);
    }

    JobEnd compare(const std::string& a, const std::string& b, const VelSettings& s) {
        JobEnd code = RunFileCompareJob(doc_, s, write("a", a), write("b", b), JobContext());
        if (code == JobEnd::Finished) {
            EXPECT_EQ(CheckResultInvariants(doc_, MakeCompareOptions(s)), "");
        }
        return code;
    }

    test::TempFolder dir_{"velengine"};
    FileComparison doc_;
};

TEST_F(EngineFiles, TextPairs) {
    struct Case {
        const char* name;
        std::string a, b;
        int compReturnCode;
        Rows rows;
        const char* status;
    } cases[] = {
        {"identical", "a\nb\n", "a\nb\n", 0, {"0 1 a | 0 1 a", "0 2 b | 0 2 b"}, " Same File"},
        {"two empty files", "", "", 0, {}, " Same File"},
        {"empty and one line", "", "x", 0, {"-1 -1 ~ | 2 1 x"}, " Defferent File (1)"},
        {"last break missing",
         "a\nb",
         "a\nb\n",
         0,
         {"0 1 a | 0 1 a", "0 2 b | 0 2 b"},
         " Same File (DIFF)"},
        {"breaks compared",
         "a\nb",
         "a\nb\n",
         1,
         {"0 1 a | 0 1 a", "1 2 b | 2 2 b"},
         " Defferent File (1)"},
        {"CR LF against LF",
         "a\r\nb\r\n",
         "a\nb\n",
         0,
         {"0 1 a | 0 1 a", "0 2 b | 0 2 b"},
         " Same File (DIFF)"},
        {"three by two",
         "1\n2\nx\ny\nz\n6\n",
         "1\n2\nP\nQ\n6\n",
         0,
         {"0 1 1 | 0 1 1", "0 2 2 | 0 2 2", "1 3 x | 2 3 P", "1 4 y | 2 4 Q", "1 5 z | -2 -1 ~",
          "0 6 6 | 0 5 6"},
         " Defferent File (1)"},
    };
    for (const Case& c : cases) {
        VelSettings s = enginetest::EngineDefaults();
        s.CompReturnCode = c.compReturnCode;
        ASSERT_EQ(compare(c.a, c.b, s), JobEnd::Finished) << c.name;
        EXPECT_EQ(enginetest::RowPicture(doc_), c.rows) << c.name;
        EXPECT_EQ(doc_.statusText(), c.status) << c.name;
    }
}

TEST_F(EngineFiles, NulCutLinesAndALongLine) {
    VelSettings s = enginetest::EngineDefaults();
    std::string nul("ab\0cd\nef\n", 9);
    ASSERT_EQ(compare(nul, nul, s), JobEnd::Finished);
    EXPECT_EQ(doc_.differenceCount, 0);
    std::string big(10 * 1024 * 1024, 'q');
    ASSERT_EQ(compare("x\n" + big + "\ny\n", "x\n" + big + "z\ny\n", s), JobEnd::Finished);
    EXPECT_EQ(doc_.differenceCount, 1);
    EXPECT_EQ(doc_.result.rows[Side::Left][1].length, static_cast<int>(big.size()));
}

TEST_F(EngineFiles, OneFileInTwoReadModes) {
    // Shift-JIS bytes read as Shift-JIS on the left and as UTF-8 on the right.
    std::string path = write("sjis", "abc\n\x93\xfa\x96\x7b\n");
    VelSettings s = enginetest::EngineDefaults();
    s.ReadModeL = 0;
    s.ReadModeR = 4;
    ASSERT_EQ(RunFileCompareJob(doc_, s, path, path, JobContext()), JobEnd::Finished);
    EXPECT_EQ(doc_.differenceCount, 1);
    EXPECT_EQ(doc_.titleSuffix, " (1) (SAME)");
}

TEST_F(EngineFiles, BinaryFiles) {
    VelSettings s = enginetest::EngineDefaults();
    s.BinMode = 1;
    ASSERT_EQ(compare("ABCDEFGHIJKLMNOPQRST", "ABCDEFGHIJKLMNOPQRST", s), JobEnd::Finished);
    ASSERT_EQ(doc_.rowCount(), 2);
    EXPECT_EQ(enginetest::RowOf(doc_, Side::Right, 1).lineNo, 16);
    EXPECT_EQ(doc_.statusText(), " Same File");
    std::string big(16 * 1024 + 5, '\0');
    for (std::size_t i = 0; i < big.size(); ++i)
        big[i] = static_cast<char>((i * 131) ^ (i >> 7));
    std::string other = big;
    other[10000] = static_cast<char>(other[10000] ^ 0x55);
    ASSERT_EQ(compare(big, other, s), JobEnd::Finished);
    EXPECT_EQ(doc_.differenceCount, 1);
    EXPECT_EQ(doc_.lineCount(Side::Left), doc_.lineCount(Side::Right));
}

TEST_F(EngineFiles, EachSideLoadsInItsOwnLineBreakMode) {
    // The two files load at the same time: LF on the left, CR on the right.
    VelSettings s = enginetest::EngineDefaults();
    s.ReturnModeL = 3;
    s.ReturnModeR = 2;
    ASSERT_EQ(compare("a\r\nb\r\n", "a\r\nb\r\n", s), JobEnd::Finished);
    EXPECT_EQ(doc_.lists[Side::Left].count(), 2);
    EXPECT_EQ(doc_.lists[Side::Left][0].view(), "a\r");
    EXPECT_EQ(doc_.lists[Side::Right].count(), 3);
    EXPECT_EQ(doc_.lists[Side::Right][1].view(), "\nb");
    EXPECT_EQ(doc_.lists[Side::Right][2].view(), "\n");
}

TEST_F(EngineFiles, MissingFile) {
    jobtest::RecordedJob job;
    EXPECT_EQ(RunFileCompareJob(doc_, enginetest::EngineDefaults(), write("a", "x"),
                                dir_.at("missing"), job.context()),
              JobEnd::Failed);
    EXPECT_EQ(job.progress.ends(), std::vector<JobEnd>{JobEnd::Failed});
    EXPECT_TRUE(job.messages.texts().empty()) << "a file that is not there is told by the caller";
    EXPECT_EQ(doc_.rowCount(), 0);
    // A missing first file ends the run as it would alone: the second, read meanwhile,
    // is not taken over.
    FileComparison other;
    EXPECT_EQ(RunFileCompareJob(other, enginetest::EngineDefaults(), dir_.at("missing"),
                                write("b", "x"), JobContext()),
              JobEnd::Failed);
    EXPECT_TRUE(other.paths[Side::Left].empty());
    EXPECT_TRUE(other.paths[Side::Right].empty());
    EXPECT_EQ(other.lists[Side::Right].count(), 0);
}

} // namespace
} // namespace vel
