#pragma once
// The colour of a row's comparison state, one rule for every place that shows it: the
// file panes, the folder panes, the overview strip and the status bar's legend. Each
// of them maps its own status numbers onto these states.

#include <cstdint>

namespace vel {

struct VelSettings;

// The states in the order of the legend's panes ("Same", "Def. 1", "Def. 2", "None",
// "Move").
enum class RowState {
    Same,  // the same on both sides
    Only1, // only in the first side, or different there
    Only2, // only in the second side, or different there
    Void,  // no data: the filler opposite a row of the other side
    Moved, // the ghost of a moved block
};

// The colour (0x00BBGGRR) the settings give to `state`.
std::uint32_t StateColor(const VelSettings& settings, RowState state);

} // namespace vel
