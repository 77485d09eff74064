#pragma once
// The hash map of one matching call: the unpaired lines of a range grouped by line
// hash, each group in file order with a cursor. Built by sorting, so a group is a
// slice of one array and the map costs a few bytes per line (binary analysis puts a
// byte in a line).

#include "engine/CompareOptions.h"
#include "text/LineList.h"

#include <cstdint>
#include <vector>

namespace vel {

class LineHashMap {
public:
    // Groups the lines first..last of `list` that have no partner.
    void build(LineList& list, int first, int last, const CompareOptions& o);
    void clear();

    // The entry of a hash, or -1 when no line has it.
    int find(std::int32_t hash) const;
    int count(int entry) const { return entry < 0 ? 0 : starts_[entry + 1] - starts_[entry]; }
    const std::int32_t* lines(int entry) const { return lines_.data() + starts_[entry]; }
    int cursor(int entry) const { return cursors_[entry]; }
    void advanceCursor(int entry) { ++cursors_[entry]; }

private:
    std::vector<std::uint32_t> hashes_; // distinct hashes, ascending
    std::vector<std::int32_t> starts_;  // entry e holds lines_[starts_[e] .. starts_[e+1])
    std::vector<std::int32_t> lines_;
    std::vector<std::int32_t> cursors_;
};

} // namespace vel
