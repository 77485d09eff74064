#pragma once
// The ranges of the numeric settings, as the options sheet uses them: the sheet shows a
// stored value clamped into its key's range and accepts nothing outside it. They are
// the key table's (SettingKeys), which loading and the --set overrides enforce too.

#include <string>

namespace vel {

struct VelSettings;

struct SettingRange {
    const char* section;
    const char* name;
    int min;
    int max;
};

// The range of section/name, or null when the key has none.
const SettingRange* FindSettingRange(const std::string& section, const std::string& name);
// The value moved into the range.
int ClampToRange(const SettingRange& range, int value);
// Moves every field that has a range into it.
void ClampSettingsToRanges(VelSettings& s);

} // namespace vel
