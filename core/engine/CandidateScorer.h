#pragma once
// The scorer of the matcher: among the lines of one hash group (the candidates, lines of
// one file), the one whose neighbourhood best resembles that of a line x of the other
// file. A candidate's score sums, on each side of it, what its neighbours give against
// x's neighbours, step by step outward, each step worth less (damping) after a mismatch.
// The searches give up on a candidate as soon as bound tables show it can no longer be
// the first with the highest score, so that large groups cost far less than a score of
// every candidate; their choice is always that of scoring every candidate in full.

#include "core/Side.h"
#include "core/engine/CompareOptions.h"
#include "core/engine/IndexedSearch.h"
#include "core/engine/KeptByKey.h"
#include "core/engine/ScoreTypes.h"
#include "core/text/LineList.h"

#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace vel {

template <typename List> class CandidateScorer {
public:
    using Map = MatchMap<List>;

    CandidateScorer(List& list1, List& list2, const CompareOptions& o);

    // The line of `entry` (lines of file `side`) whose neighbourhood best resembles that
    // of line x of the other file, or kNoLine when none reaches AccordingRatio.
    int bestCandidate(Side side, Map& map, const LineHashMap::Entry& entry, int x);
    // Forgets what was kept of the groups of the maps in use (their accepted scores and
    // indexes): called whenever the maps are dropped.
    void endGroups();
    // A walk of the matcher begins (`wholeFile`: one of the driver's whole-file rounds,
    // whose maps hold every line unpaired when it began) or ends: within walks the best
    // plain candidates are kept by the neighbourhoods they were searched for (see
    // keptPlain in the .cpp).
    void beginWalk(bool wholeFile) {
        ++walk_;
        inWalk_ = true;
        wholeFile_ = wholeFile;
        indexes_.beginWalk(wholeFile);
    }
    void endWalk() {
        inWalk_ = false;
        indexes_.endWalk();
    }

    int contextDepth() const { return depth_; }
    // The similarity classes of file `side` (see SimilarityClasses.h), found on first use.
    const SimilarityClasses& classesOf(Side side) { return indexes_.classesOf(side); }
    // Groups of at least this many candidates are searched through an index of their
    // neighbourhoods (kIndexFrom unless tests lower it); the choice is the same either way.
    void setIndexFrom(int candidates) { indexFrom_ = candidates; }
    // Steps per candidate after which a search by index gives up for the plain one
    // (kIndexSteps unless tests change it; 0: never); the choice is the same either way.
    void setIndexSteps(int perCandidate) { indexSteps_ = perCandidate; }
    // The candidates whose neighbourhoods a search scores at most: it stops at the
    // next one and chooses among those it has scored. The searches score a candidate
    // only where the bounds leave it a chance, best first by index in large groups, so
    // that in files of real text, code and data they score at most a few thousand in
    // the largest group; a search of more than a million is one the pruning cannot
    // help (candidates by the hundred thousand that all tie), and stops there.
    static constexpr long kMostRead = 1L << 20;
    // Candidates a search reads at most (kMostRead unless tests lower it).
    void setMostRead(long candidates) { mostRead_ = candidates; }
    // The candidates the last search read: those whose neighbourhoods it scored.
    long lastRead() const { return read_; }
    // Whether the last search stopped at its most read (its choice may then be another
    // than that of the full scoring).
    bool lastStopped() const { return read_ >= mostRead_; }
    // The candidate the last search found best but refused for AccordingRatio, or
    // kNoLine (it found none that reached the least score a group accepts, or took it).
    int lastRefused() const { return refused_; }
    // The undamped score of candidate y (of file `side`) for line x of the other file.
    int contextScore(Side side, int y, int x) const {
        return sideScore(side, y, x, -1, kNoLimit, any_.data()) +
               sideScore(side, y, x, +1, kNoLimit, any_.data());
    }

private:
    friend class IndexedSearch<List>;
    // A need below any score: the scan runs to its end.
    static constexpr int kNoLimit = -(1 << 30);
    // Candidates from which a group is searched by splitting it into the pointed
    // candidates and the plain ones, bounded as a whole: below it, filling the plain
    // bound tables costs more than scoring every candidate.
    static constexpr int kSplitFrom = 64;
    // Candidates from which a group is searched by index: below it, building the index
    // costs more than scoring the group's plain candidates one by one. A walk searches
    // such a group about once for every few of its lines (the gaps of lines of braces,
    // the blank lines of source files), so the index pays from a few hundred on:
    // measured on the Python pairs and the braces at 256, 512 and 1024.
    static constexpr int kIndexFrom = 256;
    // Steps of a search by index per candidate of its group after which it gives up for
    // the plain search. Where the candidates' neighbours are of many classes that score
    // alike (lines of one hash that read differently, as under a narrow column range),
    // the bounds part few probes and the walks step nearly every candidate, each step
    // dearer than the plain search's.
    static constexpr int kIndexSteps = 2;
    using Choice = ScoredChoice;
    // Counts a candidate about to be scored; false once the search has read its most,
    // and it stops.
    bool readOne() {
        if (read_ >= mostRead_)
            return false;
        ++read_;
        return true;
    }
    bool readAll() const { return read_ >= mostRead_; }
    // A bound table: at(table, i, d) is the most that steps i..depth of a side can
    // add when the scan reaches step i (1-based) with damping d.
    int at(const int* table, int i, int d) const { return table[(i - 1) * width_ + d]; }
    // share(v, len)[d] = v * len / (n * d) for v 0..100, len 0..n, d 1..n + 2 (the part
    // of a step's value at damping d): bound tables are filled for every search, and
    // their divisions were most of a small search's cost.
    const int* share(int v, int len) const {
        return shares_.data() + static_cast<std::size_t>((v * (width_ - 2) + len) * width_);
    }
    // Always inlined: it is the inner step of every candidate scored, and a call per
    // step costs a sixth of the search.
    __attribute__((always_inline)) void advance(Side side, int y, int x, SideScan& s) const;
    // The most the rest of scan s can add, by its bound table.
    int rest(const SideScan& s, const int* table) const { return s.done ? 0 : at(table, s.i, s.d); }
    // The score on one side (step -1: the lines before, +1: after), bounded by `table`.
    // Gives up early, returning some value <= `need`, once it can no longer exceed it.
    int sideScore(Side side, int y, int x, int step, int need, const int* table) const;
    // The score of y when it exceeds `floor` (exact then), else some value <= floor.
    int scoreAbove(Side side, int y, int x, int floor, const int* back, const int* fwd) const;
    template <typename Line> Choice firstBest(Side side, int x, int count, Line line);
    Choice searchAll(Side side, const Map& map, const LineHashMap::Entry& entry, int x);
    Choice searchSplit(Side side, const Map& map, const LineHashMap::Entry& entry, int x);
    // What a plain candidate (see fillPlainBounds) can score on one side of x in hand.
    struct PlainSide {
        const int* bounds = nullptr; // the table: `table`, or one kept (see tables_)
        std::vector<int> table;
        std::int32_t hash = 0; // of x's first neighbour on this side
        int first[3] = {};     // the side's bound by how its first step compares
    };
    void fillPlainBounds(Side side, int x, int step, PlainSide& p) const;
    void fillPlainTable(std::vector<int>& table) const;
    // What a plain bound table reads of one of x's neighbours (fillPlainBounds), bits of
    // reads_: the line is in its file, the line beyond it is not, the scan breaks there,
    // its hash is 0, its text is absent.
    static constexpr std::uint8_t kThere = 1, kOpen = 2, kBreaks = 4, kZeroHash = 8, kAbsent = 16;
    static constexpr int kReadBits = 5;
    // The tables are kept by what they read (few neighbourhoods of x differ in it, and
    // filling a table was a tenth of a search) up to this depth, whose reads fill 60 of a
    // signature's 64 bits, in 2^kKeptTableBits slots a side, one signature each (0: none).
    static constexpr int kMostTableDepth = 12;
    static constexpr int kKeptTableBits = 10;
    static constexpr std::size_t kKeptTables = std::size_t{1} << kKeptTableBits;
    struct KeptTable {
        std::uint64_t signature = 0;
        std::vector<int> table;
    };
    mutable std::vector<std::uint8_t> reads_;  // by step 1..depth
    mutable std::vector<KeptTable> tables_[2]; // before, after
    bool allOneHash() const;
    int firstStepBound(const PlainSide& p, Side side, int y, int step) const;
    void collectPointed(Side side, const Map& map, const LineHashMap::Entry& entry, int x);
    // searchSplit's choice from w (its pointed choice) and the best plain candidate kept
    // for x's neighbourhood, searched and kept when none stands; none where the kept one
    // is pointed for x or the search by index gave up.
    std::optional<Choice> keptPlain(Side side, const Map& map, const LineHashMap::Entry& entry,
                                    int x, Choice w, int accepted);
    // Writes into plainKey_ what a plain candidate's score for x reads of x's side; false
    // when x is too near its file's ends.
    bool plainKey(Side side, int x);
    Choice scorePointed(Side side, const Map& map, const LineHashMap::Entry& entry, int x);
    // The least score the choice of a search in `entry` needs to be accepted.
    int acceptedFrom(Side side, const Map& map, const LineHashMap::Entry& entry);
    // Neither chosen nor pointed (pointed_ holds the pointed candidates of x in hand), and
    // a candidate of the walk in hand (see GroupIndexes::gone).
    bool plainAndFree(Side side, int y) const;
    std::int32_t hashAt(Side side, int i) const;

    PerSide<List*> lists_;
    const CompareOptions& o_;
    int depth_;
    int width_;                // columns of a bound table: damping 0..depth + 1
    std::vector<int> any_;     // the bound table of any candidate
    std::vector<int> shares_;  // see share()
    PlainSide plain_[2];       // for x in hand: the back and forward sides
    std::vector<int> pointed_; // for x in hand: the candidates that are not plain, sorted
    int uniform_ = -1;         // 1 when all lines of both files share one hash; -1 unknown
    PerSide<std::unordered_map<int, int>> accepted_; // acceptedFrom by group, of large groups
    int indexFrom_ = kIndexFrom;
    int indexSteps_ = kIndexSteps;
    long mostRead_ = kMostRead;
    long read_ = 0;         // by the search in hand
    int refused_ = kNoLine; // by the last search
    // Of a large group: its searches by index that gave up less those that did not,
    // kept within +-kGiveUpsToPlain; at kGiveUpsToPlain the group is searched plainly.
    static constexpr int kGiveUpsToPlain = 3;
    PerSide<std::unordered_map<int, int>> indexTally_;
    GroupIndexes<List> indexes_; // of the large groups of the maps in use
    // The best plain candidate for a neighbourhood (none: none reached the least score
    // accepted), the walk that searched it, and the candidates of its score.
    struct KeptPlain {
        Choice best;
        std::uint32_t walk = 0;
        TiedChoices ties;
    };
    // Plain candidates kept at most per side and kind of walk: past it, lines are searched
    // as they come.
    static constexpr std::size_t kMostKeptPlain = std::size_t{1} << 16;
    // Depths up to which plain candidates are kept (AccordingRatio 100 makes 22).
    static constexpr int kMostKeyDepth = 32;
    // By plainKey: of the whole-file rounds, and of the other walks (each within itself).
    PerSide<std::unordered_map<std::string, KeptPlain>> plainWhole_, plainInWalk_;
    std::string plainKey_;
    MemoTally plainTally_;
    std::vector<int> noPointed_; // in place of pointed_ while the best plain one is searched
    std::uint32_t walk_ = 0;
    bool inWalk_ = false, wholeFile_ = false;
};

} // namespace vel
