#include "core/engine/IndexedSearch.h"

#include "core/WorkParts.h"
#include "core/engine/CandidateStep.h"

#include <climits>
#include <optional>

namespace vel {
using namespace scoring;

// searchSplit's choice without reading every plain candidate of a large group. The score
// of a plain candidate y is B(y) + F(y), its scans before and after x; with x away from
// its file's ends and y away from its own (the index holds no other), no step takes a
// bonus, the scan before x breaks exactly where x's neighbour is paired, and what a step
// adds depends on x's line there and on the class of y's line alone (equal hash or not,
// and the bytes LineSimilarity reads; see SimilarityClasses). So an index keyed by the
// classes of the neighbours outward steps all candidates under a node at once, and the
// plain bound tables bound what its keys below can add.
//
// The two sides are searched together as in Fagin's threshold algorithm, one walk per
// side, each best first through its index:
// - Every candidate not yet settled lies under a probe of each walk. A candidate that
//   one walk has in full on its side has its other side scored at once; the forward
//   index goes on with the lines before the candidates, so a forward probe alike to the
//   end of its side is searched below through those keys instead, its score added.
// - A candidate not yet settled has at most the head bound of either walk on that side.
//   A probe is dropped when its bound and the other walk's head bound together are
//   below the best score, or equal to it with no line before the best one: nothing under
//   it can be the earliest of the best. Once both head bounds together are, nothing left
//   is (a tie needs both sides at their head bounds, so a line at or after both heads'
//   first lines, which leave their queues by bound and then by first line).
// - best starts as w (the pointed candidates' choice), or just below the least score
//   that can be accepted, so that candidates that would be refused are never told apart.
// - Listing the ties of the best score (TiedChoices), a probe or candidate that reaches
//   the best score is not dropped for its first line: every candidate of the final best
//   score is then scored, and each lies in a node that takeFirst takes whole (all its
//   candidates score alike) or is scored alone. Past kMost of them the listing stops and
//   the search goes on as without it: it has only read more.
template <typename List> class IndexedSearch {
public:
    using Scorer = CandidateScorer<List>;
    using Choice = ScoredChoice;
    using Probe = typename GroupIndexes<List>::Probe;

    IndexedSearch(Scorer& m, const MatchMap<List>& map, const LineHashMap::Entry& entry, Side side,
                  int x, Choice w, TiedChoices* ties)
        : m_(m), g_(m.indexes_), map_(map), entry_(entry), side_(side), x_(x), n_(m.depth_),
          best_(w),
          budget_(m.indexSteps_ > 0 ? static_cast<long>(entry.count) * m.indexSteps_ : LONG_MAX),
          ties_(ties) {}

    // The choice, or none once the search has taken more steps than its budget.
    std::optional<Choice> run() {
        // Each walk starts from a probe before the root of its index, bounded by its
        // side's table; the index is built when that probe is first taken, so a side
        // that cannot matter (the scan before x breaks at once) never needs one.
        for (int w : {kBack, kForward}) {
            Walk& walk = walks_[w];
            walk.table = m_.plain_[w == kBack ? 0 : 1].bounds;
            walk.queue = &g_.probes_[w];
            walk.queue->clear();
            walk.keysTo = n_;
            Probe start{0,  0,     kBeforeRoot, -1,
                        -1, false, false,       SideScan(w == kBack ? -1 : +1, n_)};
            start.bound = boundOf(w, start.scan);
            start.minLine = map_.line(entry_, 0);
            push(w, start);
        }
        if (ties_) {
            ties_->count = 0;
            tieScore_ = best_.score;
        }
        for (;;) {
            int w = head(kForward) >= head(kBack) ? kForward : kBack;
            // The candidates of an exact head of the back walk are scored one by one;
            // those of the forward walk's are searched through their own keys before x.
            if (w == kBack && headSize(kBack) > kScoreAtOnce && !walks_[kForward].queue->empty())
                w = kForward;
            if (walks_[w].queue->empty() || walks_[1 - w].queue->empty() ||
                beaten(head(kBack) + head(kForward), std::max(headLine(kBack), headLine(kForward))))
                break;
            expand(w, pop(w));
            if (m_.readAll())
                break; // the search has read its most: best_ is its choice
            if (steps_ > budget_)
                return std::nullopt;
        }
        if (ties_ && ties_->count > 0)
            ties_->index = g_.serialOf(side_, map_, entry_, +1);
        return best_;
    }

private:
    static constexpr int kBeforeRoot = -1; // the node of a walk's first probe
    // Candidates of an exact back head that are scored one by one at once; a larger head
    // waits while the forward walk, which tells its candidates apart by index, can go on.
    static constexpr int kScoreAtOnce = 8;
    // The walks: the index of the lines before the candidates; that of the lines after
    // them and then before; and, below a node of the latter whose lines after are
    // scored in full, the walk through its lines before.
    static constexpr int kBack = 0, kForward = 1, kBelow = 2;
    struct Walk {
        const ContextIndex* index = nullptr;
        const int* table = nullptr; // the plain bounds of its side
        std::vector<Probe>* queue = nullptr;
        int keysFrom = 0, keysTo = 0; // the keys of the index that step its scan
        long base = 0;                // kBelow: the forward score all its candidates have
    };

    // Nothing of that bound and no line before minLine can become the result (nor be one
    // of the ties listed).
    bool beaten(long bound, int minLine) const {
        return bound < best_.score || (bound == best_.score &&
                                       (listing() ? best_.line == kNoLine : minLine >= best_.line));
    }
    bool listing() const { return ties_ != nullptr && ties_->count >= 0; }
    // Candidate y (at: its node, or ~y) scores `total`, which is not beaten: the result
    // when it is better or earlier, and one of the ties listed.
    void take(int y, long total, int at) {
        if (total > best_.score || best_.line == kNoLine || y < best_.line)
            best_ = {y, static_cast<int>(total)};
        if (!listing())
            return;
        if (total > tieScore_) {
            tieScore_ = total;
            ties_->count = 0;
        }
        if (ties_->count == TiedChoices::kMost)
            ties_->count = -1; // too many to list: the search goes on as without
        else
            ties_->at[ties_->count++] = at;
    }
    // What the candidates of a probe of walk w can have besides its own side.
    long besides(int w) const { return w == kBelow ? walks_[kBelow].base : head(1 - w); }
    static bool later(const Probe& a, const Probe& b) {
        return a.bound != b.bound ? a.bound < b.bound : a.minLine > b.minLine;
    }
    // The head bound of walk w: the most any candidate not yet scored has on its side.
    long head(int w) const {
        const std::vector<Probe>& q = *walks_[w].queue;
        return q.empty() ? LONG_MIN / 4 : q.front().bound;
    }
    int headLine(int w) const {
        const std::vector<Probe>& q = *walks_[w].queue;
        return q.empty() ? INT_MAX : q.front().minLine;
    }
    // The candidates of walk w's head when it is exact, else 0.
    int headSize(int w) const {
        const std::vector<Probe>& q = *walks_[w].queue;
        if (q.empty() || !q.front().exact)
            return 0;
        const ContextIndex::Node& nd = walks_[w].index->node(q.front().node);
        return nd.hi - nd.lo;
    }
    void push(int w, const Probe& p) {
        walks_[w].queue->push_back(p);
        std::push_heap(walks_[w].queue->begin(), walks_[w].queue->end(), later);
    }
    Probe pop(int w) {
        std::vector<Probe>& q = *walks_[w].queue;
        std::pop_heap(q.begin(), q.end(), later);
        Probe p = q.back();
        q.pop_back();
        return p;
    }
    int boundOf(int w, const SideScan& s) const { return s.sum + m_.rest(s, walks_[w].table); }

    // Steps probe p of walk w from key `from` into node c and queues it; it is exact
    // when its candidates are alike to the end of its side.
    void settle(int w, Probe p, int c, int from) {
        const Walk& walk = walks_[w];
        const ContextIndex::Node& nd = walk.index->node(c);
        p.node = c;
        p.minLine = nd.minLine;
        p.group = false;
        const int y = walk.index->line(nd.lo);
        const int to = std::min(nd.children == 0 ? walk.index->length() : nd.depth, walk.keysTo);
        // A step never raises the bound (the tables hold the most the steps left can
        // add), so a probe beaten part way is beaten in the end: it stops there.
        const long others = besides(w);
        for (int k = std::max(from, walk.keysFrom); k < to && !p.scan.done; ++k) {
            step(p.scan, y);
            if (beaten(boundOf(w, p.scan) + others, p.minLine))
                return;
        }
        p.bound = boundOf(w, p.scan);
        p.exact = nd.children == 0 || p.bound == p.scan.sum;
        if (!beaten(p.bound + others, p.minLine))
            push(w, p);
    }

    // Candidate y, which has `sum` on walk w's side: its other side, as far as it can
    // still make y the result.
    void score(int w, int y, int sum) {
        if (!m_.plainAndFree(side_, y) || !m_.readOne())
            return;
        const bool tie = best_.line != kNoLine && (listing() || y < best_.line);
        const int floor = best_.score - sum - (tie ? 1 : 0);
        SideScan s(w == kBack ? +1 : -1, n_);
        const int* table = walks_[1 - w].table;
        while (!s.done && s.sum + m_.rest(s, table) > floor)
            step(s, y);
        if (s.sum > floor)
            take(y, sum + s.sum, ~y);
    }

    // The candidates of an exact probe of the forward walk, whose lines after all score
    // `top.scan.sum`: the best of them by their lines before, from the same index.
    void searchBelow(const Probe& top) {
        Walk& below = walks_[kBelow];
        below = walks_[kForward];
        below.table = m_.plain_[0].bounds;
        below.queue = &g_.probes_[kBelow];
        below.queue->clear();
        below.keysFrom = n_;
        below.keysTo = 2 * n_;
        below.base = top.scan.sum;
        settle(kBelow, Probe{0, 0, 0, -1, -1, false, false, SideScan(-1, n_)}, top.node, n_);
        while (!below.queue->empty() && !m_.readAll()) {
            const Probe p = pop(kBelow);
            if (beaten(p.bound + below.base, p.minLine))
                break;
            expand(kBelow, p);
        }
    }

    // An exact probe of the walk below: its candidates score alike in full.
    void takeFirst(const Probe& top) {
        const ContextIndex& index = *walks_[kBelow].index;
        const List& ly = *m_.lists_[side_];
        // Lines gone stay gone, as chosen lines stay chosen, for the life of the index.
        int first = index.firstUntaken(
            top.node, [&](int y) { return ly[y].chosen != 0 || g_.gone(side_, y); });
        if (first != kNoLine && !m_.plainAndFree(side_, first)) {
            // Pointed: the first other one, the long way (pointed lines are few).
            const ContextIndex::Node& nd = index.node(top.node);
            first = kNoLine;
            for (int k = nd.lo; k < nd.hi; ++k)
                if (m_.plainAndFree(side_, index.line(k)) &&
                    (first == kNoLine || index.line(k) < first))
                    first = index.line(k);
        }
        const long total = top.scan.sum + walks_[kBelow].base;
        if (first != kNoLine && !beaten(total, first) && m_.readOne())
            take(first, total, top.node);
    }

    // Takes a probe of walk w out of the queue: scores an exact one's candidates, or
    // steps its children into the queue. The children of a wide node that differ in
    // hash from x's line at the node's next key wait there as one probe, bounded by the
    // most a mismatch can add.
    void expand(int w, const Probe& top) {
        const Walk& walk = walks_[w];
        if (top.node == kBeforeRoot) {
            walks_[w].index = &g_.indexOf(side_, map_, entry_, w == kBack ? -1 : +1);
            if (!walks_[w].index->empty())
                settle(w, top, 0, 0);
            return;
        }
        const ContextIndex& index = *walk.index;
        const ContextIndex::Node& parent = index.node(top.node);
        if (top.exact) {
            if (w == kBelow)
                return takeFirst(top);
            if (w == kForward)
                return searchBelow(top);
            for (int k = parent.lo; k < parent.hi && !m_.readAll(); ++k)
                score(w, index.line(k), top.scan.sum);
            return;
        }
        const int k = parent.depth, end = parent.firstChild + parent.children;
        if (top.group || parent.children < GroupIndexes<List>::kGroupFrom || k < walk.keysFrom ||
            k >= walk.keysTo) {
            for (int c = parent.firstChild; c < end; ++c)
                if (!top.group || c < top.matchLo || c >= top.matchHi)
                    settle(w, top, c, k);
            return;
        }
        const int X = x_ + index.offset(k);
        const auto hx = static_cast<std::uint32_t>(m_.hashAt(OtherSide(side_), X));
        auto hashOfChild = [&](int c) {
            return static_cast<std::uint32_t>(
                g_.classes_[side_].of(index.line(index.node(c).lo) + index.offset(k)).hash);
        };
        int lo = parent.firstChild, hi = end;
        while (lo < hi) { // children are in the order of their key's hash
            const int mid = lo + (hi - lo) / 2;
            if (hashOfChild(mid) < hx)
                lo = mid + 1;
            else
                hi = mid;
        }
        int matchHi = lo;
        while (matchHi < end && hashOfChild(matchHi) == hx)
            ++matchHi;
        for (int c = lo; c < matchHi; ++c)
            settle(w, top, c, k);
        if (matchHi - lo == parent.children)
            return;
        Probe group = top;
        group.group = true;
        group.matchLo = lo;
        group.matchHi = matchHi;
        group.bound = mismatchBound(w, top.scan, X);
        if (!beaten(group.bound + besides(w), group.minLine))
            push(w, group);
    }

    // The next step of scan s for plain candidate y, as CandidateScorer::advance takes it:
    // none of its bonuses apply, the scan before x breaks where x's neighbour is paired,
    // and y's neighbour counts by its class (the records of x's side are few and at hand,
    // those of the candidates' neighbours many and scattered).
    void step(SideScan& s, int y) {
        ++steps_;
        const int X = x_ + s.step * s.i;
        const auto& rx = (*m_.lists_[OtherSide(side_)])[X];
        if (s.i > n_ || breaksAt(s, rx)) {
            s.done = true;
            return;
        }
        const ClassText& c = g_.classes_[side_].of(y + s.step * s.i);
        s.compare(n_, m_.hashAt(OtherSide(side_), X) == c.hash, c.hash == 0,
                  [&] { return TextSimilarity(c.data(), c.length, rx.text, rx.length); });
    }

    // A plain candidate's scan before x ends where x's neighbour rx is paired.
    static bool breaksAt(const SideScan& s, const LineRecord& rx) {
        return s.step < 0 && rx.partner != kNoLine;
    }

    // The most scan s can reach when its next step meets a line unlike x's line X.
    int mismatchBound(int w, SideScan s, int X) const {
        const auto& rx = (*m_.lists_[OtherSide(side_)])[X];
        if (breaksAt(s, rx))
            return s.sum;
        s.compare(n_, false, false, [&] { return SimilarityBound(rx); });
        return boundOf(w, s);
    }

    Scorer& m_;
    GroupIndexes<List>& g_;
    const MatchMap<List>& map_;
    const LineHashMap::Entry& entry_;
    const Side side_;
    const int x_, n_;
    Choice best_;
    Walk walks_[3];
    long steps_ = 0;
    const long budget_;
    TiedChoices* ties_;
    long tieScore_ = 0; // of the ties listed
};

// The index of a group over the neighbours on one side (after them: then before them
// too), built on first use and kept
// until the maps of the matching call are dropped (the group's lines do not change until
// then). A key is a line's class, whose order is that of hashes, so a node's children
// come in hash order.
template <typename List>
typename GroupIndexes<List>::Kept& GroupIndexes<List>::slotOf(Side side, const MatchMap<List>& map,
                                                              const LineHashMap::Entry& entry,
                                                              int step) {
    const long group = whole_ ? static_cast<long>(static_cast<std::uint32_t>(
                                    HashAt(*lists_[side], map.line(entry, 0), o_)))
                              : static_cast<long>(entry.begin);
    return (whole_ ? wholeIndexes_
                   : indexes_)[(group * 2 + static_cast<long>(SideIndex(side))) * 2 + (step > 0)];
}

template <typename List>
const ContextIndex& GroupIndexes<List>::indexOf(Side side, const MatchMap<List>& map,
                                                const LineHashMap::Entry& entry, int step) {
    Kept& kept = slotOf(side, map, entry, step);
    std::unique_ptr<ContextIndex>& slot = kept.index;
    if (slot && (!whole_ || slot->size() <= kMostGone * entry.count))
        return *slot;
    slot = std::make_unique<ContextIndex>();
    kept.serial = ++serial_;
    if constexpr (!kBytes<List>) {
        if (classes_[side].empty())
            findClasses(side);
        const int n = depth_, cy = lists_[side]->count();
        std::vector<int> lines, offsets;
        for (int k = 0; k < entry.count; ++k) {
            const int y = map.line(entry, k);
            if (y > n && y < cy - n - 1)
                lines.push_back(y);
        }
        for (int i = 1; i <= n; ++i)
            offsets.push_back(step * i);
        // The index after the candidates goes on with the lines before them, so that
        // candidates alike after them are told apart by the lines before.
        for (int i = 1; i <= n && step > 0; ++i)
            offsets.push_back(-i);
        const std::vector<std::uint32_t>& classes = classes_[side].ofLine;
        // Classes are numbered densely: the bits of the largest are those of every key.
        int keyBits = 1;
        while (keyBits < 32 && (classes_[side].classes.size() - 1) >> keyBits != 0)
            ++keyBits;
        slot->build(
            std::move(lines), offsets,
            [&classes](int line) { return classes[static_cast<std::size_t>(line)]; }, keyBits);
    }
    return *slot;
}

// The nodes of an index are its own for its life, and firstUntaken's lines, once taken,
// stay taken (chosen lines stay chosen, lines gone stay paired); a single candidate is
// one while it is neither.
template <typename List>
std::optional<int> GroupIndexes<List>::firstTied(Side side, const MatchMap<List>& map,
                                                 const LineHashMap::Entry& entry,
                                                 const TiedChoices& ties) {
    const Kept& kept = slotOf(side, map, entry, +1);
    if (!kept.index || kept.serial != ties.index)
        return std::nullopt;
    int first = kNoLine;
    for (int k = 0; k < ties.count; ++k) {
        const int at = ties.at[k];
        const int y = at < 0 ? (taken(side, ~at) ? kNoLine : ~at)
                             : kept.index->firstUntaken(at, [&](int y) { return taken(side, y); });
        if (y != kNoLine && (first == kNoLine || y < first))
            first = y;
    }
    return first;
}

template <typename List> void GroupIndexes<List>::beginWalk(bool wholeFile) {
    whole_ = wholeFile;
    if (!whole_ || wholeIndexes_.empty())
        return;
    for (Side side : kBothSides) {
        const List& l = *lists_[side];
        std::vector<std::uint8_t>& stale = stale_[side];
        stale.resize(static_cast<std::size_t>(l.count()));
        for (int i = 0; i < l.count(); ++i)
            stale[static_cast<std::size_t>(i)] = l[i].partner != kNoLine;
    }
}

// The classes of file `side`, and those of the other file at once on a thread of its
// own: a search in one file's group is nearly always followed by one in the other's.
template <typename List> void GroupIndexes<List>::findClasses(Side side) {
    if constexpr (!kBytes<List>) {
        const Side other = OtherSide(side);
        const std::size_t parts = classes_[other].empty() ? 2 : 1;
        RunParts(parts, 2, [&](std::size_t k) {
            const Side s = k == 0 ? side : other;
            classes_[s] = FindSimilarityClasses(*lists_[s], o_);
        });
    }
}

template <typename List>
std::optional<ScoredChoice> SearchIndexed(CandidateScorer<List>& scorer, const MatchMap<List>& map,
                                          const LineHashMap::Entry& entry, Side side, int x,
                                          ScoredChoice w, TiedChoices* ties) {
    return IndexedSearch<List>(scorer, map, entry, side, x, w, ties).run();
}

template class GroupIndexes<LineList>;
template class GroupIndexes<ByteList>;
template std::optional<ScoredChoice> SearchIndexed(CandidateScorer<LineList>&,
                                                   const MatchMap<LineList>&,
                                                   const LineHashMap::Entry&, Side, int,
                                                   ScoredChoice, TiedChoices*);

} // namespace vel
