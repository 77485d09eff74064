#pragma once
// How many lines of a list are paired within a reach of each of its lines, kept as runs
// of lines are paired: the checks of whether a kept choice or verdict still stands ask
// it for nearly every line they visit, round after round, and a count read costs one
// load where a count of the records around the line reads a few cache lines of them.

#include <cstdint>
#include <vector>

namespace vel {

class PairedNearby {
public:
    // Counts the lines paired within `reach` of each line (itself included) of a list of
    // `count` lines, `paired(i)` telling whether line i is paired; reach < 0 counts none.
    template <typename Paired> void reset(int count, int reach, Paired paired) {
        counts_.assign(static_cast<std::size_t>(count), 0);
        reach_ = reach;
        ready_ = true;
        if (reach < 0)
            return;
        int within = 0; // paired lines in [i - reach, i + reach]
        for (int j = 0; j < count && j <= reach; ++j)
            within += paired(j);
        for (int i = 0; i < count; ++i) {
            counts_[static_cast<std::size_t>(i)] = static_cast<std::uint16_t>(within);
            if (i - reach >= 0)
                within -= paired(i - reach);
            if (i + reach + 1 < count)
                within += paired(i + reach + 1);
        }
    }
    bool ready() const { return ready_; }
    // Lines first..last have just been paired (none of them was before).
    void pairedRun(int first, int last);
    int at(int line) const { return counts_[static_cast<std::size_t>(line)]; }

private:
    std::vector<std::uint16_t> counts_;
    int reach_ = 0;
    bool ready_ = false;
};

} // namespace vel
