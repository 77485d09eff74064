// The line filters on their own: the stored list, the checking of expressions, and what
// the compiled filters make of single lines.

#include "core/text/LineFilterSet.h"
#include "core/text/LineFilters.h"
#include "support/ScopedCodePage.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vel {
namespace {

using test::ScopedCodePage;
using K = LineFilterKind;

TEST(LineFilterList, StoredFormRoundTrips) {
    const std::vector<LineFilter> filters = {
        {K::Line, R"(^\d{4}-\d\d-\d\d [0-9:]+)"},  {K::Part, R"(\\server\\share|0x[0-9A-Fa-f]+)"},
        {K::Line, "part:not a part filter"},       {K::Part, ""},
        {K::Line, "\xE6\x97\xA5\xE4\xBB\x98: .*"},
    };
    EXPECT_EQ(ParseLineFilterList(FormatLineFilterList(filters)), filters);
    // Hand-written lists: no prefix is a line filter, empty lines and CRs go.
    EXPECT_EQ(ParseLineFilterList("\nTODO\r\n\npart:#.*$\nline:x\n"),
              (std::vector<LineFilter>{{K::Line, "TODO"}, {K::Part, "#.*$"}, {K::Line, "x"}}));
    EXPECT_TRUE(ParseLineFilterList("").empty());
}

TEST(LineFilterList, CheckNamesTheFirstBadEntryAndOffset) {
    struct Case {
        std::vector<LineFilter> filters;
        bool bad;
        std::size_t entry, offset;
    } cases[] = {
        {{{K::Line, "a+"}, {K::Part, R"(\s+$)"}}, false, 0, 0},
        {{{K::Line, "ok"}, {K::Part, "ab(cd"}}, true, 1, 5},
        {{{K::Line, "[z-a]"}}, true, 0, 3},
        {{{K::Line, "x"}, {K::Line, "a{2,1}"}, {K::Line, "(("}}, true, 1, 5},
        // The offset counts the bytes of the expression as written (UTF-8).
        {{{K::Line, "\xE6\x97\xA5("}}, true, 0, 4},
        {{{K::Line, "a\nb"}}, true, 0, 1},
    };
    for (const Case& c : cases) {
        const std::optional<LineFilterError> e = CheckLineFilters(c.filters);
        ASSERT_EQ(e.has_value(), c.bad) << c.filters.back().pattern;
        if (!e)
            continue;
        EXPECT_EQ(e->entry, c.entry) << c.filters.back().pattern;
        EXPECT_EQ(e->offset, c.offset) << c.filters.back().pattern;
        EXPECT_FALSE(e->message.empty());
    }
    EXPECT_EQ(DescribeLineFilterError({1, 5, "missing closing parenthesis"}),
              "entry 2 at offset 5: missing closing parenthesis");
}

struct ApplyCase {
    const char* name;
    std::vector<LineFilter> filters;
    std::string line;
    FilterVerdict verdict;
    std::string text; // what is compared, when kept
};

void ExpectApplied(const ApplyCase& c) {
    std::optional<LineFilterError> error;
    auto set = LineFilterSet::Compile(c.filters, error);
    ASSERT_TRUE(set) << c.name;
    LineFilterSet::Scratch scratch;
    FilteredLine out;
    set->apply(c.line, scratch, out, true);
    EXPECT_EQ(out.verdict, c.verdict) << c.name;
    if (c.verdict != FilterVerdict::Kept)
        return;
    const std::string compared = out.changed ? out.text : c.line;
    EXPECT_EQ(compared, c.text) << c.name;
    // The kept spans put the compared text together from the line.
    std::string joined;
    for (const ByteSpan& s : out.kept)
        joined += c.line.substr(s.begin, s.end - s.begin);
    EXPECT_EQ(joined, c.text) << c.name;
}

TEST(LineFilterApply, Utf8Lines) {
    const ApplyCase cases[] = {
        {"line filter matches",
         {{K::Line, R"(\d\d:\d\d:\d\d)"}},
         "at 12:34:56 done",
         FilterVerdict::Ignored,
         ""},
        {"line filter misses",
         {{K::Line, R"(\d\d:\d\d:\d\d)"}},
         "at 12:34 done",
         FilterVerdict::Kept,
         "at 12:34 done"},
        {"part removed everywhere",
         {{K::Part, "0x[0-9a-f]+"}},
         "id 0x1f, 0xbeef;",
         FilterVerdict::Kept,
         "id , ;"},
        {"parts in turn",
         {{K::Part, " *//.*"}, {K::Part, "v[0-9]+"}},
         "call v12 // v3 note",
         FilterVerdict::Kept,
         "call "},
        {"anchor only at the line start",
         {{K::Part, "^ab"}},
         "ababab",
         FilterVerdict::Kept,
         "abab"},
        {"anchored line filter",
         {{K::Line, "^#"}},
         " #not a comment",
         FilterVerdict::Kept,
         " #not a comment"},
        {"line and part: the line wins",
         {{K::Part, "x"}, {K::Line, "y"}},
         "xy",
         FilterVerdict::Ignored,
         ""},
        {"everything removed", {{K::Part, ".*"}}, "all of it", FilterVerdict::Kept, ""},
        {"empty line filter ignores all", {{K::Line, ""}}, "anything", FilterVerdict::Ignored, ""},
        {"empty matches remove nothing", {{K::Part, "z*"}}, "abc", FilterVerdict::Kept, "abc"},
        {"blank line ignored", {{K::Line, R"(^\s*$)"}}, "", FilterVerdict::Ignored, ""},
        {"multibyte character",
         {{K::Part, "\xE6\x97\xA5."}},
         "a\xE6\x97\xA5\xE6\x9C\xAC"
         "b",
         FilterVerdict::Kept,
         "ab"},
        // A kept byte that is not UTF-8 does not stop the match after it.
        {"invalid byte kept",
         {{K::Part, "[0-9]+"}},
         "\xFF"
         "12\xC3x34",
         FilterVerdict::Kept,
         "\xFF\xC3x"},
        {"nested quantifiers on a long line",
         {{K::Line, "(a|aa)+$"}},
         std::string(5000, 'a') + "b",
         FilterVerdict::TooComplex,
         ""},
    };
    for (const ApplyCase& c : cases)
        ExpectApplied(c);
}

TEST(LineFilterApply, Cp932LinesMatchWholeCharacters) {
    ScopedCodePage page(CodePageId::Cp932);
    // "表" is 0x95 0x5C: its second byte is a backslash, "ソ" 0x83 0x5C as well.
    const std::string hyou = "\x95\x5C", so = "\x83\x5C";
    const ApplyCase cases[] = {
        {"a trail byte is not a backslash",
         {{K::Part, R"(\\.*)"}},
         "a" + hyou + "b\\c",
         FilterVerdict::Kept,
         "a" + hyou + "b"},
        {"a character from the UTF-8 expression",
         {{K::Part, "\xE8\xA1\xA8+"}},
         "x" + hyou + hyou + "y",
         FilterVerdict::Kept,
         "xy"},
        {"a dot takes a byte, never half a character",
         {{K::Part, "a.b"}},
         "a" + so + "b a-b",
         FilterVerdict::Kept,
         "a" + so + "b "},
        {"line filter inside a character only",
         {{K::Line, "\\\\"}},
         so + hyou,
         FilterVerdict::Kept,
         so + hyou},
        {"line filter on a whole character",
         {{K::Line, "\xE3\x82\xBD"}},
         "x" + so,
         FilterVerdict::Ignored,
         ""},
    };
    for (const ApplyCase& c : cases)
        ExpectApplied(c);
}

TEST(LineFilterApply, Cp932ErrorOffsetCountsUtf8) {
    ScopedCodePage page(CodePageId::Cp932);
    const std::optional<LineFilterError> e =
        CheckLineFilters({{K::Line, "\xE8\xA1\xA8\xE8\xA1\xA8(a"}});
    ASSERT_TRUE(e);
    EXPECT_EQ(e->offset, 8u);
    // A class matches bytes there: a double-byte member is refused, not half matched.
    const std::optional<LineFilterError> inClass =
        CheckLineFilters({{K::Line, "ok"}, {K::Part, "x[a\xE8\xA1\xA8]"}});
    ASSERT_TRUE(inClass);
    EXPECT_EQ(inClass->entry, 1u);
    EXPECT_EQ(inClass->offset, 3u);
}

} // namespace
} // namespace vel
