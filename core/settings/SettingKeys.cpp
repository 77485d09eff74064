#include "core/settings/SettingKeys.h"

#include "core/paths/PathHelpers.h"
#include "core/settings/ProfileStore.h"
#include "core/text/CodePage.h"
#include "core/text/Encoding.h"

#include <algorithm>
#include <climits>
#include <cstring>
#include <string_view>

namespace vel {
namespace {

// The read modes default to the mode of the internal code page.
constexpr int kNativeReadMode = INT_MIN;

#define VEL_KEY(phase, section, name, kind, rule, def, field, lo, hi)                              \
    {                                                                                              \
        section, name, SettingKind::kind, phase, LoadRule::rule, def, lo, hi, nullptr,             \
            [](VelSettings& s) { return &s.field; }, nullptr, nullptr                              \
    }
#define VEL_INT(phase, section, field, def, lo, hi)                                                \
    VEL_KEY(phase, section, #field, Int, Read, def, field, lo, hi)
#define VEL_OPT1(field, def, lo, hi) VEL_INT(1, "Option", field, def, lo, hi)
#define VEL_OPT(field, def, lo, hi) VEL_INT(2, "Option", field, def, lo, hi)
// A check box: 0 or 1.
#define VEL_FLAG1(field, def) VEL_OPT1(field, def, 0, 1)
#define VEL_FLAG(field, def) VEL_OPT(field, def, 0, 1)
#define VEL_TEXT(section, name, field, def)                                                        \
    {                                                                                              \
        section, name, SettingKind::Text, 2, LoadRule::Read, 0, 0, 0, def, nullptr, nullptr,       \
            [](VelSettings& s) { return &s.field; }                                                \
    }
#define VEL_COLOR(field, def)                                                                      \
    {                                                                                              \
        "Color", #field, SettingKind::Color, 2, LoadRule::Read, static_cast<int>(def), 0, 0,       \
            nullptr, nullptr, [](VelSettings& s) { return &s.field; }, nullptr                     \
    }
#define VEL_FONT(section, nameDefault)                                                             \
    VEL_TEXT(#section, "Name", section.Name, nameDefault),                                         \
        VEL_KEY(2, #section, "Size", Int, Read, 14, section.Size, 1, kMaxFontPoints),              \
        VEL_KEY(2, #section, "CharSet", Byte, Read, 1, section.CharSet, 0, 255),                   \
        VEL_KEY(2, #section, "Style", Word, Read, 0, section.Style, 0, 65535)
#define VEL_HEADER(i, def)                                                                         \
    VEL_KEY(2, "FolderHeader", "Header" #i, Int, Read, def, FolderHeader[i], 0, kMaxPixels)
#define VEL_MARGIN(name)                                                                           \
    VEL_KEY(2, "PrintMargin", #name, Int, Read, 10, PrintMargin.name, 0, kMaxMarginMm)

// Ranges of the values that no options page bounds: wide enough for any real use, narrow
// enough that every size computed from them (pixels, columns, bytes) stays in 32 bits.
constexpr int kMaxPixels = 32767;         // window and column sizes
constexpr int kMaxFontPoints = 1000;      // a font size, in points
constexpr int kMaxMarginMm = 1000;        // a print margin, in millimetres
constexpr int kMaxColumn = INT_MAX - 1;   // a column of the compared range (end + 1 fits)
constexpr int kMaxScroll = 1 << 20;       // the horizontal scroll range, in characters
constexpr int kMaxReportChars = 2048;     // the width of a report, as the page bounds it
constexpr int kMaxBlockCode = 65536;      // a read block of 32 MiB at most
constexpr int kFolderReportMinChars = 16; // the narrowest folder report that can be written

// The default that stands for the user's home folder ($HOME), where a Linux user's
// files live.
const char kHomeFolder[] = "$HOME";

// In load order: the first phase, then the second.
const SettingKey kKeys[] = {
    VEL_INT(1, "Pos", FileW, 340, 0, kMaxPixels),
    VEL_INT(1, "Pos", FileH, 460, 0, kMaxPixels),
    VEL_INT(1, "Pos", DirW, 360, 0, kMaxPixels),
    VEL_INT(1, "Pos", DirH, 460, 0, kMaxPixels),
    VEL_INT(1, "Pos", Save, 1, 0, 1),
    VEL_FLAG1(HSplit, 0),
    VEL_FLAG1(HSyncScroll, 1),
    VEL_FLAG1(FlickerOff, 0),
    VEL_FLAG1(FileTitle, 1),
    VEL_FLAG1(SaveVPos, 1),
    VEL_OPT1(LeftViewRatio, 50, 0, 100),

    VEL_FLAG(IdentifyTabSpace, 0),
    VEL_KEY(2, "Option", "IgnoreBlankLine", Int, NotLoaded, 0, IgnoreBlankLine, 0, 0),
    VEL_FLAG(CheckMove, 1),
    VEL_FLAG(BinMode, 0),
    VEL_OPT(AnalyzeType, 0, 0, 4),
    VEL_OPT(BinSize, 3, 0, 3),
    VEL_FLAG(IgnoreLargeLetter, 0),
    VEL_OPT(AreaStart, 0, 0, kMaxColumn),
    VEL_OPT(AreaEnd, 0, 0, kMaxColumn),
    VEL_OPT(ReadModeL, kNativeReadMode, 0, kReadModeLast),
    VEL_OPT(ReadModeR, kNativeReadMode, 0, kReadModeLast),
    VEL_OPT(ReturnModeL, 0, 0, 3),
    VEL_OPT(ReturnModeR, 0, 0, 3),
    VEL_FLAG(CompReturnCode, 0),
    VEL_FLAG(IgnoreComment, 0),
    VEL_TEXT("Option", "CommentString", CommentString, ""),
    VEL_TEXT("Option", "LineFilters", LineFilters, ""),
    VEL_FLAG(UseLineFilters, 0),
    VEL_OPT(LineStart1, 0, 0, INT_MAX),
    VEL_OPT(LineEnd1, 0, 0, INT_MAX),
    VEL_OPT(LineStart2, 0, 0, INT_MAX),
    VEL_OPT(LineEnd2, 0, 0, INT_MAX),
    VEL_FLAG(CheckCompletely, 1),
    VEL_FLAG(CheckNestDir, 1),
    VEL_FLAG(FolderTree, 0),
    VEL_FLAG(CheckTimeStamp, 0),
    VEL_OPT(AccordingRatio, 33, 0, 100),
    VEL_OPT(ExtFilter, -1, -1, kMaxExtFilterLists - 1),
    {"ExtFilter", "List", SettingKind::FilterLists, 2, LoadRule::Read, 0, 0, 0, "*", nullptr,
     nullptr, nullptr},
    VEL_FLAG(CheckShow2PathsDlg, 0),
    VEL_TEXT("Option", "InitPath", InitPath, kHomeFolder),
    VEL_TEXT("Option", "InitPath2", InitPath2, ""),
    VEL_TEXT("Option", "EditorPath", EditorPath, "xdg-open %p"),
    VEL_FLAG(DontAdd2MRUfromFolder, 0),
    VEL_COLOR(Back, 0x404040),
    VEL_COLOR(Same, 0xFFFFFF),
    VEL_COLOR(Show, 0x0000FF),
    VEL_COLOR(Def1, 0x00FFFF),
    VEL_COLOR(Def2, 0xFFFF00),
    VEL_COLOR(Text, 0x000000),
    VEL_COLOR(Numb, 0x800000),
    // Moved rows carry black text: a light violet, unlike the dark fillers.
    VEL_COLOR(Move, 0xF0B0D0),
    VEL_COLOR(None, 0x606060),
    VEL_COLOR(Book, 0x00FF00),
    VEL_COLOR(LSel, 0x0080FF),
    // Darker shades of Def1 and Def2, under the changed characters of a changed row.
    VEL_COLOR(Inline1, 0x00C8E8),
    VEL_COLOR(Inline2, 0xE8C800),
    VEL_FLAG(InlineDiff, 1),
    VEL_FLAG(TabbedWindows, 0),
    VEL_FONT(Font, "FixedSys"),
    VEL_OPT(TabCount, 4, 1, 8),
    VEL_FLAG(GridOn, 0),
    VEL_OPT(GridWidth, 10, 1, 100),
    VEL_FONT(PrintFont,
             "\xEF\xBC\xAD\xEF\xBC\xB3 \xE3\x82\xB4\xE3\x82\xB7\xE3\x83\x83\xE3\x82\xAF"),
    VEL_MARGIN(Left),
    VEL_MARGIN(Right),
    VEL_MARGIN(Top),
    VEL_MARGIN(Bottom),
    VEL_FLAG(OnlyDiff, 0),
    VEL_OPT(FileSaveChars, 50, 8, kMaxReportChars),
    VEL_OPT(DirSaveChars, 60, kFolderReportMinChars, kMaxReportChars),
    VEL_OPT(HScrollMax, 2048, 1, kMaxScroll),
    VEL_HEADER(0, 140),
    VEL_HEADER(1, 80),
    VEL_HEADER(2, 8),
    VEL_HEADER(3, 0),
    VEL_HEADER(4, 115),
    VEL_HEADER(5, 0),
    VEL_HEADER(6, 0),
    VEL_KEY(2, "Option", "LineNumWidth", Int, ClampLineNumWidth, 5, LineNumWidth, 0, 8),
    VEL_TEXT("Option", "LocaleLang", LocaleLang, "Japanese"),
    // Codes of 0 and below all mean the default block.
    VEL_KEY(2, "Option", "ReadFileBlockSize", Int, BlockSize, 0, ReadFileBlockSize, INT_MIN,
            kMaxBlockCode),
    {nullptr, nullptr, SettingKind::Int, 0, LoadRule::Read, 0, 0, 0, nullptr, nullptr, nullptr,
     nullptr},
};

#undef VEL_MARGIN
#undef VEL_HEADER
#undef VEL_FONT
#undef VEL_COLOR
#undef VEL_TEXT
#undef VEL_FLAG
#undef VEL_FLAG1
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
    if (key.ranged() && key.rule != LoadRule::NotLoaded)
        *key.intField(s) = key.clamp(*key.intField(s));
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

bool SameSettingKey(const SettingKey& key, const VelSettings& a, const VelSettings& b) {
    if (key.intField)
        return key.intValue(a) == key.intValue(b);
    if (key.colorField)
        return key.colorValue(a) == key.colorValue(b);
    if (key.textField)
        return key.textValue(a) == key.textValue(b);
    return key.kind != SettingKind::FilterLists || a.ExtFilterList == b.ExtFilterList;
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
