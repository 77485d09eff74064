#pragma once
// The search of a large hash group through indexes of its candidates' neighbourhoods
// (ContextIndex): the scorer's choice for a line x without reading every candidate.
// GroupIndexes holds what the searches of one matching call share: each group's
// indexes, built on first use, and the similarity classes of both files.

#include "core/Side.h"
#include "core/engine/CompareOptions.h"
#include "core/engine/ContextIndex.h"
#include "core/engine/ScoreTypes.h"
#include "core/engine/SimilarityClasses.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

namespace vel {

template <typename List> class CandidateScorer;
template <typename List> class IndexedSearch;

// The candidates of a search's best score, as a search by index finds them: nodes of the
// index after the candidates, whose candidates all score it, and single candidates. With
// every candidate of that score listed, and scores fixed while the candidates only drop
// out, the earliest of them still there is the search's choice as long as there is one.
struct TiedChoices {
    // Listed at most: past it the search goes on as usual, listing none (most searches
    // end in one node, or a few where scores tie by chance).
    static constexpr int kMost = 6;
    int count = -1;          // -1: not listed
    std::uint64_t index = 0; // the serial of the index of the nodes
    int at[kMost] = {};      // a node (>= 0), or ~line for a single candidate
};

template <typename List> class GroupIndexes {
public:
    GroupIndexes(List& list1, List& list2, const CompareOptions& o)
        : lists_{{&list1, &list2}}, o_(o), depth_(o.contextDepth()) {}

    // The index of a group over its candidates' neighbours on one side (step -1 before
    // them, +1 after them and then before), kept until clear(); in the whole-file rounds,
    // from round to round (see beginWalk).
    const ContextIndex& indexOf(Side side, const MatchMap<List>& map,
                                const LineHashMap::Entry& entry, int step);
    // The first of `ties` (listed by a search in entry's group, file `side`) that is still
    // a candidate of the walk in hand, kNoLine when none is; none when their index is no
    // longer kept.
    std::optional<int> firstTied(Side side, const MatchMap<List>& map,
                                 const LineHashMap::Entry& entry, const TiedChoices& ties);
    // Drops the indexes of the walk in hand: the groups they index go with the maps.
    void clear() { indexes_.clear(); }
    // A walk of the matcher begins, `wholeFile` one of the driver's whole-file rounds. A
    // group's lines in such a round are those of its group in the round before less the
    // lines paired since, so the indexes of these rounds are kept, the lines paired when
    // the round began (gone) left out by the searches as chosen ones are.
    void beginWalk(bool wholeFile);
    // Whether candidate y of an index of file `side` is no candidate of the walk in hand.
    bool gone(Side side, int y) const {
        return whole_ && !stale_[side].empty() && stale_[side][static_cast<std::size_t>(y)] != 0;
    }
    void endWalk() { whole_ = false; }
    // The similarity classes of a file's lines, found on first use (with the other
    // file's) and kept for the whole comparison.
    const SimilarityClasses& classesOf(Side side) {
        if (classes_[side].empty())
            findClasses(side);
        return classes_[side];
    }

private:
    friend class IndexedSearch<List>;
    // Children of a node from which those unlike x's line wait as one probe: fewer are
    // cheaper to queue one by one than to find by a binary search.
    static constexpr int kGroupFrom = 16;
    // A node of an index reached by a search, with the scan of its side so far (exact:
    // its candidates score alike on the side); or (group) the node's children outside
    // [matchLo, matchHi), waiting together.
    struct Probe {
        int bound, minLine, node;
        int matchLo, matchHi;
        bool group, exact;
        SideScan scan;
    };
    void findClasses(Side side);

    // An index with the serial it was built under: a search's ties name their index by it.
    struct Kept {
        std::unique_ptr<ContextIndex> index;
        std::uint64_t serial = 0;
    };
    Kept& slotOf(Side side, const MatchMap<List>& map, const LineHashMap::Entry& entry, int step);
    std::uint64_t serialOf(Side side, const MatchMap<List>& map, const LineHashMap::Entry& entry,
                           int step) {
        return slotOf(side, map, entry, step).serial;
    }
    // Whether line y of file `side` is no longer a candidate in any walk to come.
    bool taken(Side side, int y) const { return (*lists_[side])[y].chosen != 0 || gone(side, y); }

    PerSide<List*> lists_;
    const CompareOptions& o_;
    int depth_;
    std::uint64_t serial_ = 0; // of the last index built
    // An index kept from round to round is built afresh once more than this many times
    // its group's lines have gone from it: the searches step the lines gone as well.
    static constexpr int kMostGone = 2;
    std::unordered_map<long, Kept> indexes_;      // by group and side
    std::unordered_map<long, Kept> wholeIndexes_; // by hash and side
    PerSide<std::vector<std::uint8_t>> stale_;    // lines paired when the whole-file round began
    bool whole_ = false;
    PerSide<SimilarityClasses> classes_; // of each file, once an index needs them
    std::vector<Probe> probes_[3];       // the queues of a search, by walk
};

// The scorer's choice among the candidates of `entry` (lines of file `side`) for line x
// of the other file, given w, its choice among the pointed candidates (or none with a
// score just below the acceptance), for x away from its file's ends. None when the
// search gave up, having stepped more than a few times the group's candidates: the
// plain search is then the cheaper one. With `ties`, and no pointed candidates, the
// search also lists the candidates of the score it chooses (see TiedChoices).
template <typename List>
std::optional<ScoredChoice> SearchIndexed(CandidateScorer<List>& scorer, const MatchMap<List>& map,
                                          const LineHashMap::Entry& entry, Side side, int x,
                                          ScoredChoice w, TiedChoices* ties = nullptr);

} // namespace vel
