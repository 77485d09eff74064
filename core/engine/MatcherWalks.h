#pragma once
// The walks of the matcher, one per analysis type: each visits the unpaired lines of a
// range of file 1, finds their partners in file 2 through the two files' hash maps (by
// the scorer, or by the order of equal lines) and grows every new pair into a run of
// equal lines both ways. The walks own the maps, built afresh for each call.

#include "core/Side.h"
#include "core/engine/CandidateScorer.h"
#include "core/engine/CompareOptions.h"
#include "core/engine/LineRanges.h"
#include "core/engine/MatcherRounds.h"
#include "core/engine/ScoreTypes.h"
#include "core/jobs/JobContext.h"

#include <atomic>
#include <vector>

namespace vel {

// What a matching run polls while it walks: the flag that aborts it and the probe
// called once per line walked (either may be null).
struct MatchControl {
    const std::atomic<bool>* abort = nullptr;
    MatchProbe probe = nullptr;
};

template <typename List> class MatcherWalks {
public:
    // The control's abort flag is polled, and its probe called, once per line walked.
    MatcherWalks(List& list1, List& list2, const CompareOptions& o, CandidateScorer<List>& scorer,
                 const MatchControl& control);

    // Walks range A of file 1 against range B of file 2 with the analysis type in force;
    // `round`, when not null, is a whole-file round of the driver: the maps and the walk
    // then take only the lines it lists. True when any new pair was made.
    bool run(const LineRange& a, const LineRange& b, MatcherRounds<List>* round);
    // Pairs line a with line b and grows the pairing forward and then backward.
    bool extendMatch(const LineRange& ra, int a, const LineRange& rb, int b);
    // Off: every choice is searched afresh and a Fine-3 chain runs all its steps (tests
    // compare the two); the pairs are the same either way.
    void setKeepChoices(bool keep) { keepChoices_ = keep; }
    bool abortRequested() const {
        return control_.abort && control_.abort->load(std::memory_order_relaxed);
    }

private:
    using Map = MatchMap<List>;
    using Entry = LineHashMap::Entry;
    // Lines of a walk from which it looks all of them up at once, in hash order: below
    // it the maps' lookups stay in the cache anyway.
    static constexpr std::size_t kBatchFrom = 4096;
    // Steps of a Fine-3 chain before it is given up: a chain of choices that has not
    // settled by then is a cycle among equally good lines, which more steps would not
    // break.
    static constexpr int kFine3Rounds = 32;
    // The lines a walk visits, in its order: those of a range, or the listed ones.
    struct WalkOrder {
        const std::vector<int>* lines; // in file order; null: every line of the range
        int first, count;
        bool bottomUp;
        int slot(int k) const { return bottomUp ? count - 1 - k : k; }
        int operator[](int k) const {
            const int j = slot(k);
            return lines ? (*lines)[static_cast<std::size_t>(j)] : first + j;
        }
    };
    // Choices kept per side, by line modulo their count: a line's place is taken over by
    // another's, never read for it.
    static constexpr std::size_t kKeptChoices = 4096;
    struct Kept {
        std::uint32_t walk = 0;
        int x = kNoLine, result = kNoLine, around = 0;
    };
    bool pair(int a, int b);
    // The scorer's choice for line x of the other file among the candidates of `entry`
    // (lines of file `side`), kept while it stands (see the .cpp).
    int choice(Side side, const Entry& entry, int x);
    void mark(int a, int b);
    // The frame of every matching pass: hands each unpaired line p of range A of file 1
    // (from the last one up when bottomUp) with its entries in both hash maps to
    // step(p, ea, eb), and stops early on abort. True when any step returned true. A
    // walk that looks its lines up at once calls ahead(order, k) before its k-th step.
    template <typename Step, typename Ahead>
    bool walk(const LineRange& ra, bool bottomUp, Step step, Ahead ahead);
    template <typename Step> bool walk(const LineRange& ra, bool bottomUp, Step step) {
        return walk(ra, bottomUp, step, [](const WalkOrder&, int) {});
    }
    bool walkFine(const LineRange& ra, const LineRange& rb);
    bool walkInOrder(const LineRange& ra, const LineRange& rb, bool bottomUp);
    void prefetchInOrder(const LineRange& ra, const WalkOrder& order, int k) const;
    bool walkFine2(const LineRange& ra, const LineRange& rb);
    bool walkFine3(const LineRange& ra, const LineRange& rb);
    bool aborted(long& walked) const;

    PerSide<List*> lists_;
    const CompareOptions& o_;
    CandidateScorer<List>& scorer_;
    const MatchControl control_;
    PerSide<Map> maps_;
    // Of a large walk: the entries of each line of its range (by line - first), those of
    // the lines in the maps written afresh by each walk, the others never read; kept
    // from walk to walk, at the size of the largest range.
    PerSide<std::vector<Entry>> entries_;
    MatcherRounds<List>* round_ = nullptr; // the whole-file round of the walk in hand
    int walkSlot_ = -1;       // in such a round: the line in hand's place in its first list
    std::uint32_t walks_ = 0; // walks begun: a choice is kept within its walk
    PerSide<std::vector<Kept>> kept_;
    bool keepChoices_ = true;
};

} // namespace vel
