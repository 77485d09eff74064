#include "core/engine/AnchoredMatch.h"

#include "core/engine/BinaryAnchors.h"
#include "core/engine/Matcher.h"
#include "core/WorkParts.h"

#include <algorithm>
#include <numeric>

namespace vel {
namespace {

// A diagonal of pairs: bytes a.. of file 1 with b.. of file 2.
struct PairRun {
    int a, b, length;
};

ByteView ViewOf(const ByteList& list) {
    return {list.data(), list.count(), list.weights()};
}

// Writes the records of two lists (write(side, parts, run) fills one side's list in
// `parts` stretches run by `run`), both lists at once and each in stretches, on the
// threads of the control where `threads` is set: the first touch of the records' pages
// is most of what writing them costs, and on one thread it takes as long as the writes.
template <typename Write>
void WriteBothLists(const MatchControl& control, bool threads, Write write) {
    const unsigned all = !threads ? 1 : control.threads > 0 ? control.threads : MachineThreads();
    const unsigned each = std::clamp(all / 2, 1u, kMostRecordThreads);
    RunParts(2, all, [&](std::size_t k) {
        write(k == 0 ? Side::Left : Side::Right, each,
              [&](std::size_t parts, auto part) { RunParts(parts, each, part); });
    });
}

// One gap between two stretches (either may be missing at a file's end) and the
// stretches' bytes that its matching sees.
struct Gap {
    const ByteAnchor* before;
    const ByteAnchor* after;
    int before1 = 0, before2 = 0; // where the gap's context begins on each side
    int end1 = 0, end2 = 0;       // and where it ends
    int contextBefore = 0, contextAfter = 0;
    bool afterIsEnd = false; // the stretch after it is the common end
};

class AnchoredRun {
public:
    AnchoredRun(const ByteList& l1, const ByteList& l2, const CompareOptions& o,
                const MatchControl& control)
        : l1_(l1), l2_(l2), o_(o), control_(control) {}

    bool run(RangeList& runs1, RangeList& runs2);

private:
    bool aborted() const { return control_.abort && control_.abort->load(); }
    void matchGap(const Gap& g, const MatchControl& control, std::vector<PairRun>& pairs) const;
    void matchGaps(const std::vector<Gap>& gaps);
    Gap gapBetween(const ByteAnchor* before, const ByteAnchor* after) const;

    const ByteList &l1_, &l2_;
    const CompareOptions& o_;
    const MatchControl& control_;
    std::vector<PairRun> pairs_;
};

Gap AnchoredRun::gapBetween(const ByteAnchor* before, const ByteAnchor* after) const {
    Gap g{before, after};
    g.contextBefore = before ? std::min(kAnchorContextBytes, before->length) : 0;
    g.contextAfter = after ? std::min(kAnchorContextBytes, after->length) : 0;
    g.before1 = before ? before->end1() - g.contextBefore : 0;
    g.before2 = before ? before->end2() - g.contextBefore : 0;
    g.end1 = after ? after->first1 + g.contextAfter : l1_.count();
    g.end2 = after ? after->first2 + g.contextAfter : l2_.count();
    g.afterIsEnd = after && after->end1() == l1_.count() && after->end2() == l2_.count();
    return g;
}

// Cuts the gap out with its context, pairs the stretch before it (the whole files' walk
// has paired it by the time it reaches the gap), and keeps every pair the matcher makes.
// Reads only the files' bytes, which no gap writes.
void AnchoredRun::matchGap(const Gap& g, const MatchControl& control,
                           std::vector<PairRun>& pairs) const {
    ByteList w1, w2;
    const bool large =
        static_cast<long>(g.end1 - g.before1) + (g.end2 - g.before2) >= kGapThreadFrom;
    WriteBothLists(control, large, [&](Side side, std::size_t parts, auto run) {
        const bool left = side == Side::Left;
        const int from = left ? g.before1 : g.before2, end = left ? g.end1 : g.end2;
        (left ? w1 : w2)
            .assignRecords((left ? l1_ : l2_).data() + from, static_cast<std::size_t>(end - from),
                           parts, run);
    });
    w1.setMatchSizeOf(l1_);
    w2.setMatchSizeOf(l2_);
    for (int t = 0; t < g.contextBefore; ++t) {
        w1[t].partner = t;
        w2[t].partner = t;
    }
    // The common end: the cut-out lists end with the files, and their own common end
    // pairs it first, as the whole files' first round does.
    RangeList runs1, runs2;
    const bool openEnd = g.after && !g.afterIsEnd;
    MatchByteWindow(w1, w2, o_, openEnd, runs1, runs2, control);
    for (const LineRange& r : runs1)
        if (r.kind == kRangePaired)
            pairs.push_back(
                {g.before1 + r.first, g.before2 + w1[r.first].partner, r.last - r.first + 1});
}

// Gaps are matched apart from each other, so that several large ones are matched at once,
// each on a thread of its own (the largest first) sharing out the threads its maps are
// built on; their pairs are taken in the order of the gaps, as one after the other would
// leave them. Where a probe watches the walks, or fewer than two gaps are large, they
// are matched in turn.
void AnchoredRun::matchGaps(const std::vector<Gap>& gaps) {
    auto bytes = [](const Gap& g) {
        return static_cast<long>(g.end1 - g.before1) + (g.end2 - g.before2);
    };
    const auto large = std::count_if(gaps.begin(), gaps.end(),
                                     [&](const Gap& g) { return bytes(g) >= kGapThreadFrom; });
    const unsigned all = control_.threads > 0 ? control_.threads : MachineThreads();
    std::vector<std::size_t> order(gaps.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    std::stable_sort(order.begin(), order.end(),
                     [&](std::size_t x, std::size_t y) { return bytes(gaps[x]) > bytes(gaps[y]); });
    unsigned workers = control_.probe ? 1 : static_cast<unsigned>(std::min<long>(all, large));
    // As many gaps at once as the memory free holds the records and maps of: the largest
    // ones may come together.
    while (workers > 1 && control_.memory > 0) {
        std::uint64_t cost = 0;
        for (unsigned w = 0; w < workers; ++w)
            cost += static_cast<std::uint64_t>(bytes(gaps[order[w]])) * kMatchedByteCost;
        if (cost <= control_.memory)
            break;
        --workers;
    }
    if (workers < 2) {
        for (const Gap& g : gaps) {
            matchGap(g, control_, pairs_);
            if (aborted())
                return;
        }
        return;
    }
    MatchControl each = control_;
    each.threads = std::max(1u, all / workers);
    std::vector<std::vector<PairRun>> found(gaps.size());
    RunParts(gaps.size(), workers, [&](std::size_t k) {
        if (!aborted())
            matchGap(gaps[order[k]], each, found[order[k]]);
    });
    for (const std::vector<PairRun>& f : found)
        pairs_.insert(pairs_.end(), f.begin(), f.end());
}

// The runs of one side from the pairs in its order: the pairs' runs merged where they
// continue one diagonal, and the unpaired stretches between them.
RangeList RunsOf(std::vector<PairRun>& pairs, bool first, int count, std::vector<int>& runOfPair) {
    auto at = [first](const PairRun& p) { return first ? p.a : p.b; };
    std::vector<int> order(pairs.size());
    for (std::size_t k = 0; k < order.size(); ++k)
        order[k] = static_cast<int>(k);
    std::sort(order.begin(), order.end(), [&](int x, int y) {
        return at(pairs[static_cast<std::size_t>(x)]) < at(pairs[static_cast<std::size_t>(y)]);
    });
    runOfPair.assign(pairs.size(), kNoLine);
    RangeList runs;
    int next = 0;
    const PairRun* last = nullptr;
    for (int k : order) {
        const PairRun& p = pairs[static_cast<std::size_t>(k)];
        if (p.length <= 0)
            continue;
        const int from = at(p);
        const bool continues =
            last && next == from && last->a + last->length == p.a && last->b + last->length == p.b;
        if (continues) {
            runs.back().last = from + p.length - 1;
        } else {
            if (from > next)
                runs.push_back({next, from - 1, kNoLine, first ? kRangeOnly1 : kRangeOnly2});
            runs.push_back({from, from + p.length - 1, kNoLine, kRangePaired});
        }
        runOfPair[static_cast<std::size_t>(k)] = static_cast<int>(runs.size()) - 1;
        next = from + p.length;
        last = &p;
    }
    if (count > next)
        runs.push_back({next, count - 1, kNoLine, first ? kRangeOnly1 : kRangeOnly2});
    return runs;
}

bool AnchoredRun::run(RangeList& runs1, RangeList& runs2) {
    const std::vector<ByteAnchor> anchors = FindByteAnchors(ViewOf(l1_), ViewOf(l2_));
    // Each stretch's rank in the order of file 2: a gap has a counterpart only between
    // two stretches that are neighbours in both files.
    std::vector<int> order(anchors.size()), rank2(anchors.size());
    for (std::size_t k = 0; k < order.size(); ++k)
        order[k] = static_cast<int>(k);
    std::sort(order.begin(), order.end(), [&](int x, int y) {
        return anchors[static_cast<std::size_t>(x)].first2 <
               anchors[static_cast<std::size_t>(y)].first2;
    });
    for (std::size_t r = 0; r < order.size(); ++r)
        rank2[static_cast<std::size_t>(order[r])] = static_cast<int>(r);
    const int count = static_cast<int>(anchors.size());
    // What of each stretch its gaps' matching took over: bytes at its start and its end.
    std::vector<int> takenFront(anchors.size(), 0), takenBack(anchors.size(), 0);
    std::vector<Gap> gaps;
    for (int k = 0; k <= count; ++k) {
        const ByteAnchor* before = k > 0 ? &anchors[static_cast<std::size_t>(k - 1)] : nullptr;
        const ByteAnchor* after = k < count ? &anchors[static_cast<std::size_t>(k)] : nullptr;
        const int rankBefore = k > 0 ? rank2[static_cast<std::size_t>(k - 1)] : -1;
        const int rankAfter = k < count ? rank2[static_cast<std::size_t>(k)] : count;
        if (rankAfter != rankBefore + 1)
            continue; // a stretch moved in between: no gap of file 2 stands for this one
        const Gap g = gapBetween(before, after);
        if (g.end1 - g.before1 == g.contextBefore + g.contextAfter &&
            g.end2 - g.before2 == g.contextBefore + g.contextAfter)
            continue; // two stretches on one diagonal: nothing between them
        gaps.push_back(g);
        if (before)
            takenBack[static_cast<std::size_t>(k - 1)] = g.contextBefore;
        if (after)
            takenFront[static_cast<std::size_t>(k)] = g.contextAfter;
    }
    matchGaps(gaps);
    if (aborted())
        return false;
    for (std::size_t k = 0; k < anchors.size(); ++k) {
        const ByteAnchor& s = anchors[k];
        const int from = takenFront[k], to = s.length - takenBack[k];
        if (to > from)
            pairs_.push_back({s.first1 + from, s.first2 + from, to - from});
    }
    std::vector<int> run1OfPair, run2OfPair;
    runs1 = RunsOf(pairs_, true, l1_.count(), run1OfPair);
    runs2 = RunsOf(pairs_, false, l2_.count(), run2OfPair);
    for (std::size_t k = 0; k < pairs_.size(); ++k) {
        const int r1 = run1OfPair[k], r2 = run2OfPair[k];
        if (r1 == kNoLine || r2 == kNoLine)
            continue;
        runs1[static_cast<std::size_t>(r1)].partnerRange = r2;
        runs2[static_cast<std::size_t>(r2)].partnerRange = r1;
    }
    return !aborted();
}

} // namespace

bool MatchBytesAnchored(const ByteList& list1, const ByteList& list2, const CompareOptions& o,
                        RangeList& runs1, RangeList& runs2, const MatchControl& control) {
    return AnchoredRun(list1, list2, o, control).run(runs1, runs2);
}

bool AnchoringKeepsRows(AnalysisType type) {
    return type == AnalysisType::Fine || type == AnalysisType::Fine3;
}

bool MatchBytes(ByteList& list1, ByteList& list2, const CompareOptions& o, RangeList& runs1,
                RangeList& runs2, const MatchControl& control) {
    if (AnchoringKeepsRows(o.analysisType))
        return MatchBytesAnchored(list1, list2, o, runs1, runs2, control);
    const bool large = static_cast<long>(list1.count()) + list2.count() >= kGapThreadFrom;
    WriteBothLists(control, large, [&](Side side, std::size_t parts, auto run) {
        (side == Side::Left ? list1 : list2).unpack(parts, run);
    });
    return MatchLists(list1, list2, o, runs1, runs2, control);
}

} // namespace vel
