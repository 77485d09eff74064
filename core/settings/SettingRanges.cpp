#include "core/settings/SettingRanges.h"

#include "core/settings/SettingKeys.h"
#include "core/settings/Settings.h"

#include <algorithm>
#include <climits>

namespace vel {
namespace {

// List indexes run over their lists' entries, check boxes are 0 or 1. The unsigned
// numbers of the column range take what a signed field holds; the margins and the font
// sizes are bounded so that no page or pixel computation leaves 32 bits.
const SettingRange kRanges[] = {
    {"Option", "AnalyzeType", 0, 4},
    {"Option", "AccordingRatio", 0, 100},
    {"Option", "IdentifyTabSpace", 0, 1},
    {"Option", "IgnoreBlankLine", 0, 1},
    {"Option", "IgnoreLargeLetter", 0, 1},
    {"Option", "CheckMove", 0, 1},
    {"Option", "BinMode", 0, 1},
    {"Option", "BinSize", 0, 3},
    {"Option", "AreaStart", 0, INT_MAX},
    {"Option", "AreaEnd", 0, INT_MAX},
    {"Option", "ReadModeL", 0, 5},
    {"Option", "ReadModeR", 0, 5},
    {"Option", "ReturnModeL", 0, 3},
    {"Option", "ReturnModeR", 0, 3},
    {"Option", "CompReturnCode", 0, 1},
    {"Option", "IgnoreComment", 0, 1},
    {"Option", "CheckCompletely", 0, 1},
    {"Option", "CheckNestDir", 0, 1},
    {"Option", "CheckTimeStamp", 0, 1},
    // -1 is no filter; an index past the lists loaded also means none.
    {"Option", "ExtFilter", -1, kMaxExtFilterLists - 1},
    {"Option", "CheckShow2PathsDlg", 0, 1},
    {"Option", "DontAdd2MRUfromFolder", 0, 1},
    {"Option", "TabCount", 1, 8},
    {"Option", "GridOn", 0, 1},
    {"Option", "GridWidth", 1, 100},
    {"Option", "HSplit", 0, 1},
    {"Option", "HSyncScroll", 0, 1},
    {"Option", "FlickerOff", 0, 1},
    {"Option", "FileTitle", 0, 1},
    {"Option", "SaveVPos", 0, 1},
    {"Option", "OnlyDiff", 0, 1},
    {"Option", "FileSaveChars", 8, 2048},
    {"Pos", "Save", 0, 1},
    {"Font", "Size", 1, 1000},
    {"Font", "CharSet", 0, 255},
    {"Font", "Style", 0, 65535},
    {"PrintFont", "Size", 1, 1000},
    {"PrintFont", "CharSet", 0, 255},
    {"PrintFont", "Style", 0, 65535},
    {"PrintMargin", "Left", 0, 1000},
    {"PrintMargin", "Right", 0, 1000},
    {"PrintMargin", "Top", 0, 1000},
    {"PrintMargin", "Bottom", 0, 1000},
};

} // namespace

const SettingRange* FindSettingRange(const std::string& section, const std::string& name) {
    for (const SettingRange& r : kRanges)
        if (section == r.section && name == r.name)
            return &r;
    return nullptr;
}

int ClampToRange(const SettingRange& range, int value) {
    return std::clamp(value, range.min, range.max);
}

void ClampSettingsToRanges(VelSettings& s) {
    for (const SettingRange& r : kRanges)
        if (const SettingKey* k = FindSettingKey(r.section, r.name); k && k->intField)
            *k->intField(s) = ClampToRange(r, *k->intField(s));
}

} // namespace vel
