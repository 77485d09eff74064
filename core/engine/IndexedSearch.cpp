#include "core/engine/MatcherStep.h"
#include "core/engine/SimilarityClasses.h"

#include <climits>

namespace vel {
using namespace scoring;

// searchSplit's choice without reading every plain candidate of a large group. The score
// of a plain candidate y is B(y) + F(y), its scans before and after x; with x away from
// its file's ends and y away from its own (the index holds no other), no step takes a
// bonus, the scan before x breaks exactly where x's neighbour is paired, and what a step
// adds depends on x's line there and on the class of y's line alone (equal hash or not,
// and the bytes LineSimilarity reads; see SimilarityClasses). So one index per side,
// keyed by the classes of the neighbours outward, steps all candidates under a node at
// once, and the plain bound tables bound what its keys below can add.
//
// The two sides are searched together as in Fagin's threshold algorithm: each index is
// walked best first, and each candidate that one walk scores in full on its side has
// its other side scored at once. A candidate not yet scored has at most the head bound
// of either walk on that side, so once the two head bounds together cannot pass the
// best score (or only tie it at a later line; see `beaten`), nothing left can be the
// earliest of the best, and a probe of one walk that cannot, even with the other walk's
// head bound, is dropped. best starts as w (the pointed candidates' choice), or just
// below the least score that can be accepted.
template <typename List> class IndexedSearch {
public:
    using Matcher = BasicMatcher<List>;
    using Choice = typename Matcher::Choice;
    using SideScan = typename Matcher::SideScan;
    using Probe = typename Matcher::Probe;

    IndexedSearch(Matcher& m, const typename Matcher::Map& map, const LineHashMap::Entry& entry,
                  int side, int x, Choice w)
        : m_(m), map_(map), entry_(entry), side_(side), x_(x), best_(w) {}

    Choice run() {
        // Each walk starts from a probe before the root of its index, bounded by its
        // side's table; the index is built when that probe is first taken, so a side
        // that cannot matter (the scan before x breaks at once) never needs one.
        for (int w : {0, 1}) {
            walks_[w].table = m_.plain_[w].table.data();
            walks_[w].queue = &m_.probes_[w];
            walks_[w].queue->clear();
            Probe start{0,  0,     kBeforeRoot, -1,
                        -1, false, false,       SideScan(w == 0 ? -1 : +1, m_.depth_)};
            start.bound = boundOf(w, start.scan);
            start.minLine = map_.line(entry_, 0);
            push(w, start);
        }
        for (;;) {
            const int w = head(1) >= head(0) ? 1 : 0;
            if (walks_[w].queue->empty() || walks_[1 - w].queue->empty() ||
                beaten(head(0) + head(1), std::max(headLine(0), headLine(1))))
                break;
            Probe top = pop(w);
            expand(w, top);
        }
        return best_;
    }

private:
    static constexpr int kBeforeRoot = -1;
    struct Walk {
        const ContextIndex* index = nullptr;
        const int* table = nullptr; // the plain bounds of its side
        std::vector<Probe>* queue = nullptr;
    };

    // Nothing of that bound and no line before minLine can become the result.
    bool beaten(long bound, int minLine) const {
        return bound < best_.score || (bound == best_.score && minLine >= best_.line);
    }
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
    // when its candidates are alike to the end of the side.
    void settle(int w, Probe p, int c, int from) {
        const ContextIndex& index = *walks_[w].index;
        const ContextIndex::Node& nd = index.node(c);
        p.node = c;
        p.minLine = nd.minLine;
        p.group = false;
        const int y = index.line(nd.lo), to = nd.children == 0 ? index.length() : nd.depth;
        for (int k = from; k < to && !p.scan.done; ++k)
            step(p.scan, y);
        p.bound = boundOf(w, p.scan);
        p.exact = nd.children == 0 || p.bound == p.scan.sum;
        if (!beaten(static_cast<long>(p.bound) + head(1 - w), p.minLine))
            push(w, p);
    }

    // Candidate y, which has `sum` on walk w's side: its other side, as far as it can
    // still make y the result.
    void score(int w, int y, int sum) {
        if (!m_.plainAndFree(side_, y))
            return;
        const int floor = best_.score - sum - (y < best_.line ? 1 : 0);
        SideScan s(w == 0 ? +1 : -1, m_.depth_);
        const int* table = walks_[1 - w].table;
        while (!s.done && s.sum + m_.rest(s, table) > floor)
            step(s, y);
        if (s.sum > floor)
            best_ = {y, sum + s.sum};
    }

    // Scores an exact probe's candidates, or steps a probe's children into the queue.
    // The children of a wide node that differ in hash from x's line at the node's next
    // key wait there as one probe, bounded by the most a mismatch can add.
    void expand(int w, const Probe& top) {
        if (top.node == kBeforeRoot) {
            walks_[w].index = &m_.indexOf(side_, map_, entry_, w == 0 ? -1 : +1);
            if (!walks_[w].index->empty())
                settle(w, top, 0, 0);
            return;
        }
        const ContextIndex& index = *walks_[w].index;
        const ContextIndex::Node& parent = index.node(top.node);
        if (top.exact) {
            for (int k = parent.lo; k < parent.hi; ++k)
                score(w, index.line(k), top.scan.sum);
            return;
        }
        const int k = parent.depth, end = parent.firstChild + parent.children;
        if (top.group || top.scan.done || parent.children < Matcher::kGroupFrom) {
            for (int c = parent.firstChild; c < end; ++c)
                if (!top.group || c < top.matchLo || c >= top.matchHi)
                    settle(w, top, c, k);
            return;
        }
        const int X = x_ + index.offset(k);
        const auto hx = static_cast<std::uint32_t>(m_.hashAt(1 - side_, X));
        auto hashOfChild = [&](int c) {
            return static_cast<std::uint32_t>(
                m_.classes_[side_].of(index.line(index.node(c).lo) + index.offset(k)).hash);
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
        if (!beaten(static_cast<long>(group.bound) + head(1 - w), group.minLine))
            push(w, group);
    }

    // The next step of scan s for plain candidate y, as BasicMatcher::advance takes it:
    // none of its bonuses apply, the scan before x breaks where x's neighbour is paired,
    // and y's neighbour counts by its class (the records of x's side are few and at hand,
    // those of the candidates' neighbours many and scattered).
    void step(SideScan& s, int y) const {
        const int X = x_ + s.step * s.i;
        const auto& rx = (*m_.lists_[1 - side_])[X];
        if (s.i > m_.depth_ || (s.step < 0 && rx.partner != kNoLine)) {
            s.done = true;
            return;
        }
        const ClassText& c = m_.classes_[side_].of(y + s.step * s.i);
        s.compare(m_.depth_, m_.hashAt(1 - side_, X) == c.hash, c.hash == 0,
                  [&] { return TextSimilarity(c.data(), c.length, rx.text, rx.length); });
    }

    // The most scan s can reach when its next step meets a line unlike x's line X.
    int mismatchBound(int w, SideScan s, int X) const {
        const auto& rx = (*m_.lists_[1 - side_])[X];
        if (s.step < 0 && rx.partner != kNoLine)
            return s.sum; // the scan before x breaks there
        s.sum += SimilarityBound(rx) * s.len / (m_.depth_ * s.d);
        s.d += 1;
        s.i += 1;
        return boundOf(w, s);
    }

    Matcher& m_;
    const typename Matcher::Map& map_;
    const LineHashMap::Entry& entry_;
    const int side_, x_;
    Choice best_;
    Walk walks_[2];
};

template <typename List> bool BasicMatcher<List>::plainAndFree(int side, int y) const {
    return !(*lists_[side])[y].chosen && !std::binary_search(pointed_.begin(), pointed_.end(), y);
}

// The index of a group over the neighbours on one side, built on first use and kept
// until the maps of the matching call are dropped (the group's lines do not change until
// then). A key is a line's class, whose order is that of hashes, so a node's children
// come in hash order.
template <typename List>
const ContextIndex& BasicMatcher<List>::indexOf(int side, const Map& map,
                                                const LineHashMap::Entry& entry, int step) {
    std::unique_ptr<ContextIndex>& slot =
        indexes_[(static_cast<long>(entry.begin) * 2 + side) * 2 + (step > 0)];
    if (slot)
        return *slot;
    slot = std::make_unique<ContextIndex>();
    if constexpr (!kBytes<List>) {
        if (classes_[side].empty())
            classes_[side] = FindSimilarityClasses(*lists_[side], o_);
        const int n = depth_, cy = lists_[side]->count();
        std::vector<int> lines, offsets;
        for (int k = 0; k < entry.count; ++k) {
            const int y = map.line(entry, k);
            if (y > n && y < cy - n - 1)
                lines.push_back(y);
        }
        for (int i = 1; i <= n; ++i)
            offsets.push_back(step * i);
        const std::vector<std::uint32_t>& classes = classes_[side].ofLine;
        slot->build(std::move(lines), offsets,
                    [&classes](int line) { return classes[static_cast<std::size_t>(line)]; });
    }
    return *slot;
}

template <typename List>
typename BasicMatcher<List>::Choice
BasicMatcher<List>::searchIndexed(int side, const Map& map, const LineHashMap::Entry& entry, int x,
                                  Choice w) {
    return IndexedSearch<List>(*this, map, entry, side, x, w).run();
}

template BasicMatcher<LineList>::Choice
BasicMatcher<LineList>::searchIndexed(int, const Map&, const LineHashMap::Entry&, int, Choice);

} // namespace vel
