#include "core/settings/SettingKeys.h"

#include "core/paths/PathHelpers.h"
#include "core/settings/ProfileStore.h"
#include "core/text/CodePage.h"

#include <algorithm>
#include <climits>
#include <cstring>
#include <string_view>

namespace vel {
namespace {

// The read modes default to the mode of the internal code page.
constexpr int kNativeReadMode = INT_MIN;

#define VEL_KEY(phase, section, name, kind, rule, def, field)                                      \
    {                                                                                              \
        section, name, SettingKind::kind, phase, LoadRule::rule, def, nullptr,                     \
            [](VelSettings& s) { return &s.field; }, nullptr, nullptr                              \
    }
#define VEL_INT(phase, section, field, def) VEL_KEY(phase, section, #field, Int, Read, def, field)
#define VEL_OPT1(field, def) VEL_INT(1, "Option", field, def)
#define VEL_OPT(field, def) VEL_INT(2, "Option", field, def)
#define VEL_TEXT(section, name, field, def)                                                        \
    {                                                                                              \
        section, name, SettingKind::Text, 2, LoadRule::Read, 0, def, nullptr, nullptr,             \
            [](VelSettings& s) { return &s.field; }                                                \
    }
#define VEL_COLOR(field, def)                                                                      \
    {                                                                                              \
        "Color", #field, SettingKind::Color, 2, LoadRule::Read, static_cast<int>(def), nullptr,    \
            nullptr, [](VelSettings& s) { return &s.field; }, nullptr                              \
    }
#define VEL_FONT(section, nameDefault)                                                             \
    VEL_TEXT(#section, "Name", section.Name, nameDefault),                                         \
        VEL_KEY(2, #section, "Size", Int, Read, 14, section.Size),                                 \
        VEL_KEY(2, #section, "CharSet", Byte, Read, 1, section.CharSet),                           \
        VEL_KEY(2, #section, "Style", Word, Read, 0, section.Style)
#define VEL_HEADER(i, def) VEL_KEY(2, "FolderHeader", "Header" #i, Int, Read, def, FolderHeader[i])

// The default that stands for the user's home folder ($HOME), where a Linux user's
// files live.
const char kHomeFolder[] = "$HOME";

// In load order: the first phase, then the second.
const SettingKey kKeys[] = {
    VEL_INT(1, "Pos", FileW, 340),
    VEL_INT(1, "Pos", FileH, 460),
    VEL_INT(1, "Pos", DirW, 360),
    VEL_INT(1, "Pos", DirH, 460),
    VEL_INT(1, "Pos", Save, 1),
    VEL_OPT1(HSplit, 0),
    VEL_OPT1(HSyncScroll, 1),
    VEL_OPT1(FlickerOff, 0),
    VEL_OPT1(FileTitle, 1),
    VEL_OPT1(SaveVPos, 1),
    VEL_OPT1(LeftViewRatio, 50),

    VEL_OPT(IdentifyTabSpace, 0),
    VEL_KEY(2, "Option", "IgnoreBlankLine", Int, NotLoaded, 0, IgnoreBlankLine),
    VEL_OPT(CheckMove, 1),
    VEL_OPT(BinMode, 0),
    VEL_OPT(AnalyzeType, 0),
    VEL_OPT(BinSize, 3),
    VEL_OPT(IgnoreLargeLetter, 0),
    VEL_OPT(AreaStart, 0),
    VEL_OPT(AreaEnd, 0),
    VEL_OPT(ReadModeL, kNativeReadMode),
    VEL_OPT(ReadModeR, kNativeReadMode),
    VEL_OPT(ReturnModeL, 0),
    VEL_OPT(ReturnModeR, 0),
    VEL_OPT(CompReturnCode, 0),
    VEL_OPT(IgnoreComment, 0),
    VEL_TEXT("Option", "CommentString", CommentString, ""),
    VEL_OPT(LineStart1, 0),
    VEL_OPT(LineEnd1, 0),
    VEL_OPT(LineStart2, 0),
    VEL_OPT(LineEnd2, 0),
    VEL_OPT(CheckCompletely, 1),
    VEL_OPT(CheckNestDir, 1),
    VEL_OPT(CheckTimeStamp, 0),
    VEL_OPT(AccordingRatio, 33),
    VEL_OPT(ExtFilter, -1),
    {"ExtFilter", "List", SettingKind::FilterLists, 2, LoadRule::Read, 0, "*", nullptr, nullptr,
     nullptr},
    VEL_OPT(CheckShow2PathsDlg, 0),
    VEL_TEXT("Option", "InitPath", InitPath, kHomeFolder),
    VEL_TEXT("Option", "InitPath2", InitPath2, ""),
    VEL_TEXT("Option", "EditorPath", EditorPath, "xdg-open %p"),
    VEL_OPT(DontAdd2MRUfromFolder, 0),
    VEL_COLOR(Back, 0x404040),
    VEL_COLOR(Same, 0xFFFFFF),
    VEL_COLOR(Show, 0x0000FF),
    VEL_COLOR(Def1, 0x00FFFF),
    VEL_COLOR(Def2, 0xFFFF00),
    VEL_COLOR(Text, 0x000000),
    VEL_COLOR(Numb, 0x800000),
    VEL_COLOR(Move, 0x606060),
    VEL_COLOR(None, 0x606060),
    VEL_COLOR(Book, 0x00FF00),
    VEL_COLOR(LSel, 0x0080FF),
    VEL_FONT(Font, "FixedSys"),
    VEL_OPT(TabCount, 4),
    VEL_OPT(GridOn, 0),
    VEL_OPT(GridWidth, 10),
    VEL_FONT(PrintFont,
             "\xEF\xBC\xAD\xEF\xBC\xB3 \xE3\x82\xB4\xE3\x82\xB7\xE3\x83\x83\xE3\x82\xAF"),
    VEL_KEY(2, "PrintMargin", "Left", Int, Read, 10, PrintMargin.Left),
    VEL_KEY(2, "PrintMargin", "Right", Int, Read, 10, PrintMargin.Right),
    VEL_KEY(2, "PrintMargin", "Top", Int, Read, 10, PrintMargin.Top),
    VEL_KEY(2, "PrintMargin", "Bottom", Int, Read, 10, PrintMargin.Bottom),
    VEL_OPT(OnlyDiff, 0),
    VEL_OPT(FileSaveChars, 50),
    VEL_OPT(DirSaveChars, 60),
    VEL_OPT(HScrollMax, 2048),
    VEL_HEADER(0, 140),
    VEL_HEADER(1, 80),
    VEL_HEADER(2, 8),
    VEL_HEADER(3, 0),
    VEL_HEADER(4, 115),
    VEL_HEADER(5, 0),
    VEL_HEADER(6, 0),
    VEL_KEY(2, "Option", "LineNumWidth", Int, ClampLineNumWidth, 5, LineNumWidth),
    VEL_TEXT("Option", "LocaleLang", LocaleLang, "Japanese"),
    VEL_KEY(2, "Option", "ReadFileBlockSize", Int, BlockSize, 0, ReadFileBlockSize),
    {nullptr, nullptr, SettingKind::Int, 0, LoadRule::Read, 0, nullptr, nullptr, nullptr, nullptr},
};

#undef VEL_HEADER
#undef VEL_FONT
#undef VEL_COLOR
#undef VEL_TEXT
#undef VEL_OPT
#undef VEL_OPT1
#undef VEL_INT
#undef VEL_KEY

std::string ListName(int i) {
    return "List" + std::to_string(i);
}

// Step 3 of the load: List0, List1, ... until the first empty value; at most 32.
void LoadExtFilterLists(ProfileStore& store, VelSettings& s) {
    s.ExtFilterList.clear();
    for (int i = 0; i < kMaxExtFilterLists; ++i) {
        std::string v = store.GetProfileString("ExtFilter", ListName(i), i == 0 ? "*" : "");
        if (v.empty())
            break;
        s.ExtFilterList.push_back(std::move(v));
    }
}

// List 0 is written only when it is not "*"; an empty value after the last list stops
// the load loop there, so that lists removed since the last save are not found again.
void SaveExtFilterLists(ProfileStore& store, const std::vector<std::string>& lists) {
    const int n = static_cast<int>(std::min<std::size_t>(lists.size(), kMaxExtFilterLists));
    for (int i = 0; i < n; ++i)
        if (i != 0 || lists[0] != "*")
            store.WriteProfileString("ExtFilter", ListName(i), lists[i]);
    if (n < kMaxExtFilterLists)
        store.WriteProfileString("ExtFilter", ListName(n), "");
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// Digits of base 10 or 16 that fit in 32 bits, unsigned.
bool ParseUnsigned(std::string_view digits, unsigned base, std::uint32_t& out) {
    if (digits.empty())
        return false;
    std::uint64_t v = 0;
    for (char c : digits) {
        const int d = HexDigit(c);
        if (d < 0 || static_cast<unsigned>(d) >= base)
            return false;
        v = v * base + static_cast<unsigned>(d);
        if (v > 0xFFFFFFFFu)
            return false;
    }
    out = static_cast<std::uint32_t>(v);
    return true;
}

} // namespace

bool ParseColorValue(const std::string& text, std::uint32_t& out) {
    if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X'))
        return ParseUnsigned(std::string_view(text).substr(2), 16, out);
    int v = 0;
    if (ParseProfileInt(text, v)) {
        out = static_cast<std::uint32_t>(v);
        return true;
    }
    // A colour written by hand as the unsigned number it is (0xFF000000 as 4278190080).
    std::string_view t = text;
    while (!t.empty() && (t.front() == ' ' || t.front() == '\t'))
        t.remove_prefix(1);
    while (!t.empty() && (t.back() == ' ' || t.back() == '\t'))
        t.remove_suffix(1);
    if (!t.empty() && t.front() == '+')
        t.remove_prefix(1);
    return ParseUnsigned(t, 10, out);
}

int SettingKey::defaultValue() const {
    return defaultInt == kNativeReadMode ? InternalCodePage().nativeReadMode() : defaultInt;
}

std::string SettingKey::defaultString() const {
    if (defaultText == kHomeFolder)
        return HomeFolder();
    return defaultText ? InternalCodePage().fromUtf8(defaultText) : std::string();
}

const SettingKey* SettingKeys() {
    return kKeys;
}

const SettingKey* FindSettingKey(const std::string& section, const std::string& name) {
    for (const SettingKey* k = kKeys; k->section; ++k)
        if (section == k->section && name == k->name)
            return k;
    return nullptr;
}

void ApplyLoadRule(const SettingKey& key, VelSettings& s) {
    switch (key.rule) {
    case LoadRule::Read:
        break;
    case LoadRule::NotLoaded:
        *key.intField(s) = key.defaultValue();
        break;
    case LoadRule::ClampLineNumWidth:
        s.LineNumWidth = std::clamp(s.LineNumWidth, 0, 8);
        break;
    case LoadRule::BlockSize:
        s.ReadBlockBytes = ReadBlockBytesFor(s.ReadFileBlockSize);
        break;
    }
}

void LoadSettingKey(ProfileStore& store, const SettingKey& key, VelSettings& s) {
    if (key.rule != LoadRule::NotLoaded) {
        const std::string section = key.section, name = key.name;
        switch (key.kind) {
        case SettingKind::Int:
            *key.intField(s) = store.GetProfileInt(section, name, key.defaultValue());
            break;
        case SettingKind::Byte:
            *key.intField(s) = store.GetProfileInt(section, name, key.defaultValue()) & 0xFF;
            break;
        case SettingKind::Word:
            *key.intField(s) = store.GetProfileInt(section, name, key.defaultValue()) & 0xFFFF;
            break;
        case SettingKind::Color:
            // Read as text, so that a colour put in by hand as an unsigned number or as
            // 0xBBGGRR is used as it is, whatever its high byte.
            if (!ParseColorValue(store.GetProfileString(section, name, ""), *key.colorField(s)))
                *key.colorField(s) = static_cast<std::uint32_t>(key.defaultValue());
            break;
        case SettingKind::Text:
            *key.textField(s) = store.GetProfileString(section, name, key.defaultString());
            break;
        case SettingKind::FilterLists:
            LoadExtFilterLists(store, s);
            break;
        }
    }
    ApplyLoadRule(key, s);
}

void CopySettingKey(const SettingKey& key, const VelSettings& from, VelSettings& to) {
    if (key.intField)
        *key.intField(to) = key.intValue(from);
    else if (key.colorField)
        *key.colorField(to) = key.colorValue(from);
    else if (key.textField)
        *key.textField(to) = key.textValue(from);
    else if (key.kind == SettingKind::FilterLists)
        to.ExtFilterList = from.ExtFilterList;
}

void WriteSettingKey(ProfileStore& store, const SettingKey& key, const VelSettings& s) {
    const std::string section = key.section, name = key.name;
    switch (key.kind) {
    case SettingKind::Int:
    case SettingKind::Byte:
    case SettingKind::Word:
        store.WriteProfileInt(section, name, key.intValue(s));
        break;
    case SettingKind::Color:
        store.WriteProfileInt(section, name, static_cast<int>(key.colorValue(s)));
        break;
    case SettingKind::Text:
        store.WriteProfileString(section, name, key.textValue(s));
        break;
    case SettingKind::FilterLists:
        SaveExtFilterLists(store, s.ExtFilterList);
        break;
    }
}

} // namespace vel
