#include "core/engine/MatcherStep.h"
#include "core/engine/SimilarityClasses.h"

namespace vel {
using namespace scoring;

template <typename List> bool BasicMatcher<List>::plainAndFree(int side, int y) const {
    return !(*lists_[side])[y].chosen && !std::binary_search(pointed_.begin(), pointed_.end(), y);
}

// The index of a group for one order of keys, built on first use and kept until the maps
// of the matching call are dropped (the group's lines do not change until then). A
// key is a line's hash over its class, so that a node's children come in hash order.
template <typename List>
const ContextIndex& BasicMatcher<List>::indexOf(int side, const Map& map,
                                                const LineHashMap::Entry& entry, int order) {
    std::unique_ptr<ContextIndex>& slot =
        indexes_[(static_cast<long>(entry.begin) * 2 + side) * 3 + order];
    if (slot)
        return *slot;
    slot = std::make_unique<ContextIndex>();
    if constexpr (!kBytes<List>) {
        if (classes_[side].empty())
            classes_[side] = SimilarityClasses(*lists_[side], o_);
        const int n = depth_, cy = lists_[side]->count();
        std::vector<int> lines, offsets;
        for (int k = 0; k < entry.count; ++k) {
            const int y = map.line(entry, k);
            if (y > n && y < cy - n - 1)
                lines.push_back(y);
        }
        // Outward on each side: one side's whole neighbourhood first, or both in turn.
        const int first = order == kBackFirst ? -1 : 1;
        for (int i = 1; i <= n; ++i) {
            offsets.push_back(first * i);
            if (order == kInterleaved)
                offsets.push_back(-first * i);
        }
        for (int i = 1; i <= n && order != kInterleaved; ++i)
            offsets.push_back(-first * i);
        const std::vector<std::uint32_t>& classes = classes_[side];
        List& ly = *lists_[side];
        slot->build(lines, offsets, [&](int line) {
            return static_cast<std::uint64_t>(static_cast<std::uint32_t>(HashOf(ly[line], o_)))
                       << 32 |
                   classes[static_cast<std::size_t>(line)];
        });
    }
    return *slot;
}

// searchSplit's choice without reading every plain candidate of a large group. Exact, for
// these reasons:
// - x is away from its file's ends and the index holds only candidates away from
//   theirs, so for a plain candidate (see fillPlainBounds) no step ever takes a bonus,
//   the scan before x breaks exactly where x's neighbour is paired, and what a step adds
//   depends on x's line there and on the class of the candidate's line alone (equal hash
//   or not, and the bytes LineSimilarity reads; see SimilarityClasses). Candidates under
//   one node of the index share the classes of its keys, so stepping one of them steps
//   all, and the plain bound tables bound what the keys below can add.
// - Probes leave the queue by bound, then by their first line. A node, or a group of
//   children, is dropped only when its bound is below the best score so far, or equal to
//   it with no line before the best one: nothing under it could be the earliest of the
//   best. Once the head of the queue is dropped so is everything behind it.
// - A node whose candidates all score alike (a leaf, or one whose bounds have run out)
//   offers its first line that is neither chosen nor pointed. Pointed candidates are
//   w's; their full scores come from scorePointed.
// - best starts as w, or below the least score that can be accepted (acceptedFrom), so
//   a candidate that could neither win nor be accepted is never stepped through.
template <typename List>
typename BasicMatcher<List>::Choice
BasicMatcher<List>::searchIndexed(int side, const Map& map, const LineHashMap::Entry& entry, int x,
                                  Choice best) {
    const int* back = plain_[0].table.data();
    const int* fwd = plain_[1].table.data();
    const int backMost = at(back, 1, 1), fwdMost = at(fwd, 1, 1);
    // Keys of the side that can add more come first; both in turn when neither can add
    // twice what the other can. Any order gives the same choice.
    const int order = 2 * backMost < fwdMost   ? kForwardFirst
                      : 2 * fwdMost < backMost ? kBackFirst
                                               : kInterleaved;
    const ContextIndex& index = indexOf(side, map, entry, order);
    if (index.empty())
        return best;
    const int n = depth_;
    const List& lx = *lists_[1 - side];
    auto later = [](const Probe& a, const Probe& b) {
        return a.bound != b.bound ? a.bound < b.bound : a.minLine > b.minLine;
    };
    auto beaten = [&best](int bound, int minLine) {
        return bound < best.score || (bound == best.score && minLine >= best.line);
    };
    auto boundOf = [&](const Probe& p) {
        return p.back.sum + p.fwd.sum + rest(p.back, back) + rest(p.fwd, fwd);
    };
    auto scanOf = [&](Probe& p, int k) -> SideScan& {
        return index.offset(k) < 0 ? p.back : p.fwd;
    };
    // The first candidate under node nd that is neither chosen nor pointed, or kNoLine.
    auto firstFree = [&](const ContextIndex::Node& nd) {
        if (plainAndFree(side, nd.minLine))
            return nd.minLine;
        int first = kNoLine;
        for (int k = nd.lo; k < nd.hi; ++k) {
            const int y = index.line(k);
            if ((first == kNoLine || y < first) && plainAndFree(side, y))
                first = y;
        }
        return first;
    };
    std::vector<Probe>& heap = probes_;
    heap.clear();
    auto push = [&](const Probe& p) {
        heap.push_back(p);
        std::push_heap(heap.begin(), heap.end(), later);
    };
    // Steps probe p from key `from` into node c; queues it, or takes its candidates
    // when they all score alike.
    auto settle = [&](Probe p, int c, int from) {
        const ContextIndex::Node& nd = index.node(c);
        p.node = c;
        p.minLine = nd.minLine;
        p.group = false;
        const int y = index.line(nd.lo);
        const int to = nd.children == 0 ? index.length() : nd.depth;
        for (int k = from; k < to; ++k) {
            SideScan& s = scanOf(p, k);
            if (!s.done)
                advance<true>(side, y, x, s);
        }
        p.bound = boundOf(p);
        if (beaten(p.bound, p.minLine))
            return;
        if (nd.children != 0 && p.bound != p.back.sum + p.fwd.sum)
            return push(p);
        const int line = firstFree(nd);
        if (line != kNoLine && !beaten(p.bound, line))
            best = {line, p.bound};
    };
    // The children of a wide node that differ in hash from x's line at the node's next
    // key wait as one probe, bounded by the most a mismatch can add there.
    auto expand = [&](Probe top) {
        const ContextIndex::Node& parent = index.node(top.node);
        const int k = parent.depth, end = parent.firstChild + parent.children;
        if (top.group || scanOf(top, k).done || parent.children < kGroupFrom) {
            for (int c = parent.firstChild; c < end; ++c)
                if (!top.group || c < top.matchLo || c >= top.matchHi)
                    settle(top, c, k);
            return;
        }
        const int X = x + index.offset(k);
        const auto hx = static_cast<std::uint32_t>(hashAt(1 - side, X));
        auto hashOfChild = [&](int c) {
            return static_cast<std::uint32_t>(
                hashAt(side, index.line(index.node(c).lo) + index.offset(k)));
        };
        int lo = parent.firstChild, hi = end;
        while (lo < hi) { // children are ordered by their key's hash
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
            settle(top, c, k);
        if (matchHi - lo == parent.children)
            return;
        Probe group = top;
        group.group = true;
        group.matchLo = lo;
        group.matchHi = matchHi;
        // The bound after a mismatch at key k; the probe keeps the state before it.
        Probe after = top;
        SideScan& t = scanOf(after, k);
        if (t.step < 0 && lx[X].partner != kNoLine) {
            t.done = true;
        } else {
            t.sum += SimilarityBound(lx[X]) * t.len / (n * t.d);
            t.d += 1;
            t.i += 1;
        }
        group.bound = boundOf(after);
        if (!beaten(group.bound, group.minLine))
            push(group);
    };
    settle(Probe{0, 0, 0, -1, -1, false, SideScan(-1, n), SideScan(+1, n)}, 0, 0);
    while (!heap.empty()) {
        std::pop_heap(heap.begin(), heap.end(), later);
        const Probe top = heap.back();
        heap.pop_back();
        if (beaten(top.bound, top.minLine))
            break;
        expand(top);
    }
    return best;
}

template BasicMatcher<LineList>::Choice
BasicMatcher<LineList>::searchIndexed(int, const Map&, const LineHashMap::Entry&, int, Choice);

} // namespace vel
