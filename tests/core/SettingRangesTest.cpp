// The ranges of the edited settings and the copy of what the options sheet edits.

#include "core/settings/SettingRanges.h"
#include "core/settings/Settings.h"
#include "support/SettingsSupport.h"

#include <gtest/gtest.h>

#include <climits>

using namespace vel;
using namespace vel::test;

namespace {

TEST(SettingRanges, NameNumericKeysAndHoldTheirDefaults) {
    const VelSettings defaults = DefaultSettings();
    int ranged = 0;
    for (const SettingKey* k = SettingKeys(); k->section; ++k) {
        const SettingRange* r = FindSettingRange(k->section, k->name);
        if (!r)
            continue;
        ++ranged;
        SCOPED_TRACE(KeyName(*k));
        ASSERT_NE(k->intField, nullptr);
        EXPECT_LE(r->min, r->max);
        EXPECT_GE(k->intValue(defaults), r->min);
        EXPECT_LE(k->intValue(defaults), r->max);
    }
    EXPECT_GE(ranged, 43); // every number the options sheet edits, and more
    const SettingRange* rows = FindSettingRange("Option", "LineStart1");
    ASSERT_NE(rows, nullptr);
    EXPECT_EQ(rows->min, 0) << "a row range starts at a line, never before the file";
    EXPECT_EQ(FindSettingRange("Option", "CommentString"), nullptr);
    EXPECT_EQ(FindSettingRange("Option", "IgnoreBlankLine"), nullptr) << "always off";
}

TEST(SettingRanges, ClampMovesOnlyValuesOutside) {
    VelSettings s = DefaultSettings();
    s.TabCount = 0;
    s.AccordingRatio = INT_MAX;
    s.FileSaveChars = 7;
    s.AnalyzeType = -3;
    s.GridWidth = 55;
    s.LineStart1 = -9;
    s.PrintMargin.Top = -1;
    ClampSettingsToRanges(s);
    EXPECT_EQ(s.TabCount, 1);
    EXPECT_EQ(s.AccordingRatio, 100);
    EXPECT_EQ(s.FileSaveChars, 8);
    EXPECT_EQ(s.AnalyzeType, 0);
    EXPECT_EQ(s.GridWidth, 55);
    EXPECT_EQ(s.LineStart1, 0);
    EXPECT_EQ(s.PrintMargin.Top, 0);
}

TEST(SettingsCopy, CopiesWhatSaveOptionsWritesAndNothingElse) {
    const ScopedCodePage utf8(CodePageId::Utf8);
    const VelSettings from = DistinctSettings();
    VelSettings to = DefaultSettings();
    CopySavedOptions(from, to);
    MemoryProfileStore a, b;
    SaveOptions(a, from);
    SaveOptions(b, to);
    EXPECT_EQ(a.values, b.values);
    const VelSettings defaults = DefaultSettings();
    EXPECT_EQ(to.LineNumWidth, defaults.LineNumWidth);
    EXPECT_EQ(to.HScrollMax, defaults.HScrollMax);
    EXPECT_EQ(to.LocaleLang, defaults.LocaleLang);
    EXPECT_EQ(to.FolderHeader[0], defaults.FolderHeader[0]);
    EXPECT_EQ(to.FileW, defaults.FileW);
}

} // namespace
