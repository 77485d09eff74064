#pragma once
// The matcher: decides which line of file 1 corresponds to which line of file 2. Not a
// longest-common-subsequence search: lines are paired by hash and by how much their
// surroundings resemble each other, every pairing grows into a run of equal lines in
// both directions, and the stretches left unpaired between paired runs are matched
// again, ever more locally. Partners and `chosen` marks accumulate in the records.
// One matcher serves the lines of text analysis (LineList) and the bytes of binary
// analysis (ByteList, with its own compact hash map); both pair alike.
//
// This is the round driver; its parts live behind headers of their own: the scorer
// (CandidateScorer.h), the search of large groups by index (IndexedSearch.h), the walks
// of the analysis types (MatcherWalks.h) and what the whole-file rounds keep from round
// to round (MatcherRounds.h).

#include "core/Side.h"
#include "core/engine/CandidateScorer.h"
#include "core/engine/CompareOptions.h"
#include "core/engine/LineRanges.h"
#include "core/engine/MatcherRounds.h"
#include "core/engine/MatcherWalks.h"
#include "core/text/LineList.h"

#include <atomic>
#include <unordered_map>

namespace vel {

template <typename List> class BasicMatcher {
public:
    // The control's abort flag, when not null, is polled once per line walked: once it
    // is set, the walks stop and every call returns at once with what it has paired so far.
    BasicMatcher(List& list1, List& list2, const CompareOptions& o,
                 const MatchControl& control = MatchControl());

    // Matches range A of file 1 against range B of file 2 with the analysis type in
    // force; an empty range matches nothing. True when any new pair was made.
    bool matchRanges(const LineRange& a, const LineRange& b);
    // matchRanges over the whole of both files, as the driver loop calls it in every
    // round. From the second round on, its maps and its walk take only the lines still
    // unpaired (kept from round to round: a pair is never undone), so a late round that
    // pairs a few lines costs about what they cost instead of a read of every record.
    bool matchWhole();
    // Matches each unpaired run of file 1 against the unpaired run of file 2 between
    // the partners of its neighbours. Links the paired runs of both lists first.
    bool refineGaps(RangeList& runs1, RangeList& runs2);
    bool abortRequested() const { return walks_.abortRequested(); }
    // On: matchWhole leaves out the common end, as over a stretch cut out of longer
    // lists, whose end the whole lists' first round would not pair before the walk.
    void setOpenEnd(bool open) { openEnd_ = open; }
    // Off: every gap is matched again in every round, and the walks search every choice
    // afresh and look up every line (MatcherWalks::setKeepChoices); the pairs are the
    // same either way.
    void setKeepChoices(bool keep) {
        keepGaps_ = keep;
        walks_.setKeepChoices(keep);
    }

private:
    bool matchRanges(const LineRange& a, const LineRange& b, bool commonEnd);
    void refineGap(RangeList& runs1, RangeList& runs2, std::size_t s, bool& r);
    // matchRanges of a gap, unless the same gap was matched in vain before and nothing
    // around it has changed since (see matchGap).
    bool matchGap(const LineRange& a, const LineRange& b);
    // Lines paired and lines chosen within reach of a gap's searches, on both sides.
    long aroundGap(const LineRange& a, const LineRange& b) const;
    // A gap that pairs and marks nothing: its ranges and aroundGap after the call.
    struct VainGap {
        int last1, first2, last2;
        long around;
    };

    PerSide<List*> lists_;
    CandidateScorer<List> scorer_;
    MatcherRounds<List> rounds_;
    MatcherWalks<List> walks_;
    bool whole_ = false;                    // in a matchWhole round that walks the listed lines
    bool wholeFile_ = false;                // in any matchWhole round, the first one too
    std::unordered_map<int, VainGap> vain_; // by the gap's first line in file 1
    // refineGaps' index of file 2's paired runs by their first line, kept from round
    // to round (a line a run; fresh memory each round cost its page faults again).
    std::vector<int> runOfLine2_;
    bool keepGaps_ = true;
    bool openEnd_ = false;
};

using Matcher = BasicMatcher<LineList>;

// The matching passes of a comparison on two loaded lists, repeated until nothing new
// pairs; leaves the final run lists (linked) in runs1 and runs2. False once the
// control's abort flag (if not null) is set.
bool MatchLists(LineList& list1, LineList& list2, const CompareOptions& o, RangeList& runs1,
                RangeList& runs2, const MatchControl& control = MatchControl());
bool MatchLists(ByteList& list1, ByteList& list2, const CompareOptions& o, RangeList& runs1,
                RangeList& runs2, const MatchControl& control = MatchControl());
// The same on two lists of bytes cut out of longer files (BasicMatcher::setOpenEnd).
bool MatchByteWindow(ByteList& list1, ByteList& list2, const CompareOptions& o, bool openEnd,
                     RangeList& runs1, RangeList& runs2, const MatchControl& control);

} // namespace vel
