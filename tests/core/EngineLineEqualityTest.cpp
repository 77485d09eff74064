// Line equality: comment markers, the hash, the equality test under each option, the
// pairing operations and the similarity measure.

#include "EngineTestSupport.h"
#include "core/engine/LineEquality.h"
#include "core/text/CodePage.h"

#include <gtest/gtest.h>

namespace vel {
namespace {

using enginetest::MakeList;

TEST(EngineCommentMarkers, EscapesAndSplitting) {
    struct Case {
        const char* setting;
        std::vector<std::string> markers;
    } cases[] = {
        {"//\\n#", {"//", "#"}},
        {"\\t;", {"\t;"}},
        {"\\\\n", {"\\n"}},
        {"\\\\t", {"\\t"}},
        {"", {}},
        {"\\n\\n", {}},
        {"\\", {"\\"}},
        {"a\\xb", {"a\\xb"}},
        {"rem\\n\\n--", {"rem", "--"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ParseCommentMarkers(c.setting), c.markers) << c.setting;
}

TEST(EngineCommentMarkers, StripNeverStartsInsideACharacter) {
    SetInternalCodePage(CodePageId::Cp932);
    // 0x95 0x5C is one double-byte character whose trail byte is a backslash.
    EXPECT_EQ(StripComments("a\x95\x5c"
                            "b\\c",
                            {"\\"}),
              4u);
    EXPECT_EQ(StripComments("x // y # z", {"#", "//"}), 2u);
    EXPECT_EQ(StripComments("", {"#"}), 0u);
    SetInternalCodePage(CodePageId::Utf8);
    EXPECT_EQ(StripComments("\xc3\xa9\xa9", {"\xa9"}), 2u);
}

struct EqualCase {
    const char* a;
    const char* b;
    bool blanks, icase;
    int s, e;
    const char* comments;
    bool equal;
};

class EngineLinesEqual : public ::testing::TestWithParam<EqualCase> {};

TEST_P(EngineLinesEqual, UnderOptions) {
    const EqualCase& c = GetParam();
    CompareOptions o;
    o.ignoreBlanks = c.blanks;
    o.ignoreCase = c.icase;
    o.areaStart = c.s;
    o.areaEnd = c.e;
    o.commentMarkers = ParseCommentMarkers(c.comments);
    LineList l = MakeList({c.a, c.b});
    EXPECT_EQ(LinesEqual(l, 0, l, 1, o), c.equal) << "'" << c.a << "' '" << c.b << "'";
}

INSTANTIATE_TEST_SUITE_P(
    EngineTable, EngineLinesEqual,
    ::testing::Values(EqualCase{"", "   ", false, false, 0, 0, "", false},
                      EqualCase{"", "   ", true, false, 0, 0, "", true},
                      EqualCase{"", "x", true, false, 0, 0, "", false},
                      EqualCase{"a b", "ab", true, false, 0, 0, "", true},
                      EqualCase{"\ta  b ", "ab", true, false, 0, 0, "", true},
                      EqualCase{"abc", "ABC", false, false, 0, 0, "", false},
                      EqualCase{"abc", "ABC", false, true, 0, 0, "", true},
                      EqualCase{"a bc", "AB C", true, true, 0, 0, "", true},
                      EqualCase{"abc", "abcd", true, false, 0, 0, "", false},
                      EqualCase{"xxABCyy", "zzABCqq", false, false, 2, 4, "", true},
                      EqualCase{"xxABDyy", "zzABCqq", false, false, 2, 4, "", false},
                      EqualCase{"x", "y", false, false, 2, 4, "", true},
                      EqualCase{"xxabcYY", "zzABCqq", false, true, 2, 4, "", true},
                      EqualCase{"xxabd", "zzABC", false, true, 2, 4, "", false},
                      EqualCase{"abc", "abc", false, false, 0, 10, "", true},
                      EqualCase{"abcdef", "XXcdef", false, false, 2, 0, "", true},
                      EqualCase{"abcdef", "XXcdeg", false, false, 2, 0, "", false},
                      EqualCase{"x rem one", "x rem two", false, true, 0, 0, "rem", true},
                      EqualCase{"a // one", "a // two", false, false, 0, 0, "//", true},
                      EqualCase{"a // one", "b // one", false, false, 0, 0, "//", false},
                      EqualCase{"// all", "", false, false, 0, 0, "//", true},
                      EqualCase{"a;x", "a", false, false, 0, 0, "\\n;", true}));

TEST(EngineLinesEqual, LineBreaksCountOnlyWhenAsked) {
    LineList l = MakeList({"a\r\n", "a"});
    CompareOptions o;
    EXPECT_TRUE(LinesEqual(l, 0, l, 1, o));
    o.compareBreaks = true;
    EXPECT_FALSE(LinesEqual(l, 0, l, 1, o));
    VelSettings s = enginetest::EngineDefaults();
    s.CompReturnCode = 1;
    EXPECT_TRUE(MakeCompareOptions(s).compareBreaks);
    s.ReturnModeR = 3;
    EXPECT_FALSE(MakeCompareOptions(s).compareBreaks);
}

TEST(EngineLinesEqual, MissingLinesAreNeverEqual) {
    LineList l = MakeList({"a"});
    CompareOptions o;
    EXPECT_FALSE(LinesEqual(l, -1, l, 0, o));
    EXPECT_FALSE(LinesEqual(l, 0, l, 1, o));
}

TEST(EngineLinesEqual, DoubleByteCharactersUnderShiftJis) {
    SetInternalCodePage(CodePageId::Cp932);
    CompareOptions o;
    o.ignoreBlanks = true;
    o.ignoreCase = true;
    // "hyo" "ji" with and without a blank between; the second byte of 0x95 0x5C is not
    // a letter to fold.
    LineList l = MakeList({"\x95\x5c \x8e\xa6", "\x95\x5c\x8e\xa6", "\x95\x5d\x8e\xa6"});
    EXPECT_TRUE(LinesEqual(l, 0, l, 1, o));
    EXPECT_FALSE(LinesEqual(l, 0, l, 2, o));
    // Full-width letters fold in the hash only; equality folds ASCII letters alone.
    LineList w = MakeList({"\x82\x81", "\x82\x60"});
    EXPECT_EQ(LineHash(w[0], o), LineHash(w[1], o));
    EXPECT_FALSE(LinesEqual(w, 0, w, 1, o));
    SetInternalCodePage(CodePageId::Utf8);
}

TEST(EngineLineHash, ValuesAndCache) {
    CompareOptions o;
    LineList l = MakeList({"", "A", "  ", "AB"});
    EXPECT_EQ(LineHash(l[0], o), 0);
    // 1 * 65 * 6293813 and 65*M + 2*66*M^2, in 32-bit wrap-around.
    EXPECT_EQ(static_cast<std::uint32_t>(LineHash(l[1], o)), 409097845u);
    std::uint32_t m = 6293813u;
    EXPECT_EQ(static_cast<std::uint32_t>(LineHash(l[3], o)), 65u * m + 2u * 66u * m * m);
    EXPECT_EQ(l[1].hashReady, 1);
    o.ignoreBlanks = true;
    LineList b = MakeList({"  "});
    EXPECT_EQ(LineHash(b[0], o), 0);
    // Signed bytes: 0xFF counts as -1.
    CompareOptions plain;
    EXPECT_EQ(static_cast<std::uint32_t>(TextHash("\xff", 1, plain)), 0u - m);
    // Column range: a text shorter than start + 1 hashes to 0; the window is s..e-1.
    CompareOptions cols;
    cols.areaStart = 2;
    cols.areaEnd = 4;
    EXPECT_EQ(TextHash("ab", 2, cols), 0);
    EXPECT_EQ(TextHash("xxABq", 5, cols), TextHash("zzABr", 5, cols));
    EXPECT_NE(TextHash("xxABq", 5, cols), TextHash("zzACq", 5, cols));
}

TEST(EngineLineHash, LongLinesHashAsTheirBytesDo) {
    // Without blanks, the k-th non-blank byte is the k-th byte: ignoring blanks must not
    // change the hash, whatever the length (the first bytes are weighted from a table).
    CompareOptions plain, blanks;
    blanks.ignoreBlanks = true;
    for (std::size_t n : {1u, 63u, 64u, 65u, 66u, 130u, 1000u}) {
        std::string text;
        for (std::size_t i = 0; i < n; ++i)
            text += static_cast<char>(i % 3 == 0 ? 0xC1 + i % 50 : 'a' + i % 26);
        EXPECT_EQ(TextHash(text.data(), n, plain), TextHash(text.data(), n, blanks)) << n;
    }
}

TEST(EngineLineHash, BinaryRecordsKeepTheLoadersHash) {
    LineList l = enginetest::MakeBytes("AB", 1);
    EXPECT_EQ(l.bytes().hash(0), 65);
    EXPECT_EQ(l.bytes().hash(1), 16641);
}

TEST(EnginePairing, PairsOnlyFreeLines) {
    CompareOptions o;
    LineList a = MakeList({"x", "y"});
    LineList b = MakeList({"x", "x"});
    EXPECT_FALSE(PairIfEqual(a, 1, b, 0, o));
    EXPECT_TRUE(PairIfEqual(a, 0, b, 0, o));
    EXPECT_EQ(a[0].partner, 0);
    EXPECT_EQ(b[0].partner, 0);
    EXPECT_FALSE(PairIfEqual(a, 0, b, 1, o));
    EXPECT_FALSE(PairIfEqual(a, kNoLine, b, 1, o));
    EXPECT_FALSE(PairIfEqual(a, 5, b, 1, o));
    LineList c = enginetest::MakeBytes("AB", 0);
    LineList d = enginetest::MakeBytes("BA", 0);
    EXPECT_FALSE(PairIfSameHash(c.bytes(), 0, d.bytes(), 0));
    EXPECT_TRUE(PairIfSameHash(c.bytes(), 0, d.bytes(), 1));
    EXPECT_FALSE(PairIfSameHash(c.bytes(), 1, d.bytes(), 1));
}

TEST(EngineLineSimilarity, Table) {
    struct Case {
        const char* a;
        const char* b;
        int expected;
    } cases[] = {
        {"abcdef", "abXdef", 66},
        {"abcdef", "abcdef", 100},
        {"", "abc", 0},
        {"\tx", "\ty", 50},
        {"a", "b", 0},
        {"zzzzzzzzzzzzzzzzzzzzA", "zzzzzzzzzzzzzzzzzzzzB", 100},
    };
    for (const Case& c : cases) {
        LineList l = MakeList({c.a, c.b});
        EXPECT_EQ(LineSimilarity(&l[0], &l[1]), c.expected) << c.a << " " << c.b;
    }
    LineList l = MakeList({"a"});
    EXPECT_EQ(LineSimilarity(&l[0], nullptr), 0);
}

TEST(EngineLinesEqual, NulIsAByteLikeAnyOther) {
    using namespace std::string_literals;
    const struct {
        std::string a, b;
        bool equal;
    } pairs[] = {{"a\0x"s, "a"s, false},     {"a\0x"s, "a\0y"s, false},
                 {"a\0x"s, "a\0x"s, true},   {"ab\0"s, "ab"s, false},
                 {"\0"s, ""s, false},        {"x\0\0y"s, "x\0y"s, false},
                 {"a\0bc"s, "a\0bc"s, true}, {"ab\0cd"s, "abXcd"s, false}};
    struct Options {
        bool blanks, icase;
        int s, e;
    } const options[] = {{false, false, 0, 0}, {false, false, 1, 5}, {false, false, 1, 0},
                         {false, true, 0, 0},  {false, true, 1, 5},  {true, false, 0, 0}};
    for (const Options& opt : options) {
        CompareOptions o;
        o.ignoreBlanks = opt.blanks;
        o.ignoreCase = opt.icase;
        o.areaStart = opt.s;
        o.areaEnd = opt.e;
        for (auto& p : pairs) {
            LineList l;
            l.appendLine(p.a, 3);
            l.appendLine(p.b, 3);
            EXPECT_EQ(LinesEqual(l, 0, l, 1, o), p.equal)
                << p.a.size() << "/" << p.b.size() << " bytes, columns " << opt.s << ".." << opt.e
                << (opt.icase ? " ignoring case" : "") << (opt.blanks ? " ignoring blanks" : "");
        }
    }
}

} // namespace
} // namespace vel
