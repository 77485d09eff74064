// Line filters in the comparison: lines a line filter matches compare as empty lines,
// parts a part filter removes do not count, the marks leave both alone, and a list that
// cannot be applied whole ends the run with its reason.

#include "EngineTestSupport.h"
#include "core/engine/ChangedCharacters.h"
#include "core/engine/LineFiltering.h"
#include "core/engine/ResultChecks.h"
#include "support/ScopedCodePage.h"

#include <gtest/gtest.h>

namespace vel {
namespace {

using enginetest::CompareTexts;
using enginetest::EngineDefaults;
using enginetest::RowPicture;
using Rows = std::vector<std::string>;
using Lines = std::vector<std::string>;

VelSettings Filtered(const std::string& stored) {
    VelSettings s = EngineDefaults();
    s.UseLineFilters = 1;
    s.LineFilters = stored;
    return s;
}

struct Case {
    const char* name;
    std::string filters;
    Lines a, b;
    int differences;
    Rows rows; // empty: not looked at
};

TEST(EngineLineFilters, FilteredLinesPairAsEqual) {
    const Case cases[] = {
        {"a line filter pairs the lines it matches",
         R"(\d\d:\d\d:\d\d)",
         {"a", "at 12:00:01", "b"},
         {"a", "at 17:45:09", "b"},
         0,
         {"0 1 a | 0 1 a", "0 2 at 12:00:01 | 0 2 at 17:45:09", "0 3 b | 0 3 b"}},
        {"a part filter's match does not count",
         R"(part:0x[0-9a-f]+)",
         {"id 0x1f ok"},
         {"id 0xbeef ok"},
         0,
         {}},
        {"the rest of the line still counts",
         R"(part:0x[0-9a-f]+)",
         {"id 0x1f ok"},
         {"id 0xbeef no"},
         1,
         {}},
        {"several filters",
         "^#\npart:\\s*//.*$\npart:v[0-9]+",
         {"# made 1", "x = v1; // a"},
         {"# made on Monday", "x = v22;"},
         0,
         {}},
        {"an anchor holds at the line start only",
         R"(part:^\d+ )",
         {"10 a 5 b"},
         {"20 a 6 b"},
         1,
         {}},
        {"an ignored line compares as an empty line",
         "^#",
         {"a", "", "b"},
         {"a", "# x", "b"},
         0,
         {"0 1 a | 0 1 a", "0 2 ~ | 0 2 # x", "0 3 b | 0 3 b"}},
        {"an extra ignored line still shows",
         "^#",
         {"a", "# 1", "b"},
         {"a", "# 1", "# 2", "b"},
         1,
         {}},
        {"a filter that matches everything", "line:", {"one", "two"}, {"three", "four"}, 0, {}},
        {"a part filter that removes everything",
         "part:.*",
         {"one", "", "two"},
         {"x", "y", ""},
         0,
         {}},
        {"filters off: the lines count", "line:", {"one"}, {"two"}, 1, {}},
    };
    for (const Case& c : cases) {
        VelSettings s = Filtered(c.filters);
        if (std::string(c.name).rfind("filters off", 0) == 0)
            s.UseLineFilters = 0;
        FileComparison doc;
        ASSERT_EQ(CompareTexts(doc, s, c.a, c.b), JobEnd::Finished) << c.name;
        EXPECT_EQ(doc.differenceCount, c.differences) << c.name;
        if (!c.rows.empty()) {
            EXPECT_EQ(RowPicture(doc), c.rows) << c.name;
        }
        EXPECT_EQ(CheckResultInvariants(doc, doc.options), "") << c.name;
    }
}

TEST(EngineLineFilters, Cp932Lines) {
    test::ScopedCodePage page(CodePageId::Cp932);
    // "表" (0x95 0x5C) ends in a backslash byte; "日付" is the filtered word.
    const std::string hyou = "\x95\x5C";
    // Settings hold their texts in the internal code page.
    VelSettings s =
        Filtered(InternalCodePage().fromUtf8("part:\xE6\x97\xA5\xE4\xBB\x98=\\S+\npart:\\\\.*"));
    FileComparison doc;
    const std::string date = "\x93\xFA\x95\x74=";
    ASSERT_EQ(CompareTexts(doc, s, {hyou + " " + date + "1/2", "a" + hyou + "b\\x"},
                           {hyou + " " + date + "3/4", "a" + hyou + "b\\y"}),
              JobEnd::Finished);
    EXPECT_EQ(doc.differenceCount, 0);
    // The trail byte of 表 is no backslash: what follows it still counts.
    ASSERT_EQ(CompareTexts(doc, s, {"a" + hyou + "b"}, {"a" + hyou + "c"}), JobEnd::Finished);
    EXPECT_EQ(doc.differenceCount, 1);
}

TEST(EngineLineFilters, ARunThatCannotFilterFailsWithItsReason) {
    struct Bad {
        const char* name;
        std::string filters;
        Lines b;
        std::string message;
    } cases[] = {
        {"invalid expression",
         "ok\npart:(ab",
         {"x"},
         "Abort Compare : invalid line filter, entry 2 at offset 3: missing closing parenthesis"},
        {"too much work on a line",
         "^(a|aa)+$",
         {"x", std::string(4000, 'a') + "b"},
         "Abort Compare : line filter 1 needs too much work on line 2 of [2]."},
    };
    for (const Bad& c : cases) {
        jobtest::RecordedJob job;
        FileComparison doc;
        EXPECT_EQ(CompareTexts(doc, Filtered(c.filters), {"x"}, c.b, job.context()), JobEnd::Failed)
            << c.name;
        EXPECT_EQ(job.messages.texts(), Rows{c.message}) << c.name;
        EXPECT_EQ(doc.rowCount(), 0) << c.name;
    }
}

TEST(EngineLineFilters, FilteringSeesTheAbortFlag) {
    LineList list = enginetest::MakeList(Lines(3 * kFilterAbortBlock, "line"));
    const CompareOptions o = MakeCompareOptions(Filtered("part:i"));
    std::atomic<bool> abort{false};
    EXPECT_EQ(FilterLines(list, o, &abort).outcome, FilterOutcome::Done);
    abort = true;
    EXPECT_EQ(FilterLines(list, o, &abort).outcome, FilterOutcome::Aborted);
}

TEST(EngineLineFilters, MarksLeaveTheFilteredPartsAlone) {
    struct MarkCase {
        const char* filters;
        std::string a, b;
        std::vector<ByteSpan> marksA, marksB;
    } cases[] = {
        // The ids differ too, but only the last words are marked.
        {"part:0x[0-9a-f]+", "id 0x1f red", "id 0xbeef blue", {{8, 11}}, {{10, 14}}},
        // A change on both sides of a removed part is marked in two pieces.
        {"part:<[^>]*>", "ab<x>cd", "AB<yy>CD", {{0, 2}, {5, 7}}, {{0, 2}, {6, 8}}},
        // An ignored line has nothing to mark; the other side is marked whole.
        {"^#", "# note", "code", {}, {{0, 4}}},
    };
    for (const MarkCase& c : cases) {
        const CompareOptions o = MakeCompareOptions(Filtered(c.filters));
        const CharDiff marks = ChangedCharacters(c.a, c.b, o);
        EXPECT_EQ(marks.spans[0], c.marksA) << c.filters << ": " << c.a;
        EXPECT_EQ(marks.spans[1], c.marksB) << c.filters << ": " << c.b;
    }
}

} // namespace
} // namespace vel
