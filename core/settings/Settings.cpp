#include "core/settings/Settings.h"

#include "core/settings/ProfileStore.h"
#include "core/settings/SettingKeys.h"

#include <climits>
#include <utility>

namespace vel {
namespace {

void LoadPhase(ProfileStore& store, VelSettings& s, int phase) {
    for (const SettingKey* k = SettingKeys(); k->section; ++k)
        if (k->phase == phase)
            LoadSettingKey(store, *k, s);
}

struct SaveGroup {
    const char* section;
    std::vector<const char*> names;
};

// What the options sheet edits, in the order it is written. "List" of ExtFilter writes
// the filter lists by their own rule.
const std::vector<SaveGroup>& SaveOrder() {
    static const std::vector<SaveGroup> order = {
        {"Option",
         {"AnalyzeType",     "IdentifyTabSpace",  "IgnoreBlankLine", "CheckMove",  "BinMode",
          "BinSize",         "IgnoreLargeLetter", "ReadModeL",       "ReadModeR",  "ReturnModeL",
          "ReturnModeR",     "CompReturnCode",    "AreaStart",       "AreaEnd",    "IgnoreComment",
          "CommentString",   "LineFilters",       "UseLineFilters",  "LineStart1",        "LineEnd1",        "LineStart2", "LineEnd2",
          "CheckCompletely", "CheckNestDir",      "FolderTree",      "CheckTimeStamp",
          "ExtFilter"}},
        {"ExtFilter", {"List"}},
        {"Option",
         {"AccordingRatio", "CheckShow2PathsDlg", "InitPath", "InitPath2", "EditorPath",
          "DontAdd2MRUfromFolder"}},
        {"Color",
         {"Back", "Same", "Show", "Def1", "Def2", "Text", "Numb", "Move", "None", "Book", "LSel",
          "Inline1", "Inline2"}},
        {"Font", {"Name", "Size", "CharSet", "Style"}},
        {"Option", {"TabCount", "GridOn", "GridWidth", "HSplit", "HSyncScroll"}},
        {"Pos", {"Save"}},
        {"Option", {"FlickerOff", "FileTitle", "SaveVPos", "InlineDiff"}},
        {"PrintFont", {"Name", "Size", "CharSet", "Style"}},
        {"PrintMargin", {"Left", "Right", "Top", "Bottom"}},
        {"Option", {"OnlyDiff", "FileSaveChars", "DirSaveChars"}},
    };
    return order;
}

bool Fail(std::string* error, std::string text) {
    if (error)
        *error = std::move(text);
    return false;
}

// The index of a list name's number: "0".."31" without leading zeros, else -1.
int FilterListIndex(const std::string& digits) {
    if (digits.empty() || digits.size() > 2 || (digits.size() == 2 && digits[0] == '0'))
        return -1;
    int i = 0;
    for (char c : digits) {
        if (c < '0' || c > '9')
            return -1;
        i = i * 10 + (c - '0');
    }
    return i < kMaxExtFilterLists ? i : -1;
}

// An override of ListN acts as a stored value would: it replaces list N, an empty value
// ends the set there, and N may extend the set by one list but not leave a gap.
bool OverrideFilterList(VelSettings& s, const std::string& key, const std::string& digits,
                        const std::string& value, std::string* error) {
    const int i = FilterListIndex(digits);
    if (i < 0)
        return Fail(error, "unknown setting: " + key);
    const int n = static_cast<int>(s.ExtFilterList.size());
    if (i > n)
        return Fail(error, key + " would follow a gap: the lists set now are List0..List" +
                               std::to_string(n - 1) + ", so the next one is List" +
                               std::to_string(n));
    if (value.empty())
        s.ExtFilterList.resize(static_cast<std::size_t>(i));
    else if (i == n)
        s.ExtFilterList.push_back(value);
    else
        s.ExtFilterList[static_cast<std::size_t>(i)] = value;
    return true;
}

bool OverrideInt(const SettingKey& k, VelSettings& s, const std::string& key,
                 const std::string& value, std::string* error) {
    int v = 0;
    const bool parsed = ParseProfileInt(value, v);
    if (!parsed || !k.inRange(v))
        return Fail(error, key + " takes an integer from " + std::to_string(k.minValue) + " to " +
                               std::to_string(k.maxValue) + ", not " +
                               (parsed ? value : "\"" + value + "\""));
    *k.intField(s) = v;
    return true;
}

// A range that ends before it starts (an end of 0 means no end).
bool CheckRange(const char* first, int from, const char* last, int to, std::string* error) {
    if (to == 0 || from <= to)
        return true;
    return Fail(error, std::string("Option/") + first + " (" + std::to_string(from) +
                           ") lies after Option/" + last + " (" + std::to_string(to) +
                           "): the range would be empty");
}

} // namespace

VelSettings DefaultSettings() {
    MemoryProfileStore empty;
    VelSettings s;
    LoadSettings(empty, s);
    return s;
}

void LoadSettingsFirstPhase(ProfileStore& store, VelSettings& s) {
    LoadPhase(store, s, 1);
}

void LoadSettingsSecondPhase(ProfileStore& store, VelSettings& s) {
    LoadPhase(store, s, 2);
}

void SaveOptions(ProfileStore& store, const VelSettings& s) {
    for (const SaveGroup& g : SaveOrder())
        for (const char* name : g.names)
            if (const SettingKey* k = FindSettingKey(g.section, name))
                WriteSettingKey(store, *k, s);
}

void CopySavedOptions(const VelSettings& from, VelSettings& to) {
    for (const SaveGroup& g : SaveOrder())
        for (const char* name : g.names)
            if (const SettingKey* k = FindSettingKey(g.section, name))
                CopySettingKey(*k, from, to);
}

std::string GetCurrentExtFilter(const VelSettings& s) {
    if (s.ExtFilter < 0 || static_cast<std::size_t>(s.ExtFilter) >= s.ExtFilterList.size())
        return std::string();
    return s.ExtFilterList[static_cast<std::size_t>(s.ExtFilter)];
}

int ReadBlockBytesFor(int code) {
    long long kb;
    if (code <= 0)
        kb = 4096;
    else if (code <= 128)
        kb = code * 64LL;
    else if (code <= 512)
        kb = code * 32LL;
    else if (code <= 8192)
        kb = code;
    else
        kb = code / 2;
    // Codes above 4,194,303 would overflow: they get the largest whole number of
    // kilobytes that fits.
    const long long maxKb = INT_MAX / 1024;
    return static_cast<int>((kb < maxKb ? kb : maxKb) * 1024);
}

AcceptResult AcceptOptions(const VelSettings& before, VelSettings& after) {
    if (after.AreaEnd != 0 && after.AreaEnd < after.AreaStart)
        after.AreaStart = 0;
    AcceptResult r;
    r.viewFontChanged = before.Font != after.Font;
    r.printFontChanged = before.PrintFont != after.PrintFont;
    return r;
}

bool CheckSettingRanges(const VelSettings& s, std::string* error) {
    // An inverted column range is not refused: the comparison gives it a meaning (no
    // byte of a line lies in it, or under ignore-case the bytes from its start on),
    // the same whether the settings file holds it or an override makes it.
    return CheckRange("LineStart1", s.LineStart1, "LineEnd1", s.LineEnd1, error) &&
           CheckRange("LineStart2", s.LineStart2, "LineEnd2", s.LineEnd2, error);
}

bool ApplySettingOverride(VelSettings& s, const std::string& key, const std::string& value,
                          std::string* error) {
    const std::size_t slash = key.find('/');
    if (slash == std::string::npos)
        return Fail(error, "a setting is named SECTION/NAME (Option/AnalyzeType), not " + key);
    const std::string section = key.substr(0, slash), name = key.substr(slash + 1);
    if (section == "ExtFilter" && name.compare(0, 4, "List") == 0)
        return OverrideFilterList(s, key, name.substr(4), value, error);
    const SettingKey* k = FindSettingKey(section, name);
    if (!k || k->kind == SettingKind::FilterLists)
        return Fail(error, "unknown setting: " + key);
    if (k->rule == LoadRule::NotLoaded)
        return Fail(error, key + " cannot be set: it is always off");
    switch (k->kind) {
    case SettingKind::Int:
    case SettingKind::Byte:
    case SettingKind::Word:
        if (!OverrideInt(*k, s, key, value, error))
            return false;
        break;
    case SettingKind::Color:
        if (!ParseColorValue(value, *k->colorField(s)))
            return Fail(error, key + " takes a colour as an integer (decimal or 0xBBGGRR), not \"" +
                                   value + "\"");
        break;
    case SettingKind::Text:
        *k->textField(s) = value;
        break;
    case SettingKind::FilterLists:
        break;
    }
    ApplyLoadRule(*k, s);
    return true;
}

} // namespace vel
