#pragma once
// The matcher: decides which line of file 1 corresponds to which line of file 2. Not a
// longest-common-subsequence search: lines are paired by hash and by how much their
// surroundings resemble each other, every pairing grows into a run of equal lines in
// both directions, and the stretches left unpaired between paired runs are matched
// again, ever more locally. Partners and `chosen` marks accumulate in the records.
// One matcher serves the lines of text analysis (LineList) and the bytes of binary
// analysis (ByteList, with its own compact hash map); both pair alike.

#include "core/engine/ByteHashMap.h"
#include "core/engine/CompareOptions.h"
#include "core/engine/ContextIndex.h"
#include "core/engine/LineHashMap.h"
#include "core/engine/LineRanges.h"
#include "core/engine/SimilarityClasses.h"
#include "core/text/LineList.h"

#include <atomic>
#include <memory>
#include <type_traits>
#include <unordered_map>
#include <vector>

namespace vel {

// Called once per line walked by a matching pass (tests use it to request an abort
// at a chosen moment). Null: nothing is called.
using MatchProbe = void (*)(long linesWalked);
void SetMatchProbe(MatchProbe probe);

template <typename List> class IndexedSearch;

template <typename List> class BasicMatcher {
public:
    using Map = std::conditional_t<std::is_same_v<List, ByteList>, ByteHashMap, LineHashMap>;

    // `abort`, when not null, is polled once per line walked: once it is set, the walks
    // stop and every call returns at once with what it has paired so far.
    BasicMatcher(List& list1, List& list2, const CompareOptions& o,
                 const std::atomic<bool>* abort = nullptr);

    // Matches range A of file 1 against range B of file 2 with the analysis type in
    // force; an empty range matches nothing. True when any new pair was made.
    bool matchRanges(const LineRange& a, const LineRange& b);
    // matchRanges over the whole of both files, as the driver loop calls it in every
    // round. From the second round on, its maps and its walk take only the lines still
    // unpaired (kept from round to round: a pair is never undone), so a late round that
    // pairs a few lines costs about what they cost instead of a read of every record.
    bool matchWhole();
    // Pairs line a with line b and grows the pairing forward and then backward.
    bool extendMatch(const LineRange& ra, int a, const LineRange& rb, int b);
    // The line of `entry` (lines of file `side`, 0 or 1) whose neighbourhood best
    // resembles that of line x of the other file, or kNoLine.
    int bestCandidate(int side, Map& map, const LineHashMap::Entry& entry, int x);
    // Matches each unpaired run of file 1 against the unpaired run of file 2 between
    // the partners of its neighbours. Links the paired runs of both lists first.
    bool refineGaps(RangeList& runs1, RangeList& runs2);

    int contextDepth() const { return depth_; }
    bool abortRequested() const { return abort_ && abort_->load(std::memory_order_relaxed); }
    // Groups of at least this many candidates are searched through an index of their
    // neighbourhoods (kIndexFrom unless tests lower it); the choice is the same either way.
    void setIndexFrom(int candidates) { indexFrom_ = candidates; }
    // The undamped score of candidate y (of file `side`) for line x of the other file.
    int contextScore(int side, int y, int x) const {
        return sideScore(side, y, x, -1, kNoLimit, any_.data()) +
               sideScore(side, y, x, +1, kNoLimit, any_.data());
    }

private:
    friend class IndexedSearch<List>;
    bool pair(int a, int b);
    void mark(int a, int b);
    static constexpr int kNoLimit = -(1 << 30);
    static constexpr int kSplitFrom = 64; // candidates from which splitting them pays
    // The first candidate with the highest score so far, and that score.
    struct Choice {
        int line = kNoLine;
        int score = 0;
    };
    // A bound table: at(table, i, d) is the most that steps i..depth of a side can
    // add when the scan reaches step i (1-based) with damping d.
    int at(const int* table, int i, int d) const { return table[(i - 1) * width_ + d]; }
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
    // Always inlined: it is the inner step of every candidate scored, and a call per
    // step costs a sixth of the search.
    __attribute__((always_inline)) void advance(int side, int y, int x, SideScan& s) const;
    // The most the rest of scan s can add, by its bound table.
    int rest(const SideScan& s, const int* table) const { return s.done ? 0 : at(table, s.i, s.d); }
    // The score on one side (step -1: the lines before, +1: after), bounded by `table`.
    // Gives up early, returning some value <= `need`, once it can no longer exceed it.
    int sideScore(int side, int y, int x, int step, int need, const int* table) const;
    // The score of y when it exceeds `floor` (exact then), else some value <= floor.
    int scoreAbove(int side, int y, int x, int floor, const int* back, const int* fwd) const;
    template <typename Line> Choice firstBest(int side, int x, int count, Line line) const;
    Choice searchAll(int side, const Map& map, const LineHashMap::Entry& entry, int x);
    Choice searchSplit(int side, const Map& map, const LineHashMap::Entry& entry, int x);
    // What a plain candidate (see fillPlainBounds) can score on one side of x in hand.
    struct PlainSide {
        std::vector<int> table;
        std::int32_t hash = 0; // of x's first neighbour on this side
        int first[3] = {};     // the side's bound by how its first step compares
    };
    void fillPlainBounds(int side, int x, int step, PlainSide& p) const;
    bool allOneHash() const;
    int firstStepBound(const PlainSide& p, int side, int y, int step) const;
    void collectPointed(int side, const Map& map, const LineHashMap::Entry& entry, int x);
    Choice scorePointed(int side, const Map& map, const LineHashMap::Entry& entry, int x);
    // The least score the choice of a search in `entry` needs to be accepted.
    int acceptedFrom(int side, const Map& map, const LineHashMap::Entry& entry);

    // The search of a large group through its neighbourhood index (IndexedSearch.cpp):
    // searchSplit's choice, given w, the choice among the pointed candidates (or none
    // with a score just below the acceptance), for x away from its file's ends.
    Choice searchIndexed(int side, const Map& map, const LineHashMap::Entry& entry, int x,
                         Choice w);
    // The index of a group over its candidates' neighbours on one side (step -1 before
    // them, +1 after).
    const ContextIndex& indexOf(int side, const Map& map, const LineHashMap::Entry& entry,
                                int step);
    void findClasses(int side);
    // Neither chosen nor pointed (pointed_ holds the pointed candidates of x in hand).
    bool plainAndFree(int side, int y) const;
    // A node of an index reached by a search, with the scan of its side so far (exact:
    // its candidates score alike on the side); or (group) the node's children outside
    // [matchLo, matchHi), waiting together.
    struct Probe {
        int bound, minLine, node;
        int matchLo, matchHi;
        bool group, exact;
        SideScan scan;
    };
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
    // Fine's verdicts on the lines a whole-file round could not pair (MatcherRounds.cpp):
    // whether p, the line in hand, is sure to fail again, and keeping a failure.
    bool stillFails(int p) const;
    void keepFailure(int p, int q, int f);
    int pairedAround(int side, int line) const;
    bool available(int side, int line) const;
    bool walkInOrder(const LineRange& ra, const LineRange& rb, bool bottomUp);
    void prefetchInOrder(const LineRange& ra, const WalkOrder& order, int k) const;
    bool walkFine2(const LineRange& ra, const LineRange& rb);
    bool walkFine3(const LineRange& ra, const LineRange& rb);
    // Steps of a Fine-3 chain before it is given up: a chain of choices that has not
    // settled by then is a cycle among equally good lines, which more steps would not
    // break.
    static constexpr int kFine3Rounds = 32;
    bool aborted(long& walked) const;
    void refineGap(RangeList& runs1, RangeList& runs2, std::size_t s, bool& r);

    std::int32_t hashAt(int side, int i) const;

    List* lists_[2];
    const CompareOptions& o_;
    const std::atomic<bool>* abort_;
    int depth_;
    int width_;                // columns of a bound table: damping 0..depth + 1
    std::vector<int> any_;     // the bound table of any candidate
    PlainSide plain_[2];       // for x in hand: the back and forward sides
    std::vector<int> pointed_; // for x in hand: the candidates that are not plain, sorted
    int uniform_ = -1;         // 1 when all lines of both files share one hash; -1 unknown
    Map maps_[2];
    static constexpr std::size_t kBatchFrom = 4096; // lines from which a walk looks up at once
    // Of a large walk: the entries of each line of its range (by line - first), those of
    // the lines in the maps written afresh by each walk, the others never read; kept
    // from walk to walk, at the size of the largest range.
    std::vector<LineHashMap::Entry> entries_[2];
    bool whole_ = false;       // in a matchWhole round that walks free_
    int wholeRounds_ = 0;      // rounds of matchWhole so far
    std::vector<int> free_[2]; // each file's lines unpaired as of the last matchWhole
    int walkSlot_ = -1;        // in such a round: the line in hand's place in free_[0]
    // What a whole-file round of Fine found for a line of free_[0] (by its place) that it
    // could not pair: q, the best candidate in file 2 (or none), f, q's best in file 1
    // (not the line), and how many lines around each were paired then.
    struct Verdict {
        int q = kNoLine, f = kNoLine;
        std::uint8_t around1 = 0, around2 = 0;
        bool known = false;
    };
    std::vector<Verdict> verdicts_; // by place in free_[0]; empty until a failure is kept
    std::unordered_map<int, int> accepted_[2]; // acceptedFrom by group, of large groups
    // Candidates from which a group is searched by index: below it, building the index
    // costs more than scoring the group's plain candidates one by one.
    static constexpr int kIndexFrom = 1024;
    int indexFrom_ = kIndexFrom;
    static constexpr int kGroupFrom = 16; // children from which mismatches wait together
    std::unordered_map<long, std::unique_ptr<ContextIndex>> indexes_; // by group and side
    SimilarityClasses classes_[2]; // of each file, once an index needs them
    std::vector<Probe> probes_[3]; // the queues of an indexed search, by walk
};

using Matcher = BasicMatcher<LineList>;

// The matching passes of a comparison on two loaded lists, repeated until nothing new
// pairs; leaves the final run lists (linked) in runs1 and runs2. False once `abort` (if
// not null) is set.
bool MatchLists(LineList& list1, LineList& list2, const CompareOptions& o, RangeList& runs1,
                RangeList& runs2, const std::atomic<bool>* abort = nullptr);
bool MatchLists(ByteList& list1, ByteList& list2, const CompareOptions& o, RangeList& runs1,
                RangeList& runs2, const std::atomic<bool>* abort = nullptr);

} // namespace vel
