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

#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

namespace vel {

template <typename List> class CandidateScorer;
template <typename List> class IndexedSearch;

template <typename List> class GroupIndexes {
public:
    GroupIndexes(List& list1, List& list2, const CompareOptions& o)
        : lists_{{&list1, &list2}}, o_(o), depth_(o.contextDepth()) {}

    // The index of a group over its candidates' neighbours on one side (step -1 before
    // them, +1 after them and then before), kept until clear(); in the whole-file rounds,
    // from round to round (see beginWalk).
    const ContextIndex& indexOf(Side side, const MatchMap<List>& map,
                                const LineHashMap::Entry& entry, int step);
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

    PerSide<List*> lists_;
    const CompareOptions& o_;
    int depth_;
    // An index kept from round to round is built afresh once more than this many times
    // its group's lines have gone from it: the searches step the lines gone as well.
    static constexpr int kMostGone = 2;
    std::unordered_map<long, std::unique_ptr<ContextIndex>> indexes_;      // by group and side
    std::unordered_map<long, std::unique_ptr<ContextIndex>> wholeIndexes_; // by hash and side
    PerSide<std::vector<std::uint8_t>> stale_; // lines paired when the whole-file round began
    bool whole_ = false;
    PerSide<SimilarityClasses> classes_; // of each file, once an index needs them
    std::vector<Probe> probes_[3];       // the queues of a search, by walk
};

// The scorer's choice among the candidates of `entry` (lines of file `side`) for line x
// of the other file, given w, its choice among the pointed candidates (or none with a
// score just below the acceptance), for x away from its file's ends. None when the
// search gave up, having stepped more than a few times the group's candidates: the
// plain search is then the cheaper one.
template <typename List>
std::optional<ScoredChoice> SearchIndexed(CandidateScorer<List>& scorer, const MatchMap<List>& map,
                                          const LineHashMap::Entry& entry, Side side, int x,
                                          ScoredChoice w);

} // namespace vel
