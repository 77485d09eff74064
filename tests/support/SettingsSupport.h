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
                    "CompReturnCode AreaStart AreaEnd IgnoreComment CommentString LineFilters "
                    "UseLineFilters LineStart1 "
                    "LineEnd1 LineStart2 LineEnd2 CheckCompletely CheckNestDir FolderTree CheckTimeStamp "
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

// Every value off its default and within what loading keeps (each key's range, the
// high bits of a byte and of a word); strings carry what an INI file must quote or
// escape, and Japanese text in the internal code page. The values go in as overrides,
// through the key table's own dispatch from a key to its field.
inline VelSettings DistinctSettings() {
    VelSettings s = DefaultSettings();
    const VelSettings defaults = s;
    const CodePage& cp = InternalCodePage();
    auto set = [&s](const std::string& key, const std::string& value) {
        std::string error;
        if (!ApplySettingOverride(s, key, value, &error))
            ADD_FAILURE() << error;
    };
    int n = 0;
    for (const SettingKey* k = SettingKeys(); k->section; ++k, ++n) {
        if (k->rule == LoadRule::NotLoaded)
            continue;
        const std::string key = KeyName(*k);
        if (k->kind == SettingKind::FilterLists) {
            const std::string lists[] = {"*", "txt;cpp", "h, hpp", cp.fromUtf8("\xE8\xA1\xA8")};
            for (int i = 0; i < 4; ++i)
                set("ExtFilter/List" + std::to_string(i), lists[i]);
        } else if (k->textField) {
            set(key, cp.fromUtf8(" @lead, \"quoted\" \\ %p ; \xE6\xAF\x94\xE8\xBC\x83 ") + k->name);
        } else if (k->colorField) {
            set(key, std::to_string(0xFF000000u | static_cast<std::uint32_t>(n)));
        } else {
            const int wanted =
                k->kind == SettingKind::Int ? 1000 + n * 7 - 300 : k->maxValue - n % 50;
            set(key, std::to_string(DistinctInRange(*k, wanted, n)));
        }
        if (SameSettingKey(*k, s, defaults))
            ADD_FAILURE() << key << " kept its default";
    }
    return s;
}

// Writes every stored key of the record, the lists included.
inline void WriteAllSettings(ProfileStore& store, const VelSettings& s) {
    for (const SettingKey* k = SettingKeys(); k->section; ++k)
        WriteSettingKey(store, *k, s);
}

// One key of a record as the store would hold it ("List0=* List1=txt"), for messages.
inline std::string StoredText(const SettingKey& k, const VelSettings& s) {
    MemoryProfileStore store;
    WriteSettingKey(store, k, s);
    std::string out;
    for (const auto& [key, value] : store.values)
        out += key.second + "=" + value + " ";
    return out;
}

inline void ExpectSameSettings(const VelSettings& e, const VelSettings& a) {
    for (const SettingKey* k = SettingKeys(); k->section; ++k)
        EXPECT_TRUE(SameSettingKey(*k, e, a))
            << KeyName(*k) << ": expected " << StoredText(*k, e) << "but got " << StoredText(*k, a);
    EXPECT_EQ(e.ReadBlockBytes, a.ReadBlockBytes);
}

} // namespace vel::test
