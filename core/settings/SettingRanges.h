#pragma once
// The ranges of the numeric settings that the options sheet edits: the sheet shows a
// stored value clamped into its key's range and accepts nothing outside it, and
// loading and the --set overrides may use the same table. Keys without an entry take
// any 32-bit value (the row ranges) or are not numbers.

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
