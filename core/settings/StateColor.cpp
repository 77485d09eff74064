#include "core/settings/StateColor.h"

#include "core/settings/Settings.h"

namespace vel {

std::uint32_t StateColor(const VelSettings& s, RowState state) {
    switch (state) {
    case RowState::Only1:
        return s.Def1;
    case RowState::Only2:
        return s.Def2;
    case RowState::Void:
        return s.None;
    case RowState::Moved:
        return s.Move;
    case RowState::Same:
        break;
    }
    return s.Same;
}

} // namespace vel
