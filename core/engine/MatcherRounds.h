#pragma once
// The driver's whole-file rounds: the lines each round walks, and what Fine remembers
// from round to round of the lines it could not pair.

#include "core/Side.h"
#include "core/engine/CompareOptions.h"
#include "core/engine/PairedNearby.h"
#include "core/text/LineList.h"

#include <cstdint>
#include <vector>

namespace vel {

template <typename List> class MatcherRounds {
public:
    MatcherRounds(List& list1, List& list2, const CompareOptions& o)
        : lists_{{&list1, &list2}}, depth_(o.contextDepth()) {}

    // Starts the next round: true when it walks the lines listed (each file's lines
    // unpaired as of the round before), false when it walks every line. The first round
    // walks every line (all are unpaired then): a list of them would only cost. The next
    // one lists the lines it finds unpaired, the later ones keep those of the list still
    // unpaired, with their verdicts. Binary analysis always walks every byte.
    bool begin();
    // The counts of lines paired near each line that the walks keep, read in place of the
    // records once they are ready.
    void countPairsBy(const PerSide<PairedNearby>& near) { near_ = &near; }
    const std::vector<int>& lines(Side side) const { return free_[side]; }

    // Fine's verdicts on the lines of the round that it could not pair, by their place
    // in the first file's list: whether p, the line in hand, is sure to fail again, and
    // keeping a failure (q, p's best candidate; f, q's best, not p; where either is none,
    // the candidate its search refused, if any).
    bool stillFails(int slot, int p) const;
    void keepFailure(int slot, int p, int q, int f, int refusedQ, int refusedF);

private:
    int pairedAround(Side side, int line) const;
    bool available(Side side, int line) const;

    PerSide<List*> lists_;
    const PerSide<PairedNearby>* near_ = nullptr;
    int depth_;
    int rounds_ = 0;                 // rounds begun so far
    PerSide<std::vector<int>> free_; // each file's lines unpaired as of the last round
    // What a round of Fine found for a line of the first list (by its place) that it
    // could not pair: q, the best candidate in file 2 (or none), f, q's best in file 1
    // (not the line), the candidates refused where they are none, and how many lines
    // around each were paired then.
    struct Verdict {
        int q = kNoLine, f = kNoLine;
        int refusedQ = kNoLine, refusedF = kNoLine;
        std::uint8_t around1 = 0, around2 = 0;
        bool known = false;
    };
    std::vector<Verdict> verdicts_; // by place in free_[Left]; empty until a failure is kept
};

} // namespace vel
