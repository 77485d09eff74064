// The character marks of a changed row: line pairs written with their expected marks in
// braces, under both internal code pages where the text exists in both.

#include "core/text/CharDiff.h"

#include "core/engine/ChangedCharacters.h"

#include "TextTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vel {
namespace {

using testing::ScopedCodePage;
using testing::Sjis;

// A line with its marks: the text without braces and the spans the braces enclose.
// Steps over whole characters, so a CP932 trail byte that equals a brace stays text.
struct Marked {
    std::string text;
    std::vector<ByteSpan> spans;
};

Marked Parse(const std::string& notation) {
    const CodePage& cp = InternalCodePage();
    Marked out;
    const char* end = notation.data() + notation.size();
    for (const char* p = notation.data(); p < end;) {
        const int length = cp.charLength(p, end);
        if (length == 1 && *p == '{')
            out.spans.push_back({static_cast<int>(out.text.size()), 0});
        else if (length == 1 && *p == '}')
            out.spans.back().end = static_cast<int>(out.text.size());
        else
            out.text.append(p, static_cast<std::size_t>(length));
        p += length;
    }
    return out;
}

std::string Render(const std::string& text, const std::vector<ByteSpan>& spans) {
    std::string out;
    std::size_t pos = 0;
    for (const ByteSpan& s : spans) {
        out += text.substr(pos, static_cast<std::size_t>(s.begin) - pos) + "{" +
               text.substr(static_cast<std::size_t>(s.begin),
                           static_cast<std::size_t>(s.end - s.begin)) +
               "}";
        pos = static_cast<std::size_t>(s.end);
    }
    return out + text.substr(pos);
}

struct Case {
    std::string what;
    std::string line1, line2; // UTF-8, marks in braces
    CharDiffOptions options;
    bool utf8Only = false; // the text has characters CP932 does not
    bool whole = false;
};

CharDiffOptions Opt(bool ignoreCase, bool ignoreBlanks, int areaStart = 0, int areaEnd = 0) {
    CharDiffOptions o;
    o.ignoreCase = ignoreCase;
    o.ignoreBlanks = ignoreBlanks;
    o.areaStart = areaStart;
    o.areaEnd = areaEnd;
    return o;
}

std::vector<Case> Cases() {
    const CharDiffOptions plain;
    const std::string words = "lorem ipsum dolor sit amet consectetur adipiscing elit sed do ";
    std::string before, after;
    for (int i = 0; i < 3; ++i) {
        before += words;
        after += words;
    }
    const std::string overLimit(kCharDiffMaxChars, '.');
    const std::string atLimit(kCharDiffMaxChars - 2, '.');
    std::string wideAtLimit;
    for (int i = 0; i < kCharDiffMaxChars - 1; ++i)
        wideAtLimit += "\xe6\x97\xa5"; // 日: 3 bytes, one character
    return {
        {"an inserted word marks that word only", "foo bar", "foo {new} bar", plain},
        {"a deleted word", "keep {this} word", "keep word", plain},
        {"a word added at the end", "call", "call {twice}", plain},
        {"an empty line against text", "", "{abc}", plain},
        {"a changed number marks the number", "timeout = {30} s", "timeout = {45} s", plain},
        {"a number sharing its first digits", "x = {120};", "x = {125};", plain},
        {"a decimal number is one word", "ratio {1.5} end", "ratio {1.6} end", plain},
        {"a change inside an identifier marks it whole", "{getValue}(x)", "{getValues}(x)", plain},
        {"two words changed apart", "the {quick} brown {fox}", "the {slow} brown {cat}", plain},
        {"a changed word inside a long line", before + "{alpha} " + after,
         before + "{omega} " + after, plain},
        {"a tab against blanks", "a{\t}b", "a{    }b", plain},
        {"blanks ignored", "a\tb", "a    b", Opt(false, true)},
        {"blanks ignored, a change beside them", "int  x = {1};", "int x={2};", Opt(false, true)},
        {"case ignored", "Hello World", "HELLO world", Opt(true, false)},
        {"case ignored, a word changed", "Hello {World}", "HELLO {there}", Opt(true, false)},
        {"column range: nothing outside it", "ID001 name={foo} tail1", "ID002 name={bar} tail2",
         Opt(false, false, 6, 13)},
        {"column range open to the end", "ID001 x={1}", "ID002 x={2}", Opt(false, false, 6)},
        {"equal inside the column range", "ID001 same", "ID002 same", Opt(false, false, 6)},
        {"kanji changed in Japanese text", "日本{語}です", "日本{人}です", plain},
        {"kana are words of their own", "これは{ペン}です", "これは{本}です", plain},
        {"CP932 trail bytes equal to ASCII", "表{示}", "表{記}", plain},
        {"a letter outside ASCII is part of its word", "{café} au lait", "{cafe} au lait", plain,
         true},
        {"the length limit counts characters, not bytes", wideAtLimit + "{日}",
         wideAtLimit + "{月}", plain, true},
        {"at the limit the alignment still runs", atLimit + " {b}", atLimit + " {c}", plain},
        {"over the limit both lines are marked whole", "{" + overLimit + "x}",
         "{" + overLimit + "y}", plain, false, true},
        {"over the limit, only the column range", "ab{" + overLimit + "x}",
         "ab{" + overLimit + "y}", Opt(false, false, 2), false, true},
    };
}

TEST(CharDiffTest, MarksOfLinePairsUnderBothCodePages) {
    for (CodePageId id : {CodePageId::Utf8, CodePageId::Cp932}) {
        ScopedCodePage page(id);
        for (const Case& c : Cases()) {
            if (c.utf8Only && id != CodePageId::Utf8)
                continue;
            const auto encode = [id](const std::string& s) {
                return id == CodePageId::Utf8 ? s : Sjis(s);
            };
            const Marked m1 = Parse(encode(c.line1)), m2 = Parse(encode(c.line2));
            const CharDiff d = DiffLineChars(m1.text, m2.text, c.options);
            const std::string where = c.what + " (" + testing::CodePageName(id) + ")";
            EXPECT_EQ(Render(m1.text, d.spans[0]), Render(m1.text, m1.spans)) << where;
            EXPECT_EQ(Render(m2.text, d.spans[1]), Render(m2.text, m2.spans)) << where;
            EXPECT_EQ(d.whole, c.whole) << where;
        }
    }
}

// Where a column range cuts a multibyte character, the character is compared and marked
// whole, so that a mark never ends inside one.
TEST(CharDiffTest, ColumnRangeCuttingACharacterMarksIt) {
    ScopedCodePage page(CodePageId::Utf8);
    const std::string a = "ab\xe6\x97\xa5"
                          "cd",
                      b = "ab\xe6\x9c\x88"
                          "cd"; // 日 / 月
    const CharDiff d = DiffLineChars(a, b, Opt(false, false, 3, 3));
    ASSERT_EQ(d.spans[0].size(), 1u);
    EXPECT_EQ(d.spans[0][0], (ByteSpan{2, 5}));
    EXPECT_EQ(d.spans[1], d.spans[0]);
}

// Under the comparison's options, text after a comment marker is not compared and so
// never marked.
TEST(CharDiffTest, CommentsTheComparisonCutAreNotMarked) {
    CompareOptions o;
    o.commentMarkers = {"//"};
    const CharDiff d = ChangedCharacters("x = 1; // old", "x = 2; // newer", o);
    EXPECT_EQ(d.spans[0], (std::vector<ByteSpan>{{4, 5}}));
    EXPECT_EQ(d.spans[1], (std::vector<ByteSpan>{{4, 5}}));
}

} // namespace
} // namespace vel
