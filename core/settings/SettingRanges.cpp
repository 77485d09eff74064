#include "core/settings/SettingRanges.h"

#include "core/settings/SettingKeys.h"
#include "core/settings/Settings.h"

#include <algorithm>
#include <vector>

namespace vel {
namespace {

// The ranges are those of the key table, which loading and the --set overrides use
// too: one view of them per number key that has one.
const std::vector<SettingRange>& Ranges() {
    static const std::vector<SettingRange> ranges = [] {
        std::vector<SettingRange> out;
        for (const SettingKey* k = SettingKeys(); k->section; ++k)
            if (k->intField && k->rule != LoadRule::NotLoaded && k->minValue < k->maxValue)
                out.push_back({k->section, k->name, k->minValue, k->maxValue});
        return out;
    }();
    return ranges;
}

} // namespace

const SettingRange* FindSettingRange(const std::string& section, const std::string& name) {
    for (const SettingRange& r : Ranges())
        if (section == r.section && name == r.name)
            return &r;
    return nullptr;
}

int ClampToRange(const SettingRange& range, int value) {
    return std::clamp(value, range.min, range.max);
}

void ClampSettingsToRanges(VelSettings& s) {
    for (const SettingRange& r : Ranges())
        if (const SettingKey* k = FindSettingKey(r.section, r.name))
            *k->intField(s) = ClampToRange(r, *k->intField(s));
}

} // namespace vel
