#pragma once
// Helpers shared by the settings tests of the core and the platform: a record whose
// every stored value differs from its default, writing every key of it, and a
// key-by-key comparison that names the first key that differs.

#include "core/settings/ProfileStore.h"
#include "core/settings/SettingKeys.h"
#include "core/settings/Settings.h"
#include "core/text/CodePage.h"
#include "support/ScopedCodePage.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vel::test {

inline std::string KeyName(const SettingKey& k) {
    return std::string(k.section) + "/" + k.name;
}

// Splits "A/b c d; E/f" shorthand into the "Section/Key" form of the store's logs.
inline std::vector<std::string>
Keys(std::initializer_list<std::pair<const char*, const char*>> groups) {
    std::vector<std::string> out;
    for (auto& g : groups) {
        std::string names = g.second;
        std::size_t b = 0;
        while (b < names.size()) {
            std::size_t e = names.find(' ', b);
            if (e == std::string::npos)
                e = names.size();
            out.push_back(std::string(g.first) + "/" + names.substr(b, e - b));
            b = e + 1;
        }
    }
    return out;
}

// The writes of SaveOptions in their order; `lists` names the ExtFilter values written.
inline std::vector<std::string> SaveOptionsWrites(const char* lists) {
    return Keys(
        {{"Option", "AnalyzeType IdentifyTabSpace IgnoreBlankLine CheckMove BinMode BinSize "
                    "IgnoreLargeLetter ReadModeL ReadModeR ReturnModeL ReturnModeR "
                    "CompReturnCode AreaStart AreaEnd IgnoreComment CommentString LineStart1 "
                    "LineEnd1 LineStart2 LineEnd2 CheckCompletely CheckNestDir CheckTimeStamp "
                    "ExtFilter"},
         {"ExtFilter", lists},
         {"Option", "AccordingRatio CheckShow2PathsDlg InitPath InitPath2 EditorPath "
                    "DontAdd2MRUfromFolder"},
         {"Color", "Back Same Show Def1 Def2 Text Numb Move None Book LSel Inline1 Inline2"},
         {"Font", "Name Size CharSet Style"},
         {"Option", "TabCount GridOn GridWidth HSplit HSyncScroll"},
         {"Pos", "Save"},
         {"Option", "FlickerOff FileTitle SaveVPos InlineDiff"},
         {"PrintFont", "Name Size CharSet Style"},
         {"PrintMargin", "Left Right Top Bottom"},
         {"Option", "OnlyDiff FileSaveChars DirSaveChars"}});
}

// `wanted` when the key's range holds it, else a value of the range picked by n; never
// the key's default (unless the range holds nothing else).
inline int DistinctInRange(const SettingKey& k, int wanted, int n) {
    if (k.inRange(wanted) && wanted != k.defaultValue())
        return wanted;
    const long long span = static_cast<long long>(k.maxValue) - k.minValue + 1;
    int v = static_cast<int>(k.minValue + n % span);
    if (v == k.defaultValue())
        v = static_cast<int>(k.minValue + (n + 1) % span);
    return v;
}

// Every value off its default and within what loading keeps (each key's range, a
// byte, a word); strings carry what an INI file must quote or escape, and Japanese
// text in the internal code page.
inline VelSettings DistinctSettings() {
    VelSettings s = DefaultSettings();
    const CodePage& cp = InternalCodePage();
    int n = 0;
    for (const SettingKey* k = SettingKeys(); k->section; ++k, ++n) {
        if (k->rule == LoadRule::NotLoaded)
            continue;
        switch (k->kind) {
        case SettingKind::Int:
            *k->intField(s) = DistinctInRange(*k, 1000 + n * 7 - 300, n);
            break;
        case SettingKind::Byte:
            *k->intField(s) = 200 + n % 50;
            break;
        case SettingKind::Word:
            *k->intField(s) = 0x8000 | (700 + n);
            break;
        case SettingKind::Color:
            *k->colorField(s) = 0xFF000000u | static_cast<std::uint32_t>(n);
            break;
        case SettingKind::Text:
            *k->textField(s) =
                cp.fromUtf8(" @lead, \"quoted\" \\ %p ; \xE6\xAF\x94\xE8\xBC\x83 ") + k->name;
            break;
        case SettingKind::FilterLists:
            s.ExtFilterList = {"*", "txt;cpp", "h, hpp", cp.fromUtf8("\xE8\xA1\xA8")};
            break;
        }
    }
    s.ReadBlockBytes = ReadBlockBytesFor(s.ReadFileBlockSize);
    return s;
}

// Writes every stored key of the record, the lists included.
inline void WriteAllSettings(ProfileStore& store, const VelSettings& s) {
    for (const SettingKey* k = SettingKeys(); k->section; ++k)
        WriteSettingKey(store, *k, s);
}

inline void ExpectSameSettings(const VelSettings& e, const VelSettings& a) {
    for (const SettingKey* k = SettingKeys(); k->section; ++k) {
        switch (k->kind) {
        case SettingKind::Int:
        case SettingKind::Byte:
        case SettingKind::Word:
            EXPECT_EQ(k->intValue(e), k->intValue(a)) << KeyName(*k);
            break;
        case SettingKind::Color:
            EXPECT_EQ(k->colorValue(e), k->colorValue(a)) << KeyName(*k);
            break;
        case SettingKind::Text:
            EXPECT_EQ(k->textValue(e), k->textValue(a)) << KeyName(*k);
            break;
        case SettingKind::FilterLists:
            EXPECT_EQ(e.ExtFilterList, a.ExtFilterList) << KeyName(*k);
            break;
        }
    }
    EXPECT_EQ(e.ReadBlockBytes, a.ReadBlockBytes);
}

} // namespace vel::test
