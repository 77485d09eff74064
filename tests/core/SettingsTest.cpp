#include "core/settings/Settings.h"
#include "core/settings/ProfileStore.h"
#include "core/settings/SettingKeys.h"
#include "core/text/CodePage.h"
#include "support/ScopedEnv.h"
#include "support/SettingsSupport.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <string>
#include <vector>

using namespace vel;
using namespace vel::test;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

namespace {

VelSettings LoadFrom(MemoryProfileStore& store) {
    VelSettings s;
    LoadSettings(store, s);
    return s;
}

MemoryProfileStore StoreWith(
    std::initializer_list<std::pair<std::pair<std::string, std::string>, std::string>> values) {
    MemoryProfileStore store;
    for (auto& v : values)
        store.values[v.first] = v.second;
    return store;
}

std::string Value(const MemoryProfileStore& store, const char* section, const char* key) {
    auto it = store.values.find({section, key});
    return it == store.values.end() ? "(absent)" : it->second;
}

} // namespace

TEST(SettingsDefaults, EmptyStoreGivesTheTables) {
    MemoryProfileStore empty;
    VelSettings s = LoadFrom(empty);
    // Option: files
    EXPECT_EQ(s.AnalyzeType, 0);
    EXPECT_EQ(s.AccordingRatio, 33);
    EXPECT_EQ(s.IdentifyTabSpace, 0);
    EXPECT_EQ(s.IgnoreBlankLine, 0);
    EXPECT_EQ(s.IgnoreLargeLetter, 0);
    EXPECT_EQ(s.CheckMove, 1);
    EXPECT_EQ(s.BinMode, 0);
    EXPECT_EQ(s.BinSize, 3);
    EXPECT_EQ(s.AreaStart, 0);
    EXPECT_EQ(s.AreaEnd, 0);
    EXPECT_EQ(s.LineStart1, 0);
    EXPECT_EQ(s.LineEnd1, 0);
    EXPECT_EQ(s.LineStart2, 0);
    EXPECT_EQ(s.LineEnd2, 0);
    EXPECT_EQ(s.ReadModeL, 4); // UTF-8 is the internal code page
    EXPECT_EQ(s.ReadModeR, 4);
    EXPECT_EQ(s.ReturnModeL, 0);
    EXPECT_EQ(s.ReturnModeR, 0);
    EXPECT_EQ(s.CompReturnCode, 0);
    EXPECT_EQ(s.IgnoreComment, 0);
    EXPECT_EQ(s.CommentString, "");
    EXPECT_EQ(s.LocaleLang, "Japanese");
    EXPECT_EQ(s.ReadFileBlockSize, 0);
    EXPECT_EQ(s.ReadBlockBytes, 4194304);
    // Option: folders
    EXPECT_EQ(s.CheckCompletely, 1);
    EXPECT_EQ(s.CheckNestDir, 1);
    EXPECT_EQ(s.CheckTimeStamp, 0);
    EXPECT_EQ(s.ExtFilter, -1);
    EXPECT_THAT(s.ExtFilterList, ElementsAre("*"));
    // Option: paths
    EXPECT_EQ(s.CheckShow2PathsDlg, 0);
    EXPECT_EQ(s.InitPath, std::getenv("HOME") ? std::getenv("HOME") : "/");
    EXPECT_EQ(s.InitPath2, "");
    EXPECT_EQ(s.EditorPath, "xdg-open %p");
    EXPECT_EQ(s.DontAdd2MRUfromFolder, 0);
    // Option: display and output
    EXPECT_EQ(s.TabCount, 4);
    EXPECT_EQ(s.GridOn, 0);
    EXPECT_EQ(s.GridWidth, 10);
    EXPECT_EQ(s.HSplit, 0);
    EXPECT_EQ(s.HSyncScroll, 1);
    EXPECT_EQ(s.FlickerOff, 0);
    EXPECT_EQ(s.FileTitle, 1);
    EXPECT_EQ(s.SaveVPos, 1);
    EXPECT_EQ(s.LeftViewRatio, 50);
    EXPECT_EQ(s.HScrollMax, 2048);
    EXPECT_EQ(s.LineNumWidth, 5);
    EXPECT_EQ(s.OnlyDiff, 0);
    EXPECT_EQ(s.FileSaveChars, 50);
    EXPECT_EQ(s.DirSaveChars, 60);
    // Color
    EXPECT_EQ(s.Back, 0x404040u);
    EXPECT_EQ(s.Show, 0x0000FFu);
    EXPECT_EQ(s.Text, 0x000000u);
    EXPECT_EQ(s.Numb, 0x800000u);
    EXPECT_EQ(s.Same, 0xFFFFFFu);
    EXPECT_EQ(s.Def1, 0x00FFFFu);
    EXPECT_EQ(s.Def2, 0xFFFF00u);
    EXPECT_EQ(s.Move, 0xF0B0D0u);
    EXPECT_EQ(s.None, 0x606060u);
    EXPECT_EQ(s.Book, 0x00FF00u);
    EXPECT_EQ(s.LSel, 0x0080FFu);
    EXPECT_EQ(s.Inline1, 0x00C8E8u);
    EXPECT_EQ(s.Inline2, 0xE8C800u);
    EXPECT_EQ(s.InlineDiff, 1);
    EXPECT_EQ(s.TabbedWindows, 0);
    // Fonts and margins
    EXPECT_EQ(s.Font.Name, "FixedSys");
    EXPECT_EQ(s.Font.Size, 14);
    EXPECT_EQ(s.Font.CharSet, 1);
    EXPECT_EQ(s.Font.Style, 0);
    EXPECT_EQ(s.PrintFont.Name, "\xEF\xBC\xAD\xEF\xBC\xB3 \xE3\x82\xB4\xE3\x82\xB7\xE3\x83\x83"
                                "\xE3\x82\xAF"); // "ＭＳ ゴシック"
    EXPECT_EQ(s.PrintFont.Size, 14);
    EXPECT_EQ(s.PrintFont.CharSet, 1);
    EXPECT_EQ(s.PrintFont.Style, 0);
    EXPECT_EQ(s.PrintMargin.Left, 10);
    EXPECT_EQ(s.PrintMargin.Right, 10);
    EXPECT_EQ(s.PrintMargin.Top, 10);
    EXPECT_EQ(s.PrintMargin.Bottom, 10);
    EXPECT_THAT(s.FolderHeader, ElementsAre(140, 80, 8, 0, 115, 0, 0));
    // Pos
    EXPECT_EQ(s.Save, 1);
    EXPECT_EQ(s.FileW, 340);
    EXPECT_EQ(s.FileH, 460);
    EXPECT_EQ(s.DirW, 360);
    EXPECT_EQ(s.DirH, 460);

    ExpectSameSettings(s, DefaultSettings());
    EXPECT_TRUE(empty.writeLog().empty()) << "loading never writes";
}

TEST(SettingsDefaults, TheFirstPathStartsInTheHomeFolder) {
    ScopedEnv home({{"HOME", "/home/somebody"}});
    EXPECT_EQ(DefaultSettings().InitPath, "/home/somebody");
    setenv("HOME", "", 1); // unset or empty: the password database's home, never ""
    EXPECT_NE(DefaultSettings().InitPath, "");
    MemoryProfileStore stored;
    stored.WriteProfileString("Option", "InitPath", "/srv/data");
    VelSettings s;
    LoadSettings(stored, s);
    EXPECT_EQ(s.InitPath, "/srv/data");
}

TEST(SettingsDefaults, FollowTheInternalCodePage) {
    ScopedCodePage sjis(CodePageId::Cp932);
    VelSettings s = DefaultSettings();
    EXPECT_EQ(s.ReadModeL, 0);
    EXPECT_EQ(s.ReadModeR, 0);
    EXPECT_EQ(s.PrintFont.Name, "\x82\x6C\x82\x72 \x83\x53\x83\x56\x83\x62\x83\x4E");
}

TEST(SettingsLoad, LineNumWidthIsClamped) {
    const struct {
        const char* stored;
        int loaded;
    } cases[] = {{"-3", 0}, {"12", 8}, {"0", 0}, {"8", 8}, {"3", 3}, {"-2147483648", 0}};
    for (auto& c : cases) {
        auto store = StoreWith({{{"Option", "LineNumWidth"}, c.stored}});
        EXPECT_EQ(LoadFrom(store).LineNumWidth, c.loaded) << c.stored;
    }
}

TEST(SettingsLoad, ReadBlockBytesFromTheStoredCode) {
    const struct {
        int code;
        int bytes;
    } cases[] = {{0, 4194304},    {-5, 4194304},        {1, 65536},    {128, 8388608},
                 {129, 4227072},  {512, 16777216},      {513, 525312}, {8192, 8388608},
                 {8193, 4194304}, {4194303, 2147482624}};
    for (auto& c : cases) {
        EXPECT_EQ(ReadBlockBytesFor(c.code), c.bytes) << c.code;
        auto store = StoreWith({{{"Option", "ReadFileBlockSize"}, std::to_string(c.code)}});
        VelSettings s = LoadFrom(store);
        // A code beyond the key's range is clamped first (a 32 MiB block at most).
        const int loaded = std::min(c.code, 65536);
        EXPECT_EQ(s.ReadFileBlockSize, loaded);
        EXPECT_EQ(s.ReadBlockBytes, loaded == c.code ? c.bytes : 32 << 20) << c.code;
    }
    // Beyond what fits in 32 bits the block stays a positive whole number of kilobytes.
    for (int code : {4194304, 8388608, INT_MAX}) {
        EXPECT_GT(ReadBlockBytesFor(code), 0) << code;
        EXPECT_EQ(ReadBlockBytesFor(code) % 1024, 0) << code;
    }
}

TEST(SettingsLoad, FilterListsEndAtTheFirstGap) {
    const struct {
        const char* name;
        std::vector<std::pair<std::string, std::string>> stored;
        std::vector<std::string> lists;
    } cases[] = {
        {"nothing stored", {}, {"*"}},
        {"List1 alone", {{"List1", "txt"}}, {"*", "txt"}},
        {"gap after List1",
         {{"List0", "*"}, {"List1", "txt;cpp"}, {"List3", "h"}},
         {"*", "txt;cpp"}},
        {"empty List0", {{"List0", ""}, {"List1", "txt"}}, {}},
        {"own List0", {{"List0", "c;h"}}, {"c;h"}},
    };
    for (auto& c : cases) {
        MemoryProfileStore store;
        for (auto& v : c.stored)
            store.values[{"ExtFilter", v.first}] = v.second;
        EXPECT_EQ(LoadFrom(store).ExtFilterList, c.lists) << c.name;
    }
    MemoryProfileStore full;
    for (int i = 0; i < 40; ++i)
        full.values[{"ExtFilter", "List" + std::to_string(i)}] = "x" + std::to_string(i);
    VelSettings s = LoadFrom(full);
    ASSERT_EQ(s.ExtFilterList.size(), 32u);
    EXPECT_EQ(s.ExtFilterList.back(), "x31");
}

TEST(SettingsLoad, IgnoreBlankLineAlwaysStartsOff) {
    auto store = StoreWith({{{"Option", "IgnoreBlankLine"}, "1"}});
    VelSettings s = LoadFrom(store);
    EXPECT_EQ(s.IgnoreBlankLine, 0);
    for (auto& read : store.readLog())
        EXPECT_NE(read, "Option/IgnoreBlankLine");
}

TEST(SettingsLoad, ValuesOfTheWrongKindGiveTheirDefaults) {
    auto store = StoreWith({{{"Option", "AnalyzeType"}, "abc"},
                            {{"Option", "TabCount"}, "12x"},
                            {{"Option", "GridWidth"}, ""},
                            {{"Option", "AccordingRatio"}, "99999999999"},
                            {{"Font", "Size"}, " 16 "},
                            {{"Color", "Back"}, "-16777216"},
                            {{"Font", "CharSet"}, "-1"},
                            {{"Font", "Style"}, "98304"}});
    VelSettings s = LoadFrom(store);
    EXPECT_EQ(s.AnalyzeType, 0);
    EXPECT_EQ(s.TabCount, 4);
    EXPECT_EQ(s.GridWidth, 10);
    EXPECT_EQ(s.AccordingRatio, 33);
    EXPECT_EQ(s.Font.Size, 16);
    // A colour put in by hand is used as it is, high byte and all.
    EXPECT_EQ(s.Back, 0xFF000000u);
    // The font's character set is a byte and its style a 16-bit word.
    EXPECT_EQ(s.Font.CharSet, 255);
    EXPECT_EQ(s.Font.Style, 0x8000);
}

TEST(SettingsLoad, ColoursPutInByHandAreUsedAsTheyAre) {
    const struct {
        const char* stored;
        std::uint32_t loaded;
    } cases[] = {
        {"-16777216", 0xFF000000u},  // as Vel writes it
        {"4278190080", 0xFF000000u}, // the same colour as an unsigned number
        {"4294967295", 0xFFFFFFFFu}, {" 255 ", 0x000000FFu},
        {"0x00FF00", 0x0000FF00u},   {"0XFFFFFFFF", 0xFFFFFFFFu},
        {"4294967296", 0x404040u}, // beyond 32 bits: the default
        {"0x100000000", 0x404040u},  {"0x", 0x404040u},
        {"red", 0x404040u},          {"", 0x404040u},
        {"-4294967295", 0x404040u},
    };
    for (auto& c : cases) {
        auto store = StoreWith({{{"Color", "Back"}, c.stored}});
        EXPECT_EQ(LoadFrom(store).Back, c.loaded) << c.stored;
    }
}

TEST(SettingsLoad, PhasesReadTheirKeysInOrder) {
    MemoryProfileStore store;
    VelSettings s;
    LoadSettingsFirstPhase(store, s);
    EXPECT_THAT(store.readLog(),
                ElementsAreArray(Keys({{"Pos", "FileW FileH DirW DirH Save"},
                                       {"Option", "HSplit HSyncScroll FlickerOff FileTitle "
                                                  "SaveVPos LeftViewRatio"}})));
    EXPECT_EQ(s.AnalyzeType, 0);
    EXPECT_EQ(s.CheckMove, 0) << "the second phase's values wait for it";

    MemoryProfileStore second;
    LoadSettingsSecondPhase(second, s);
    std::vector<std::string> expected =
        Keys({{"Option",
               "IdentifyTabSpace CheckMove BinMode AnalyzeType BinSize IgnoreLargeLetter "
               "AreaStart AreaEnd ReadModeL ReadModeR ReturnModeL ReturnModeR "
               "CompReturnCode IgnoreComment CommentString LineFilters UseLineFilters LineStart1 "
               "LineEnd1 LineStart2 "
               "LineEnd2 CheckCompletely CheckNestDir FolderTree CheckTimeStamp AccordingRatio "
               "ExtFilter"},
              {"ExtFilter", "List0"},
              {"Option", "CheckShow2PathsDlg InitPath InitPath2 EditorPath DontAdd2MRUfromFolder"},
              {"Color", "Back Same Show Def1 Def2 Text Numb Move None Book LSel Inline1 Inline2"},
              {"Option", "InlineDiff TabbedWindows"},
              {"Font", "Name Size CharSet Style"},
              {"Option", "TabCount GridOn GridWidth"},
              {"PrintFont", "Name Size CharSet Style"},
              {"PrintMargin", "Left Right Top Bottom"},
              {"Option", "OnlyDiff FileSaveChars DirSaveChars HScrollMax"},
              {"FolderHeader", "Header0 Header1 Header2 Header3 Header4 Header5 Header6"},
              {"Option", "LineNumWidth LocaleLang ReadFileBlockSize"}});
    // List0 is there by default, so the loop goes on to List1 and stops at its absence.
    expected.insert(expected.begin() + 28, "ExtFilter/List1");
    EXPECT_THAT(second.readLog(), ElementsAreArray(expected));
}

TEST(SettingsSave, WritesTheOptionsInOrder) {
    MemoryProfileStore store;
    SaveOptions(store, DefaultSettings());
    // List 0 is "*", so only the end mark after it.
    EXPECT_THAT(store.writeLog(), ElementsAreArray(SaveOptionsWrites("List1")));
}

TEST(SettingsSave, OptionsLoadBackAndTheRestStays) {
    VelSettings edited = DistinctSettings();
    MemoryProfileStore store;
    SaveOptions(store, edited);
    VelSettings loaded = LoadFrom(store);
    // What the options sheet edits comes back; what it does not edit is the default.
    EXPECT_EQ(loaded.AnalyzeType, edited.AnalyzeType);
    EXPECT_EQ(loaded.CommentString, edited.CommentString);
    EXPECT_EQ(loaded.ExtFilterList, edited.ExtFilterList);
    EXPECT_EQ(loaded.LSel, edited.LSel);
    EXPECT_EQ(loaded.PrintFont, edited.PrintFont);
    EXPECT_EQ(loaded.Save, edited.Save);
    VelSettings defaults = DefaultSettings();
    EXPECT_EQ(loaded.FileW, defaults.FileW);
    EXPECT_EQ(loaded.LeftViewRatio, defaults.LeftViewRatio);
    EXPECT_EQ(loaded.HScrollMax, defaults.HScrollMax);
    EXPECT_EQ(loaded.LineNumWidth, defaults.LineNumWidth);
    EXPECT_EQ(loaded.LocaleLang, defaults.LocaleLang);
    EXPECT_EQ(loaded.ReadFileBlockSize, defaults.ReadFileBlockSize);
    EXPECT_EQ(loaded.FolderHeader[0], defaults.FolderHeader[0]);
}

TEST(SettingsSave, AllKeysLoadBackEqual) {
    for (CodePageId id : {CodePageId::Utf8, CodePageId::Cp932}) {
        ScopedCodePage page(id);
        VelSettings s = DistinctSettings();
        MemoryProfileStore store;
        WriteAllSettings(store, s);
        ExpectSameSettings(s, LoadFrom(store));
    }
}

TEST(SettingsSave, FilterListsAfterRemoval) {
    MemoryProfileStore store;
    VelSettings s = DefaultSettings();
    s.ExtFilterList = {"*", "txt", "cpp;h"};
    SaveOptions(store, s);
    EXPECT_EQ(Value(store, "ExtFilter", "List2"), "cpp;h");
    EXPECT_FALSE(store.has("ExtFilter", "List0")) << "list 0 is written only when not \"*\"";

    s.ExtFilterList.pop_back();
    SaveOptions(store, s);
    EXPECT_EQ(Value(store, "ExtFilter", "List1"), "txt");
    EXPECT_EQ(Value(store, "ExtFilter", "List2"), "");
    EXPECT_THAT(LoadFrom(store).ExtFilterList, ElementsAre("*", "txt"));
}

TEST(SettingsSave, FilterListLimits) {
    const struct {
        const char* name;
        std::vector<std::string> lists;
        std::vector<std::string> written;
    } cases[] = {
        {"own list 0", {"c;h"}, {"ExtFilter/List0", "ExtFilter/List1"}},
        {"no lists", {}, {"ExtFilter/List0"}},
    };
    for (auto& c : cases) {
        MemoryProfileStore store;
        VelSettings s = DefaultSettings();
        s.ExtFilterList = c.lists;
        SaveOptions(store, s);
        std::vector<std::string> lists;
        for (auto& w : store.writeLog())
            if (w.compare(0, 10, "ExtFilter/") == 0)
                lists.push_back(w);
        EXPECT_EQ(lists, c.written) << c.name;
        EXPECT_EQ(LoadFrom(store).ExtFilterList, c.lists) << c.name;
    }
    // 33 lists: 32 are stored, and no end mark is needed after the 32nd.
    MemoryProfileStore store;
    VelSettings s = DefaultSettings();
    s.ExtFilterList.clear();
    for (int i = 0; i < 33; ++i)
        s.ExtFilterList.push_back(i == 0 ? "*" : "e" + std::to_string(i));
    SaveOptions(store, s);
    EXPECT_FALSE(store.has("ExtFilter", "List32"));
    EXPECT_EQ(Value(store, "ExtFilter", "List31"), "e31");
    EXPECT_EQ(LoadFrom(store).ExtFilterList.size(), 32u);
}

TEST(SettingsFilter, CurrentFilterIsTheSelectedList) {
    VelSettings s = DefaultSettings();
    s.ExtFilterList = {"*", "txt;cpp"};
    const struct {
        int index;
        const char* text;
    } cases[] = {{-1, ""}, {0, "*"}, {1, "txt;cpp"}, {2, ""}, {-7, ""}, {INT_MAX, ""}};
    for (auto& c : cases) {
        s.ExtFilter = c.index;
        EXPECT_EQ(GetCurrentExtFilter(s), c.text) << c.index;
    }
}

TEST(SettingsAccept, ColumnRangeKeepsEndAboveStart) {
    const struct {
        int start, end, storedStart, storedEnd;
    } cases[] = {{30, 10, 0, 10}, {10, 0, 10, 0}, {5, 5, 5, 5}, {3, 10, 3, 10}, {0, 0, 0, 0}};
    for (auto& c : cases) {
        VelSettings before = DefaultSettings(), after = before;
        after.AreaStart = c.start;
        after.AreaEnd = c.end;
        AcceptOptions(before, after);
        EXPECT_EQ(after.AreaStart, c.storedStart) << c.start << ".." << c.end;
        EXPECT_EQ(after.AreaEnd, c.storedEnd) << c.start << ".." << c.end;
        MemoryProfileStore store;
        SaveOptions(store, after);
        EXPECT_EQ(Value(store, "Option", "AreaStart"), std::to_string(c.storedStart));
    }
}

TEST(SettingsAccept, FontChangesReleaseTheirFontObject) {
    const struct {
        const char* name;
        void (*change)(FontSettings&);
    } changes[] = {
        {"Name", [](FontSettings& f) { f.Name = "fixedsys"; }},
        {"Size", [](FontSettings& f) { f.Size = 15; }},
        {"CharSet", [](FontSettings& f) { f.CharSet = 128; }},
        {"Style", [](FontSettings& f) { f.Style = 700; }},
    };
    for (auto& c : changes) {
        VelSettings before = DefaultSettings();
        VelSettings view = before, print = before;
        c.change(view.Font);
        c.change(print.PrintFont);
        AcceptResult rv = AcceptOptions(before, view), rp = AcceptOptions(before, print);
        EXPECT_TRUE(rv.viewFontChanged && !rv.printFontChanged) << c.name;
        EXPECT_TRUE(rp.printFontChanged && !rp.viewFontChanged) << c.name;
    }
    VelSettings same = DefaultSettings();
    same.TabCount = 8;
    AcceptResult r = AcceptOptions(DefaultSettings(), same);
    EXPECT_FALSE(r.viewFontChanged || r.printFontChanged);
}

TEST(SettingsOverride, SetsOneValueAsTheStoreWould) {
    VelSettings s = DefaultSettings();
    const struct {
        const char* key;
        const char* value;
    } cases[] = {{"Option/AnalyzeType", "1"},
                 {"Font/Size", "12"},
                 {"Color/Back", "0x112233"},
                 {"Color/Text", "-1"},
                 {"Font/Name", "Courier New"},
                 {"Option/LineNumWidth", "8"},
                 {"Option/ReadFileBlockSize", "1"},
                 {"ExtFilter/List1", "txt"},
                 {"ExtFilter/List2", "h"},
                 {"ExtFilter/List0", "c"},
                 {"Pos/FileW", "100"},
                 {"FolderHeader/Header6", "30"},
                 {"PrintFont/CharSet", "128"},
                 {"Option/CommentString", ""}};
    for (auto& c : cases) {
        std::string error;
        EXPECT_TRUE(ApplySettingOverride(s, c.key, c.value, &error)) << c.key << ": " << error;
    }
    EXPECT_EQ(s.AnalyzeType, 1);
    EXPECT_EQ(s.Font.Size, 12);
    EXPECT_EQ(s.Back, 0x112233u);
    EXPECT_EQ(s.Text, 0xFFFFFFFFu);
    EXPECT_EQ(s.Font.Name, "Courier New");
    EXPECT_EQ(s.LineNumWidth, 8);
    EXPECT_EQ(s.ReadBlockBytes, 65536);
    EXPECT_THAT(s.ExtFilterList, ElementsAre("c", "txt", "h"));
    EXPECT_EQ(s.FileW, 100);
    EXPECT_EQ(s.FolderHeader[6], 30);
    EXPECT_EQ(s.PrintFont.CharSet, 128);

    // An empty list ends the set there, as an empty stored value does.
    ASSERT_TRUE(ApplySettingOverride(s, "ExtFilter/List1", ""));
    EXPECT_THAT(s.ExtFilterList, ElementsAre("c"));
}

TEST(SettingsOverride, RefusesWhatNoStoredValueTakes) {
    const struct {
        const char* key;
        const char* value;
        const char* errorHas;
    } cases[] = {
        {"Option/NoSuchKey", "1", "unknown setting: Option/NoSuchKey"},
        {"AnalyzeType", "1", "SECTION/NAME"},
        {"option/AnalyzeType", "1", "unknown setting"},
        {"Option/AnalyzeType", "abc", "takes an integer"},
        {"Option/AnalyzeType", "1.5", "takes an integer"},
        {"Option/AnalyzeType", "99999999999", "takes an integer"},
        {"Font/CharSet", "300", "0 to 255"},
        {"Font/Style", "-1", "0 to 65535"},
        // Values that would make a comparison or a report run away.
        {"Option/AccordingRatio", "2147483647",
         "Option/AccordingRatio takes an integer from 0 to 100"},
        {"Option/AccordingRatio", "-2147483648", "from 0 to 100"},
        {"Option/AccordingRatio", "200000", "from 0 to 100"},
        {"Option/TabCount", "2147483647", "Option/TabCount takes an integer from 1 to 8"},
        {"Option/TabCount", "0", "from 1 to 8"},
        {"Option/FileSaveChars", "2147483647", "from 8 to 2048"},
        {"Option/DirSaveChars", "2147483647", "from 16 to 2048"},
        {"Option/DirSaveChars", "15", "from 16 to 2048"},
        {"Option/AnalyzeType", "99", "from 0 to 4"},
        {"Option/BinMode", "-5", "from 0 to 1"},
        {"Option/ReadModeL", "99", "from 0 to 15"},
        {"Option/ReturnModeR", "4", "from 0 to 3"},
        {"Option/LineNumWidth", "12", "from 0 to 8"},
        {"Option/GridWidth", "101", "from 1 to 100"},
        {"Option/ExtFilter", "-2", "from -1 to 31"},
        {"Color/Back", "0x1234567890", "colour"},
        {"Color/Back", "red", "colour"},
        {"Option/IgnoreBlankLine", "1", "always off"},
        {"ExtFilter/List5", "h", "gap"},
        {"ExtFilter/List32", "h", "unknown setting"},
        {"ExtFilter/List01", "h", "unknown setting"},
        {"ExtFilter/List", "h", "unknown setting"},
        {"Pos/x", "10", "unknown setting"},
    };
    for (auto& c : cases) {
        VelSettings s = DefaultSettings();
        std::string error;
        EXPECT_FALSE(ApplySettingOverride(s, c.key, c.value, &error)) << c.key;
        EXPECT_NE(error.find(c.errorHas), std::string::npos) << c.key << ": " << error;
        ExpectSameSettings(DefaultSettings(), s);
    }
}

TEST(SettingsOverride, EveryStoredKeyCanBeSetWithinItsRange) {
    for (const SettingKey* k = SettingKeys(); k->section; ++k) {
        if (k->rule == LoadRule::NotLoaded || k->kind == SettingKind::FilterLists)
            continue;
        std::vector<std::string> values = {"x"};
        if (k->kind != SettingKind::Text)
            values = {"7"};
        if (k->ranged())
            values = {std::to_string(k->minValue), std::to_string(k->maxValue)};
        for (const std::string& value : values) {
            VelSettings s = DefaultSettings();
            EXPECT_TRUE(ApplySettingOverride(s, KeyName(*k), value)) << KeyName(*k) << "=" << value;
            MemoryProfileStore store;
            store.values[{k->section, k->name}] = value;
            ExpectSameSettings(LoadFrom(store), s);
        }
        if (!k->ranged())
            continue;
        EXPECT_LE(k->minValue, k->defaultValue()) << KeyName(*k);
        EXPECT_GE(k->maxValue, k->defaultValue()) << KeyName(*k);
        // Just outside the range: refused by an override, clamped when stored.
        const long long outside[] = {static_cast<long long>(k->minValue) - 1,
                                     static_cast<long long>(k->maxValue) + 1};
        for (long long v : outside) {
            if (v < INT_MIN || v > INT_MAX)
                continue;
            VelSettings s = DefaultSettings();
            std::string error;
            EXPECT_FALSE(ApplySettingOverride(s, KeyName(*k), std::to_string(v), &error))
                << KeyName(*k) << "=" << v;
            EXPECT_NE(error.find(KeyName(*k)), std::string::npos) << error;
            MemoryProfileStore store;
            store.values[{k->section, k->name}] = std::to_string(v);
            const int clamped = v < k->minValue ? k->minValue : k->maxValue;
            // Bytes and words keep the spec's truncation to their width first.
            if (k->kind == SettingKind::Int)
                EXPECT_EQ(k->intValue(LoadFrom(store)), clamped) << KeyName(*k) << "=" << v;
            else
                EXPECT_TRUE(k->inRange(k->intValue(LoadFrom(store)))) << KeyName(*k);
        }
    }
}

TEST(SettingsOverride, RowRangesThatEndBeforeTheyStartAreRefused) {
    const struct {
        std::vector<std::pair<const char*, const char*>> sets;
        const char* errorHas; // null: accepted
    } cases[] = {
        {{{"Option/LineStart1", "10"}, {"Option/LineEnd1", "5"}}, "Option/LineStart1 (10)"},
        {{{"Option/LineEnd2", "5"}, {"Option/LineStart2", "6"}}, "Option/LineEnd2 (5)"},
        // An inverted column range has a meaning in line equality, as a stored one has.
        {{{"Option/AreaStart", "30"}, {"Option/AreaEnd", "10"}}, nullptr},
        {{{"Option/LineStart1", "10"}}, nullptr}, // an end of 0 means none
        {{{"Option/LineStart1", "5"}, {"Option/LineEnd1", "5"}}, nullptr},
        {{{"Option/AreaStart", "10"}, {"Option/AreaEnd", "0"}}, nullptr},
    };
    for (auto& c : cases) {
        VelSettings s = DefaultSettings();
        for (auto& kv : c.sets)
            ASSERT_TRUE(ApplySettingOverride(s, kv.first, kv.second)) << kv.first;
        std::string error;
        EXPECT_EQ(CheckSettingRanges(s, &error), c.errorHas == nullptr) << c.sets[0].first;
        if (c.errorHas) {
            EXPECT_NE(error.find(c.errorHas), std::string::npos) << error;
        }
    }
}

TEST(ProfileStoreInt, ParsesWholeIntegersOnly) {
    const struct {
        const char* text;
        bool ok;
        int value;
    } cases[] = {{"0", true, 0},
                 {"-3", true, -3},
                 {"+12", true, 12},
                 {" 42\t", true, 42},
                 {"2147483647", true, INT_MAX},
                 {"-2147483648", true, INT_MIN},
                 {"2147483648", false, 0},
                 {"-2147483649", false, 0},
                 {"abc", false, 0},
                 {"12x", false, 0},
                 {"", false, 0},
                 {"-", false, 0},
                 {"1 2", false, 0},
                 {"0x10", false, 0}};
    for (auto& c : cases) {
        int v = 0;
        EXPECT_EQ(ParseProfileInt(c.text, v), c.ok) << c.text;
        if (c.ok) {
            EXPECT_EQ(v, c.value) << c.text;
        }
    }
}
