#include "core/engine/Matcher.h"

#include "core/engine/Prefetch.h"

#include <algorithm>

namespace vel {
namespace {
template <typename List> LineRange WholeOf(const List& l) {
    LineRange range;
    if (!l.empty()) {
        range.first = 0;
        range.last = l.count() - 1;
    }
    return range;
}
} // namespace

template <typename List>
BasicMatcher<List>::BasicMatcher(List& list1, List& list2, const CompareOptions& o,
                                 const MatchControl& control)
    : lists_{{&list1, &list2}}, scorer_(list1, list2, o), rounds_(list1, list2, o),
      walks_(list1, list2, o, scorer_, control) {
    rounds_.countPairsBy(walks_.pairedNearby());
}

template <typename List>
bool BasicMatcher<List>::matchRanges(const LineRange& a, const LineRange& b) {
    return matchRanges(a, b, true);
}

template <typename List>
bool BasicMatcher<List>::matchRanges(const LineRange& a, const LineRange& b, bool commonEnd) {
    if (a.empty() || b.empty())
        return false;
    bool r = walks_.extendMatch(a, a.first, b, b.first);
    if (commonEnd)
        r |= walks_.extendMatch(a, a.last, b, b.last);
    r |= walks_.run(a, b, whole_ ? &rounds_ : nullptr, wholeFile_);
    scorer_.endGroups();
    return r;
}

template <typename List> bool BasicMatcher<List>::matchWhole() {
    whole_ = rounds_.begin();
    wholeFile_ = true;
    struct Off {
        bool &whole, &wholeFile;
        ~Off() { whole = wholeFile = false; }
    } off{whole_, wholeFile_};
    return matchRanges(WholeOf(*lists_[Side::Left]), WholeOf(*lists_[Side::Right]), !openEnd_);
}

// What a gap's matching reads besides texts and hashes, which never change: the partners
// and chosen marks of its lines and of the lines within reach of their scores (a
// candidate's or x's neighbours up to the context depth, and the line beyond each). Both
// only ever grow, so an unchanged count means unchanged marks, and a gap matched in vain
// without a mark or a pair is matched in vain again while the count stands: each walk
// and search is a function of those marks.
template <typename List>
long BasicMatcher<List>::aroundGap(const LineRange& a, const LineRange& b) const {
    const int reach = std::max(scorer_.contextDepth(), 0) + 2;
    long marks = 0;
    for (Side side : kBothSides) {
        const List& l = *lists_[side];
        const LineRange& g = side == Side::Left ? a : b;
        const int to = std::min(g.last + reach, l.count() - 1);
        for (int i = std::max(g.first - reach, 0); i <= to; ++i)
            marks += (l[i].partner != kNoLine) + (l[i].chosen != 0);
    }
    return marks;
}

template <typename List> bool BasicMatcher<List>::matchGap(const LineRange& a, const LineRange& b) {
    if (a.empty() || b.empty() || !keepGaps_)
        return matchRanges(a, b);
    const auto kept = vain_.find(a.first);
    const bool same = kept != vain_.end() && kept->second.last1 == a.last &&
                      kept->second.first2 == b.first && kept->second.last2 == b.last;
    const long before = aroundGap(a, b);
    if (same && kept->second.around == before)
        return false;
    const bool r = matchRanges(a, b);
    if (!r && aroundGap(a, b) == before)
        vain_[a.first] = {a.last, b.first, b.last, before};
    else if (kept != vain_.end())
        vain_.erase(kept);
    return r;
}

namespace {
// Whether a line whose partner is `p` starts a new run after a line whose partner is
// `before`: a change between paired and unpaired, or a paired line off the diagonal.
// Without a branch: where short blocks moved, runs are hardly longer than a line, and
// every branch of a walk from run end to run end was mispredicted.
inline int StartsRun(int before, int p) {
    static_assert(kNoLine < 0, "unpaired lines are told by the sign of their partner");
    const int paired = p >= 0;
    return (paired ^ static_cast<int>(before >= 0)) | (paired & static_cast<int>(p != before + 1));
}

// Room for a later round's runs beyond this one's: the driver cuts the files again after
// each round, and the pairs a round adds split runs. (Memory reserved and not used is
// never touched; each page of a list moved to fresh memory is a fault.)
constexpr std::size_t kRunsSlackDivisor = 4;

// Counted first, so that the list is sized once (grown run by run, it was copied some
// twenty times); then each line writes the end and the kind of the run it is in.
template <typename List> void BuildRangesOf(const List& list, int unpairedKind, RangeList& runs) {
    runs.clear();
    const int n = list.count();
    if (n == 0)
        return;
    std::size_t count = 1;
    for (int i = 1; i < n; ++i)
        count += static_cast<std::size_t>(StartsRun(list[i - 1].partner, list[i].partner));
    if (count > runs.capacity())
        runs.reserve(count + count / kRunsSlackDivisor);
    runs.resize(count);
    std::size_t c = 0;
    for (int i = 0; i < n; ++i) {
        const int p = list[i].partner;
        if (i > 0)
            c += static_cast<std::size_t>(StartsRun(list[i - 1].partner, p));
        runs[c].last = i;
        runs[c].kind = p >= 0 ? kRangePaired : unpairedKind;
    }
    int first = 0;
    for (LineRange& run : runs) {
        run.first = first;
        first = run.last + 1;
    }
}

// The same for bytes, whose runs are long (a run of pairs reaches from one change to the
// next, some hundred bytes where changes are dense) and records small: each run is walked
// to its end in one pass, the test that ends it mostly predicted, and the list grows in
// the room a round before left it.
void BuildByteRanges(const ByteList& list, int unpairedKind, RangeList& runs) {
    runs.clear();
    const int n = list.count();
    for (int i = 0; i < n;) {
        int j = i;
        LineRange run;
        if (list[i].partner != kNoLine) {
            run.kind = kRangePaired;
            while (j + 1 < n && list[j + 1].partner != kNoLine &&
                   list[j + 1].partner == list[j].partner + 1)
                ++j;
        } else {
            run.kind = unpairedKind;
            while (j + 1 < n && list[j + 1].partner == kNoLine)
                ++j;
        }
        run.first = i;
        run.last = j;
        runs.push_back(run);
        i = j + 1;
    }
}

} // namespace

void BuildRanges(const LineList& list, int unpairedKind, RangeList& runs) {
    BuildRangesOf(list, unpairedKind, runs);
}
void BuildRanges(const ByteList& list, int unpairedKind, RangeList& runs) {
    BuildByteRanges(list, unpairedKind, runs);
}
RangeList BuildRanges(const LineList& list, int unpairedKind) {
    RangeList runs;
    BuildRangesOf(list, unpairedKind, runs);
    return runs;
}
RangeList BuildRanges(const ByteList& list, int unpairedKind) {
    RangeList runs;
    BuildByteRanges(list, unpairedKind, runs);
    return runs;
}

// Runs ahead of the walk that links the paired runs whose partner's entry in the index
// of file 2's runs, and then whose partner run, are fetched before the walk reads them:
// where short blocks moved, both lie far from the ones before.
constexpr std::size_t kLinkEntryAhead = 16;
constexpr std::size_t kLinkRunAhead = 8;

template <typename List> bool BasicMatcher<List>::refineGaps(RangeList& runs1, RangeList& runs2) {
    // Link paired runs: the file-2 run whose first line partners R's first line.
    std::vector<int>& runOfLine2 = runOfLine2_;
    runOfLine2.assign(static_cast<std::size_t>(lists_[Side::Right]->count()), kNoLine);
    for (std::size_t k = 0; k < runs2.size(); ++k)
        if (runs2[k].kind == kRangePaired)
            runOfLine2[static_cast<std::size_t>(runs2[k].first)] = static_cast<int>(k);
    const List& list1 = *lists_[Side::Left];
    const std::size_t n1 = runs1.size();
    auto partnerOf = [&](std::size_t k) {
        const LineRange& run = runs1[k];
        return run.kind == kRangePaired ? list1[run.first].partner : kNoLine;
    };
    for (std::size_t k = 0; k < n1; ++k) {
        if (k + kLinkEntryAhead < n1)
            if (const int p = partnerOf(k + kLinkEntryAhead); p != kNoLine)
                __builtin_prefetch(&runOfLine2[static_cast<std::size_t>(p)]);
        if (k + kLinkRunAhead < n1)
            if (const int p = partnerOf(k + kLinkRunAhead); p != kNoLine)
                if (const int r2 = runOfLine2[static_cast<std::size_t>(p)]; r2 != kNoLine)
                    PrefetchRecord(&runs2[static_cast<std::size_t>(r2)]);
        const int partner = partnerOf(k);
        if (partner == kNoLine)
            continue;
        const int r2 = runOfLine2[static_cast<std::size_t>(partner)];
        if (r2 == kNoLine)
            continue;
        runs1[k].partnerRange = r2;
        runs2[static_cast<std::size_t>(r2)].partnerRange = static_cast<int>(k);
    }
    bool r = false;
    for (std::size_t s = 0; s < runs1.size(); ++s)
        if (runs1[s].kind != kRangePaired)
            refineGap(runs1, runs2, s, r);
    return r;
}

template <typename List>
void BasicMatcher<List>::refineGap(RangeList& runs1, RangeList& runs2, std::size_t s, bool& r) {
    const LineRange* P = s > 0 ? &runs1[s - 1] : nullptr;
    const LineRange* N = s + 1 < runs1.size() ? &runs1[s + 1] : nullptr;
    if ((P && P->kind != kRangePaired) || (N && N->kind != kRangePaired))
        return;
    const int count2 = static_cast<int>(runs2.size());
    auto at = [&](int k) { return k >= 0 && k < count2 ? k : kNoLine; };
    if (!P && !N) {
        r |= matchGap(runs1[s], runs2.empty() ? LineRange() : runs2[0]);
        return;
    }
    if (P) {
        if (P->partnerRange == kNoLine)
            return;
        int g = at(P->partnerRange + 1);
        if (g == kNoLine || runs2[static_cast<std::size_t>(g)].partnerRange != kNoLine)
            return;
        bool call = N ? at(g + 1) == N->partnerRange : g != count2 - 1;
        if (call)
            r |= matchGap(runs1[s], runs2[static_cast<std::size_t>(g)]);
        return;
    }
    if (N->partnerRange == kNoLine)
        return;
    int g = at(N->partnerRange - 1);
    if (g == kNoLine || runs2[static_cast<std::size_t>(g)].partnerRange != kNoLine)
        return;
    if (g != 0)
        r |= matchRanges(runs1[s], runs2[static_cast<std::size_t>(g)]);
}

template class BasicMatcher<LineList>;
template class BasicMatcher<ByteList>;

namespace {
template <typename List>
bool MatchListsOf(List& list1, List& list2, const CompareOptions& o, RangeList& runs1,
                  RangeList& runs2, const MatchControl& control, bool openEnd = false) {
    BasicMatcher<List> matcher(list1, list2, o, control);
    matcher.setOpenEnd(openEnd);
    bool m = false, r = false;
    do {
        m = matcher.matchWhole();
        runs1.clear();
        runs2.clear();
        if (matcher.abortRequested())
            return false;
        BuildRanges(list1, kRangeOnly1, runs1);
        BuildRanges(list2, kRangeOnly2, runs2);
        r = matcher.refineGaps(runs1, runs2);
    } while (r || m);
    return !matcher.abortRequested();
}

} // namespace

bool MatchLists(LineList& list1, LineList& list2, const CompareOptions& o, RangeList& runs1,
                RangeList& runs2, const MatchControl& control) {
    return MatchListsOf(list1, list2, o, runs1, runs2, control);
}
bool MatchLists(ByteList& list1, ByteList& list2, const CompareOptions& o, RangeList& runs1,
                RangeList& runs2, const MatchControl& control) {
    return MatchListsOf(list1, list2, o, runs1, runs2, control);
}

bool MatchByteWindow(ByteList& list1, ByteList& list2, const CompareOptions& o, bool openEnd,
                     RangeList& runs1, RangeList& runs2, const MatchControl& control) {
    return MatchListsOf(list1, list2, o, runs1, runs2, control, openEnd);
}

} // namespace vel
