#pragma once
// What the scorer and the indexed search share: the hash map of a file's lines, the
// scan of one side of a candidate's neighbourhood and a search's choice.

#include "core/engine/ByteHashMap.h"
#include "core/engine/LineHashMap.h"
#include "core/text/ByteList.h"

#include <type_traits>

namespace vel {

// The hash map a matcher over List keeps per file: bytes have their own compact one.
template <typename List>
using MatchMap = std::conditional_t<std::is_same_v<List, ByteList>, ByteHashMap, LineHashMap>;

// The first candidate with the highest score so far, and that score.
struct ScoredChoice {
    int line = kNoLine;
    int score = 0;
};

// Where the scan of one side of a candidate stands: at step i with damping d.
struct SideScan {
    SideScan(int direction, int n) : step(direction), b(100 * n), len(n) {}
    // Adds what the step's two lines give (depth n): equal hashes keep the damping
    // (an empty line, hash 0, is worth less), else their similarity() raises it.
    template <typename Similarity>
    void compare(int n, bool sameHash, bool zeroHash, Similarity similarity) {
        if (sameHash) {
            sum += len * (zeroHash ? 40 : 100) / (n * d);
        } else {
            sum += similarity() * len / (n * d);
            d += 1;
        }
        b -= 100;
        len -= 1;
        i += 1;
    }
    int step, i = 1, d = 1, b, len, sum = 0;
    bool done = false;
};

} // namespace vel
