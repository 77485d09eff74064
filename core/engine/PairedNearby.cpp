#include "core/engine/PairedNearby.h"

#include <algorithm>

namespace vel {

// Line i gains the lines of the run within reach of it: those of
// [max(i - reach, first), min(i + reach, last)].
void PairedNearby::pairedRun(int first, int last) {
    if (reach_ < 0 || first > last)
        return;
    const int count = static_cast<int>(counts_.size());
    const int from = std::max(first - reach_, 0), to = std::min(last + reach_, count - 1);
    for (int i = from; i <= to; ++i)
        counts_[static_cast<std::size_t>(i)] = static_cast<std::uint16_t>(
            counts_[static_cast<std::size_t>(i)] + std::min(i + reach_, last) -
            std::max(i - reach_, first) + 1);
}

} // namespace vel
