// Golden alignments: the whole row arrays of a generated pair under every analysis type,
// with moved-line detection on and off, kept as readable files under
// tests/golden/alignment/. Any change in how lines pair shows up here as a diff of
// rows, so a faster matcher can prove it pairs exactly as before.
//
// After a deliberate change of pairing, rewrite the files with
//   VEL_UPDATE_GOLDEN=1 build/tests/velcore_tests --gtest_filter='EngineGolden*'
// and review the diff before committing it.

#include "EngineTestSupport.h"
#include "support/TempFiles.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

namespace vel {
namespace {

using test::ReadAll;

std::string GoldenPath(const std::string& name) {
    return std::string(VEL_SOURCE_DIR) + "/tests/golden/alignment/" + name;
}

std::string Picture(const FileComparison& doc) {
    std::string out;
    for (const std::string& row : enginetest::RowPicture(doc))
        out += row + "\n";
    return out;
}

struct GoldenCase {
    int type;
    int checkMove;
};

class EngineGolden : public ::testing::TestWithParam<GoldenCase> {};

TEST_P(EngineGolden, RowsAreTheKeptOnes) {
    const GoldenCase c = GetParam();
    const enginetest::GeneratedPair pair = enginetest::Generate(240, 17);
    VelSettings s = enginetest::EngineDefaults();
    s.AnalyzeType = c.type;
    s.CheckMove = c.checkMove;
    FileComparison doc;
    ASSERT_EQ(enginetest::CompareTexts(doc, s, pair.a, pair.b), JobEnd::Finished);
    const std::string name =
        "type" + std::to_string(c.type) + (c.checkMove ? "-move" : "-nomove") + ".txt";
    const std::string picture = Picture(doc);
    if (std::getenv("VEL_UPDATE_GOLDEN")) {
        std::ofstream(GoldenPath(name), std::ios::binary) << picture;
        GTEST_SKIP() << "rewrote " << name;
    }
    const std::string golden = ReadAll(GoldenPath(name));
    ASSERT_FALSE(golden.empty()) << "missing golden file " << name;
    EXPECT_EQ(picture, golden) << name;
}

INSTANTIATE_TEST_SUITE_P(AllTypes, EngineGolden,
                         ::testing::Values(GoldenCase{0, 1}, GoldenCase{0, 0}, GoldenCase{1, 1},
                                           GoldenCase{1, 0}, GoldenCase{2, 1}, GoldenCase{2, 0},
                                           GoldenCase{3, 1}, GoldenCase{3, 0}, GoldenCase{4, 1},
                                           GoldenCase{4, 0}),
                         [](const ::testing::TestParamInfo<GoldenCase>& info) {
                             return "Type" + std::to_string(info.param.type) +
                                    (info.param.checkMove ? "Move" : "NoMove");
                         });

} // namespace
} // namespace vel
