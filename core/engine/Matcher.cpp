#include "core/engine/Matcher.h"

#include "core/engine/MatcherStep.h"
#include "core/settings/CompareState.h"

#include <algorithm>

namespace vel {
namespace {

std::atomic<MatchProbe> g_probe{nullptr};

// How many steps ahead of an in-order walk each stage of its hints runs (see
// prefetchInOrder): far enough apart that a stage's load has arrived when the next stage
// reads it, near enough that what it brought is still in the cache when the walk gets
// there. Measured on the 1,000,000-line pairs.
constexpr int kHintRecords = 24; // the line's record and its entries
constexpr int kHintCursor = 16;  // its group's cursor in file 2
constexpr int kHintLine = 8;     // the line of file 2 at the cursor
constexpr int kHintPartner = 4;  // that line's record

template <typename List> int Next(const List& l, int i) {
    return i == kNoLine ? kNoLine : l.next(i);
}
template <typename List> int Prev(const List& l, int i) {
    return i == kNoLine ? kNoLine : l.prev(i);
}

} // namespace

using namespace scoring;

void SetMatchProbe(MatchProbe probe) {
    g_probe.store(probe);
}

template <typename List>
BasicMatcher<List>::BasicMatcher(List& list1, List& list2, const CompareOptions& o,
                                 const std::atomic<bool>* abort)
    : lists_{&list1, &list2}, o_(o), abort_(abort), depth_(o.contextDepth()) {
    // A step adds at most the bonus of a neighbour paired on the diagonal (the two
    // bonuses exclude each other) and a full hash match at d = 1, whatever the damping.
    const int n = depth_ > 0 ? depth_ : 0;
    width_ = n + 3;
    any_.assign(static_cast<std::size_t>((n + 1) * width_), 0);
    for (int i = n; i >= 1; --i) {
        const int len = n - i + 1, most = at(any_.data(), i + 1, 0) + 50 * len / n + len * 100 / n;
        std::fill_n(any_.begin() + (i - 1) * width_, width_, most);
    }
}

template <typename List> bool BasicMatcher<List>::pair(int a, int b) {
    if constexpr (kBytes<List>)
        return PairIfSameHash(*lists_[0], a, *lists_[1], b);
    else
        return o_.binary ? PairIfSameHash(*lists_[0], a, *lists_[1], b, o_)
                         : PairIfEqual(*lists_[0], a, *lists_[1], b, o_);
}

template <typename List> std::int32_t BasicMatcher<List>::hashAt(int side, int i) const {
    if constexpr (kBytes<List>)
        return lists_[side]->hash(i);
    else
        return HashOf((*lists_[side])[i], o_);
}

template <typename List> void BasicMatcher<List>::mark(int a, int b) {
    if (a != kNoLine)
        (*lists_[0])[a].chosen = 1;
    if (b != kNoLine)
        (*lists_[1])[b].chosen = 1;
}

template <typename List> bool BasicMatcher<List>::aborted(long& walked) const {
    MatchProbe probe = g_probe.load(std::memory_order_relaxed);
    if (probe)
        probe(++walked);
    return abortRequested();
}

template <typename List>
bool BasicMatcher<List>::extendMatch(const LineRange& ra, int a, const LineRange& rb, int b) {
    if (ra.empty() || rb.empty() || a == kNoLine || b == kNoLine)
        return false;
    const List& l1 = *lists_[0];
    const List& l2 = *lists_[1];
    int endA = l1.next(ra.last), endB = l2.next(rb.last);
    bool result = false;
    for (int x = a, y = b; pair(x, y);) {
        result = true;
        x = Next(l1, x);
        y = Next(l2, y);
        if (x == endA || y == endB)
            break;
    }
    // A line paired before the call still lets the backward step run, which is how a
    // common tail keeps growing.
    if (l1[a].partner == kNoLine)
        return result;
    int x = l1.prev(a), y = l2.prev(b);
    if (x == kNoLine || y == kNoLine)
        return result;
    int startA = l1.prev(ra.first), startB = l2.prev(rb.first);
    while (pair(x, y)) {
        result = true;
        x = Prev(l1, x);
        y = Prev(l2, y);
        if (x == startA || y == startB)
            break;
    }
    return result;
}

template <typename List>
bool BasicMatcher<List>::matchRanges(const LineRange& a, const LineRange& b) {
    if (a.empty() || b.empty())
        return false;
    bool r = extendMatch(a, a.first, b, b.first);
    r |= extendMatch(a, a.last, b, b.last);
    if (whole_) { // never in binary analysis
        if constexpr (!kBytes<List>) {
            maps_[0].build(*lists_[0], free_[0], o_);
            maps_[1].build(*lists_[1], free_[1], o_);
        }
    } else {
        maps_[0].build(*lists_[0], a.first, a.last, o_);
        maps_[1].build(*lists_[1], b.first, b.last, o_);
    }
    switch (o_.analysisType) {
    case AnalysisType::Fine:
        r |= walkFine(a, b);
        break;
    case AnalysisType::TopDown:
        r |= walkInOrder(a, b, false);
        break;
    case AnalysisType::BottomUp:
        r |= walkInOrder(a, b, true);
        break;
    case AnalysisType::Fine2:
        r |= walkFine2(a, b);
        break;
    case AnalysisType::Fine3:
        r |= walkFine3(a, b);
        break;
    }
    maps_[0].clear();
    maps_[1].clear();
    indexes_.clear();
    accepted_[0].clear();
    accepted_[1].clear();
    if (abortRequested())
        PostProgress(WM_APP_COMPARE_DONE, kCompareAborted);
    return r;
}

template <typename List>
template <typename Step, typename Ahead>
bool BasicMatcher<List>::walk(const LineRange& ra, bool bottomUp, Step step, Ahead ahead) {
    List& l1 = *lists_[0];
    bool r = false;
    long walked = 0;
    // A large range looks up all its lines at once, in hash order; a line unpaired when
    // it is walked was unpaired when the maps were built, so it has its entries there.
    // Not in binary analysis, where a byte's 16 bytes of entries would cost twice its
    // record and its key.
    bool batch = false;
    if constexpr (!kBytes<List>) {
        batch = !o_.binary && maps_[0].size() >= kBatchFrom;
        if (batch) {
            const auto lines = static_cast<std::size_t>(ra.last - ra.first + 1);
            for (std::vector<LineHashMap::Entry>& e : entries_)
                if (e.size() < lines)
                    e.resize(lines);
            maps_[0].findAll(maps_[1], ra.first, entries_[0], entries_[1]);
        }
    }
    // A whole-file walk visits the lines unpaired when its round began: the others it
    // would skip.
    const WalkOrder order{whole_ ? &free_[0] : nullptr, ra.first,
                          whole_ ? static_cast<int>(free_[0].size()) : ra.lineCount(), bottomUp};
    for (int k = 0; k < order.count; ++k) {
        const int p = order[k];
        walkSlot_ = whole_ ? order.slot(k) : -1;
        if (batch)
            ahead(order, k);
        if (l1[p].partner == kNoLine) {
            if (batch) {
                const auto at = static_cast<std::size_t>(p - ra.first);
                r |= step(p, entries_[0][at], entries_[1][at]);
            } else {
                const std::int32_t h = hashAt(0, p);
                r |= step(p, maps_[0].find(h), maps_[1].find(h));
            }
        }
        if (aborted(walked))
            break;
    }
    return r;
}

// Fine: a line p of file 1 pairs with q, its best candidate in file 2, only when p is
// in turn q's best candidate in file 1 (each the other's choice); a refusal is kept as a
// verdict that the next whole-file round may reuse.
template <typename List>
bool BasicMatcher<List>::walkFine(const LineRange& ra, const LineRange& rb) {
    using Entry = LineHashMap::Entry;
    return walk(ra, false, [&](int p, const Entry& ea, const Entry& eb) {
        if (ea.count == 0 || eb.count == 0 || stillFails(p))
            return false;
        int q = bestCandidate(1, maps_[1], eb, p);
        if (const int f = bestCandidate(0, maps_[0], ea, q); f != p) {
            keepFailure(p, q, f);
            return false;
        }
        mark(p, q);
        return extendMatch(ra, p, rb, q);
    });
}

// Hints for the lines a few steps ahead of an in-order walk standing at step k: their
// records and entries, then their group's cursor in file 2, the line at the cursor, and
// that line's record, each stage a few steps before the next one reads what it
// brought. The walk's jumps into file 2 miss the cache once the files outgrow it, one
// miss after another; the hints let them overlap. A stage reads only what the stage
// before brought in, and what is there now (a cursor may still move): nothing depends
// on the hints.
template <typename List>
void BasicMatcher<List>::prefetchInOrder(const LineRange& ra, const WalkOrder& order, int k) const {
    if constexpr (!kBytes<List>) {
        const List& l1 = *lists_[0];
        const List& l2 = *lists_[1];
        const Map& map = maps_[1];
        auto entryAt = [&](int d) -> const LineHashMap::Entry* {
            if (k + d >= order.count)
                return nullptr;
            const int line = order[k + d];
            const LineHashMap::Entry* e = &entries_[1][static_cast<std::size_t>(line - ra.first)];
            return l1[line].partner == kNoLine && e->count > 0 ? e : nullptr;
        };
        if (k + kHintRecords < order.count) {
            const int line = order[k + kHintRecords];
            __builtin_prefetch(&l1[line]);
            __builtin_prefetch(&entries_[1][static_cast<std::size_t>(line - ra.first)]);
        }
        if (const LineHashMap::Entry* e = entryAt(kHintCursor))
            map.prefetchCursor(*e);
        if (const LineHashMap::Entry* e = entryAt(kHintLine); e && map.cursor(*e) < e->count)
            map.prefetchLine(*e, map.cursor(*e));
        if (const LineHashMap::Entry* e = entryAt(kHintPartner); e && map.cursor(*e) < e->count)
            __builtin_prefetch(&l2[map.line(*e, map.cursor(*e))]);
    }
}

// TopDown and BottomUp: no scoring. Each line of file 1, in file order (from the last
// one up for BottomUp), takes the line of file 2 with its hash that its group's cursor
// stands at, the cursor moving on, so equal lines pair in the order they come; a line
// unique in both files takes its one partner.
template <typename List>
bool BasicMatcher<List>::walkInOrder(const LineRange& ra, const LineRange& rb, bool bottomUp) {
    using Entry = LineHashMap::Entry;
    int q = kNoLine; // the candidate taken last in this pass
    auto ahead = [&](const WalkOrder& order, int k) { prefetchInOrder(ra, order, k); };
    return walk(
        ra, bottomUp,
        [&](int p, const Entry& ea, const Entry& eb) {
            const int ca = ea.count, cb = eb.count;
            if (ca == 1 && cb == 1) {
                q = maps_[1].line(eb, 0);
            } else if (ca > 0 && cb > 0) {
                const int c = maps_[1].cursor(eb);
                if (c < ca && c < cb) {
                    q = maps_[1].line(eb, c);
                    maps_[1].advanceCursor(eb);
                }
            } else {
                return false;
            }
            return extendMatch(ra, p, rb, q);
        },
        ahead);
}

// Fine-2: a line unique in both files is paired at once, without growing the pair into
// a run. Otherwise p's best candidate q is asked for its own best, f; when that is not
// p, f takes its best candidate instead, so every step pairs something the two files'
// choices support, where Fine would refuse.
template <typename List>
bool BasicMatcher<List>::walkFine2(const LineRange& ra, const LineRange& rb) {
    using Entry = LineHashMap::Entry;
    return walk(ra, false, [&](int p, const Entry& ea, const Entry& eb) {
        if (ea.count == 1 && eb.count == 1) {
            // Unique on both sides: paired without extension, and not counted as a
            // new pair of the pass.
            pair(p, maps_[1].line(eb, 0));
            return false;
        }
        if (ea.count == 0 || eb.count == 0)
            return false;
        int q = bestCandidate(1, maps_[1], eb, p);
        const int f = bestCandidate(0, maps_[0], ea, q);
        if (f != p)
            q = bestCandidate(1, maps_[1], eb, f);
        mark(f, q);
        return extendMatch(ra, f, rb, q);
    });
}

// Fine-3: the choices are followed back and forth, p to its best q, q to its best f, f
// to its best g, until a line is the choice of its own choice, which then pairs; a chain
// that has not settled after kFine3Rounds steps pairs nothing.
template <typename List>
bool BasicMatcher<List>::walkFine3(const LineRange& ra, const LineRange& rb) {
    using Entry = LineHashMap::Entry;
    return walk(ra, false, [&](int p, const Entry& ea, const Entry& eb) {
        if (ea.count == 0 || eb.count == 0)
            return false;
        int q = bestCandidate(1, maps_[1], eb, p);
        int cur = p;
        for (int round = 0; round < kFine3Rounds; ++round) {
            const int f = bestCandidate(0, maps_[0], ea, q);
            const int g = f == cur ? q : bestCandidate(1, maps_[1], eb, f);
            if (f == cur || g == q) {
                mark(f, q);
                return extendMatch(ra, f, rb, q);
            }
            cur = f;
            q = g;
        }
        return false;
    });
}

namespace {
template <typename List> RangeList BuildRangesOf(const List& list, int unpairedKind) {
    RangeList runs;
    const int n = list.count();
    for (int i = 0; i < n;) {
        int j = i;
        int kind = unpairedKind;
        if (list[i].partner != kNoLine) {
            kind = kRangePaired;
            while (j + 1 < n && list[j + 1].partner != kNoLine &&
                   list[j + 1].partner == list[j].partner + 1)
                ++j;
        } else {
            while (j + 1 < n && list[j + 1].partner == kNoLine)
                ++j;
        }
        LineRange run;
        run.first = i;
        run.last = j;
        run.kind = kind;
        runs.push_back(run);
        i = j + 1;
    }
    return runs;
}

} // namespace

RangeList BuildRanges(const LineList& list, int unpairedKind) {
    return BuildRangesOf(list, unpairedKind);
}
RangeList BuildRanges(const ByteList& list, int unpairedKind) {
    return BuildRangesOf(list, unpairedKind);
}

template <typename List> bool BasicMatcher<List>::refineGaps(RangeList& runs1, RangeList& runs2) {
    // Link paired runs: the file-2 run whose first line partners R's first line.
    std::vector<int> runOfLine2(static_cast<std::size_t>(lists_[1]->count()), kNoLine);
    for (std::size_t k = 0; k < runs2.size(); ++k)
        if (runs2[k].kind == kRangePaired)
            runOfLine2[static_cast<std::size_t>(runs2[k].first)] = static_cast<int>(k);
    for (std::size_t k = 0; k < runs1.size(); ++k) {
        LineRange& run = runs1[k];
        if (run.kind != kRangePaired)
            continue;
        int partner = (*lists_[0])[run.first].partner;
        int r2 = runOfLine2[static_cast<std::size_t>(partner)];
        if (r2 == kNoLine)
            continue;
        run.partnerRange = r2;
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
        r |= matchRanges(runs1[s], runs2.empty() ? LineRange() : runs2[0]);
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
            r |= matchRanges(runs1[s], runs2[static_cast<std::size_t>(g)]);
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
                  RangeList& runs2, const std::atomic<bool>* abort) {
    BasicMatcher<List> matcher(list1, list2, o, abort);
    bool m = false, r = false;
    do {
        m = matcher.matchWhole();
        runs1.clear();
        runs2.clear();
        if (matcher.abortRequested())
            return false;
        runs1 = BuildRanges(list1, kRangeOnly1);
        runs2 = BuildRanges(list2, kRangeOnly2);
        r = matcher.refineGaps(runs1, runs2);
    } while (r || m);
    return !matcher.abortRequested();
}

} // namespace

bool MatchLists(LineList& list1, LineList& list2, const CompareOptions& o, RangeList& runs1,
                RangeList& runs2, const std::atomic<bool>* abort) {
    return MatchListsOf(list1, list2, o, runs1, runs2, abort);
}
bool MatchLists(ByteList& list1, ByteList& list2, const CompareOptions& o, RangeList& runs1,
                RangeList& runs2, const std::atomic<bool>* abort) {
    return MatchListsOf(list1, list2, o, runs1, runs2, abort);
}

} // namespace vel
