#include "core/engine/Matcher.h"

#include "core/engine/LineEquality.h"
#include "core/settings/CompareState.h"

#include <algorithm>
#include <atomic>

namespace vel {
namespace {

std::atomic<MatchProbe> g_probe{nullptr};

bool AbortRequested() {
    return g_bAbortCompare.load(std::memory_order_relaxed);
}

template <typename List> int Next(const List& l, int i) {
    return i == kNoLine ? kNoLine : l.next(i);
}
template <typename List> int Prev(const List& l, int i) {
    return i == kNoLine ? kNoLine : l.prev(i);
}

// LineHash without the call once the hash is cached, as it nearly always is while
// candidates are scored.
std::int32_t HashOf(LineRecord& r, const CompareOptions& o) {
    return r.hashReady ? r.hash : LineHash(r, o);
}

// The most LineSimilarity can give x's line against any line: nothing when its text is
// absent.
int SimilarityBound(const LineRecord& x) {
    return x.absent() ? 0 : 100;
}
int SimilarityBound(const ByteRecord&) {
    return 100;
}

// A byte's text is its "%02X": of its two characters LineSimilarity weighs the first
// alone, so two bytes are alike in full when their high digits agree, else not at all.
int Similarity(const ByteRecord& a, const ByteRecord& b) {
    return (a.byte >> 4) == (b.byte >> 4) ? 100 : 0;
}
int Similarity(const LineRecord& a, const LineRecord& b) {
    return LineSimilarity(&a, &b);
}

// A chosen candidate's score, lowered for a short or absent text (a byte's has two
// characters).
int DampShort(const LineRecord& r, int score) {
    if (r.absent())
        return score / 2;
    if (r.length <= 2)
        return score * (r.length + 3) / 6;
    return score;
}
int DampShort(const ByteRecord&, int score) {
    return score * 5 / 6;
}

template <typename List> constexpr bool kBytes = std::is_same_v<List, ByteList>;

} // namespace

void SetMatchProbe(MatchProbe probe) {
    g_probe.store(probe);
}

template <typename List>
BasicMatcher<List>::BasicMatcher(List& list1, List& list2, const CompareOptions& o)
    : lists_{&list1, &list2}, o_(o), depth_(o.contextDepth()) {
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
    return AbortRequested();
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

// One step of the scan of candidate y (of file `side`) against x (of the other file) on
// one side of them: step -1 looks at the lines before, +1 at the lines after. Adds the
// step's share to s.sum, or ends the scan.
template <typename List>
inline void BasicMatcher<List>::advance(int side, int y, int x, SideScan& s) const {
    List& ly = *lists_[side];
    List& lx = *lists_[1 - side];
    const int n = depth_, step = s.step, i = s.i;
    const int cy = ly.count(), cx = lx.count();
    const int Y = y + step * i, X = x + step * i;
    if (i > n || Y < 0 || Y >= cy || X < 0 || X >= cx) {
        s.done = true;
        return;
    }
    auto& ry = ly[Y];
    auto& rx = lx[X];
    const int P = rx.partner;
    if (Y == P) {
        s.d = 1;
        s.sum += s.b / (2 * n);
    }
    int beyondY = Y + step, beyondX = X + step;
    if (beyondY < 0 || beyondY >= cy)
        beyondY = kNoLine;
    if (beyondX < 0 || beyondX >= cx)
        beyondX = kNoLine;
    if (beyondY == P || beyondX == ry.partner) {
        s.d = 1;
        s.sum += s.b / (4 * n);
    } else if (step < 0 && Y != P && P != kNoLine) {
        s.done = true; // the line before x is paired elsewhere
        return;
    }
    std::int32_t hx, hy;
    if constexpr (kBytes<List>) {
        hx = lx.hash(X);
        hy = ly.hash(Y);
    } else {
        hx = HashOf(rx, o_);
        hy = HashOf(ry, o_);
    }
    if (hx == hy) {
        s.sum += s.len * (hy != 0 ? 100 : 40) / (n * s.d);
    } else {
        s.sum += Similarity(ry, rx) * s.len / (n * s.d);
        s.d += 1;
    }
    s.b -= 100;
    s.len -= 1;
    s.i += 1;
}

template <typename List>
int BasicMatcher<List>::sideScore(int side, int y, int x, int step, int need,
                                  const int* table) const {
    SideScan s(step, depth_);
    while (!s.done && s.sum + rest(s, table) > need)
        advance(side, y, x, s);
    return s.sum;
}

// Both sides a step at a time, in turn, while the sum so far and the most both sides
// can still add (their tables bound every path of a scan from its state) can pass the
// floor. A candidate given up on scores at most the floor; one never given up on has
// both scans run to their end, so its sum is its score.
template <typename List>
int BasicMatcher<List>::scoreAbove(int side, int y, int x, int floor, const int* back,
                                   const int* fwd) const {
    SideScan before(-1, depth_), after(+1, depth_);
    for (;;) {
        const int sum = before.sum + after.sum, rb = rest(before, back), ra = rest(after, fwd);
        if (sum + rb + ra <= floor || (before.done && after.done))
            return sum;
        advance(side, y, x, before.done || (!after.done && ra > rb) ? after : before);
    }
}

// Every candidate in file order, each scored only as far as it can still pass the best
// so far: one that cannot is never the first one with the highest score.
template <typename List>
typename BasicMatcher<List>::Choice
BasicMatcher<List>::searchAll(int side, const Map& map, const LineHashMap::Entry& entry, int x) {
    const List& ly = *lists_[side];
    Choice best;
    for (int k = 0; k < entry.count; ++k) {
        const int y = map.line(entry, k);
        if (ly[y].chosen)
            continue;
        const int total = scoreAbove(side, y, x, best.score, any_.data(), any_.data());
        if (total > best.score)
            best = {y, total};
    }
    return best;
}

// The most a plain candidate can add on one side of x, by step and damping. A plain
// candidate is one that no neighbour of x points at: no line near it is the partner of
// a line near x (partners are mutual, so a line near x unpaired or paired elsewhere
// says so for every candidate at once), and it is far enough from its file's ends that
// the line beyond each of its neighbours exists. For it a step can only
//   - stop the scan: x's line is outside its file, or (before x) it is paired and the
//     line beyond it exists, so the scan breaks before adding anything;
//   - earn the quarter bonus (and reset the damping to 1): only when the line beyond
//     x's line is outside the file, so that "beyond" is none on x's side;
//   - add a hash match, H * len / (n * d) with H = 100, or 40 when x's line hashes to 0,
//     keeping d; or a similarity, at most 100 * len / (n * d) (nothing when x's line is
//     empty: a similarity with an absent text is 0), raising d by one.
// Each entry is the maximum over these choices of the entries it leads to, so it bounds
// every path of the scan from that state.
// When every line of both files has one hash (uniform_), a step cannot be a mismatch:
// it adds exactly H * len / (n * d), H being 100, or 40 for hash 0, and keeps d, unless
// it breaks or takes the bonus as above. The table is then exact for a plain candidate
// away from x's file ends (no step is open there), so the first plain candidate in file
// order that is not chosen reaches `most`, and searchSplit stops after it: the search
// reads a few candidates instead of the whole group, and still returns the earliest of
// the best.
// The first step alone tells more: a match keeps d at 1 (and an empty line, hash 0,
// adds only 40), a mismatch adds at most 100 but leaves d at 2; the quarter bonus, when
// the line beyond x's first neighbour is outside the file, comes on top either way, and
// a break before x (its first neighbour paired, the line beyond it there) leaves 0.
template <typename List>
void BasicMatcher<List>::fillPlainBounds(int side, int x, int step, PlainSide& p) const {
    const List& lx = *lists_[1 - side];
    const int n = depth_ > 0 ? depth_ : 0, cx = lx.count();
    std::vector<int>& table = p.table;
    table.assign(static_cast<std::size_t>((n + 1) * width_), 0);
    for (int i = n; i >= 1; --i) {
        int* row = table.data() + (i - 1) * width_;
        const int* next = row + width_;
        const int X = x + step * i, beyond = X + step, len = n - i + 1;
        if (X < 0 || X >= cx)
            continue; // the scan ends here: nothing more
        const bool open = beyond < 0 || beyond >= cx;
        const bool breaks = step < 0 && lx[X].partner != kNoLine;
        const int h = hashAt(1 - side, X) != 0 ? 100 : 40;
        const int sim = SimilarityBound(lx[X]);
        for (int d = 1; d <= n + 1; ++d) {
            // A match adds h and keeps d; a mismatch adds at most `sim` and raises d.
            const int match = h * len / (n * d) + next[d];
            const int mismatch = uniform_ == 1 ? 0 : sim * len / (n * d) + next[d + 1];
            row[d] = breaks ? 0 : std::max(match, mismatch);
        }
        if (open) {
            const int match = h * len / n + next[1];
            const int mismatch = uniform_ == 1 ? 0 : sim * len / n + next[2];
            const int bonus = 100 * len / (4 * n) + std::max(match, mismatch);
            for (int d = 1; d <= n + 1; ++d)
                row[d] = std::max(row[d], bonus);
        }
    }
    const int X = x + step;
    std::fill_n(p.first, 3, 0);
    if (n == 0 || X < 0 || X >= cx)
        return;
    p.hash = hashAt(1 - side, X);
    const bool open = X + step < 0 || X + step >= cx;
    if (step < 0 && lx[X].partner != kNoLine && !open)
        return;
    const int bonus = open ? 25 : 0, *t = table.data();
    p.first[0] = bonus + 100 + at(t, 2, 1);
    p.first[1] = bonus + 40 + at(t, 2, 1);
    p.first[2] = bonus + SimilarityBound(lx[X]) + at(t, 2, 2);
}

// The bound of fillPlainBounds for plain candidate y on one side, from y's first
// neighbour's hash alone (a plain candidate has that neighbour).
template <typename List>
int BasicMatcher<List>::firstStepBound(const PlainSide& p, int side, int y, int step) const {
    const std::int32_t h = hashAt(side, y + step);
    return h != p.hash ? p.first[2] : p.first[h == 0 ? 1 : 0];
}

// The candidates that are not plain (see fillPlainBounds), in file order: those a
// partner near x points at on or off the diagonal, and those near their file's ends.
template <typename List>
void BasicMatcher<List>::collectPointed(int side, const Map& map, const LineHashMap::Entry& entry,
                                        int x) {
    const List& lx = *lists_[1 - side];
    const int n = depth_, cx = lx.count(), cy = lists_[side]->count();
    pointed_.clear();
    for (int step : {-1, +1}) {
        for (int i = 1; i <= n; ++i) {
            const int X = x + step * i, beyond = X + step;
            if (X < 0 || X >= cx)
                break;
            // Y is P, or the line beyond Y is P; the line beyond X is Y's partner.
            if (const int P = lx[X].partner; P != kNoLine) {
                pointed_.push_back(P - step * i);
                pointed_.push_back(P - step * i - step);
            }
            if (beyond >= 0 && beyond < cx && lx[beyond].partner != kNoLine)
                pointed_.push_back(lx[beyond].partner - step * i);
        }
    }
    for (int k = 0; k < entry.count && map.line(entry, k) <= n; ++k)
        pointed_.push_back(map.line(entry, k));
    for (int k = map.position(entry, std::max(0, cy - n - 1)); k < entry.count; ++k)
        pointed_.push_back(map.line(entry, k));
    std::sort(pointed_.begin(), pointed_.end());
    pointed_.erase(std::unique(pointed_.begin(), pointed_.end()), pointed_.end());
}

// The first of the pointed candidates with the highest score, as searchAll finds it.
template <typename List>
typename BasicMatcher<List>::Choice
BasicMatcher<List>::scorePointed(int side, const Map& map, const LineHashMap::Entry& entry, int x) {
    collectPointed(side, map, entry, x);
    const List& ly = *lists_[side];
    Choice best;
    for (int y : pointed_) {
        const int k = map.position(entry, y);
        if (k == entry.count || map.line(entry, k) != y || ly[y].chosen)
            continue;
        const int total = scoreAbove(side, y, x, best.score, any_.data(), any_.data());
        if (total > best.score)
            best = {y, total};
    }
    return best;
}

// The same choice as searchAll, with the pointed candidates scored first. Let w be the
// first of them with the highest score s. A plain candidate scores at most G, the sum
// of its two bound tables at step 1; it can only be the result by scoring at least s
// before w and more than s after it (and more than the best plain one before it, and
// more than 0). So when G < s, w is the result; otherwise plain candidates are scored
// against that floor, and once G cannot pass it past w, none after can (the floor only
// grows). A pointed candidate other than w never passes its floor: it scores below s
// before w and at most s after it.
template <typename List>
typename BasicMatcher<List>::Choice
BasicMatcher<List>::searchSplit(int side, const Map& map, const LineHashMap::Entry& entry, int x) {
    const Choice w = scorePointed(side, map, entry, x);
    fillPlainBounds(side, x, -1, plain_[0]);
    fillPlainBounds(side, x, +1, plain_[1]);
    const int most = at(plain_[0].table.data(), 1, 1) + at(plain_[1].table.data(), 1, 1);
    if (most < w.score)
        return w;
    const List& ly = *lists_[side];
    Choice best;
    auto pointed = pointed_.begin();
    // Chosen lines are never results and stay chosen, so the head of the group that is
    // all chosen is skipped once for every later search.
    for (int k = map.firstUnchosen(entry, ly); k < entry.count; ++k) {
        const int y = map.line(entry, k);
        if (y == w.line) {
            if (w.score > best.score)
                best = w;
            continue;
        }
        const int floor = std::max(best.score, y < w.line ? w.score - 1 : w.score);
        if (most <= floor) {
            if (y > w.line)
                break;
            continue;
        }
        while (pointed != pointed_.end() && *pointed < y)
            ++pointed;
        if (pointed != pointed_.end() && *pointed == y)
            continue;
        if (firstStepBound(plain_[0], side, y, -1) + firstStepBound(plain_[1], side, y, +1) <=
                floor ||
            ly[y].chosen)
            continue;
        const int total =
            scoreAbove(side, y, x, floor, plain_[0].table.data(), plain_[1].table.data());
        if (total > floor)
            best = {y, total};
    }
    return best;
}

// True when every line of both files has one and the same hash: a column range that
// leaves no byte to hash (AreaStart past AreaEnd, or past every line's end) does this.
template <typename List> bool BasicMatcher<List>::allOneHash() const {
    const List& first = *lists_[0];
    if (first.empty())
        return false;
    const std::int32_t h = hashAt(0, 0);
    for (int side : {0, 1})
        for (int i = 0; i < lists_[side]->count(); ++i)
            if (hashAt(side, i) != h)
                return false;
    return true;
}

template <typename List>
int BasicMatcher<List>::bestCandidate(int side, Map& map, const LineHashMap::Entry& entry, int x) {
    if (x == kNoLine || entry.count == 0)
        return kNoLine;
    if (entry.count > kSplitFrom && uniform_ < 0)
        uniform_ = allOneHash() ? 1 : 0;
    const Choice c = entry.count > kSplitFrom ? searchSplit(side, map, entry, x)
                                              : searchAll(side, map, entry, x);
    if (c.line == kNoLine)
        return kNoLine;
    const int best = DampShort((*lists_[side])[c.line], c.score);
    if (best * 100 / 600 < o_.accordingRatio)
        return kNoLine;
    // Only the in-order walks read cursors, and they never come here: binary analysis
    // leaves them out, as their 4 bytes a key would take it past 16 bytes a byte.
    if constexpr (!kBytes<List>)
        map.advanceCursor(entry);
    return c.line;
}

template <typename List>
bool BasicMatcher<List>::matchRanges(const LineRange& a, const LineRange& b) {
    if (a.empty() || b.empty())
        return false;
    bool r = extendMatch(a, a.first, b, b.first);
    r |= extendMatch(a, a.last, b, b.last);
    maps_[0].build(*lists_[0], a.first, a.last, o_);
    maps_[1].build(*lists_[1], b.first, b.last, o_);
    switch (o_.analyzeType) {
    case 1:
        r |= walkInOrder(a, b, false);
        break;
    case 2:
        r |= walkInOrder(a, b, true);
        break;
    case 3:
        r |= walkFine2(a, b);
        break;
    case 4:
        r |= walkFine3(a, b);
        break;
    default:
        r |= walkFine(a, b);
        break;
    }
    maps_[0].clear();
    maps_[1].clear();
    entries_[0] = entries_[1] = std::vector<LineHashMap::Entry>();
    if (AbortRequested())
        PostProgress(WM_APP_COMPARE_DONE, kCompareAborted);
    return r;
}

template <typename List>
template <typename Step>
bool BasicMatcher<List>::walk(const LineRange& ra, bool bottomUp, Step step) {
    List& l1 = *lists_[0];
    bool r = false;
    long walked = 0;
    const int inc = bottomUp ? -1 : 1;
    // A large range looks up all its lines at once, in hash order; a line unpaired when
    // it is walked was unpaired when the maps were built, so it has its entries there.
    // Not in binary analysis, where a byte's 16 bytes of entries would cost twice its
    // record and its key.
    bool batch = false;
    if constexpr (!kBytes<List>) {
        batch = !o_.binary && maps_[0].size() >= kBatchFrom;
        if (batch) {
            const auto lines = static_cast<std::size_t>(ra.last - ra.first + 1);
            entries_[0].assign(lines, LineHashMap::Entry());
            entries_[1].assign(lines, LineHashMap::Entry());
            maps_[0].findAll(maps_[1], ra.first, entries_[0], entries_[1]);
        }
    }
    for (int p = bottomUp ? ra.last : ra.first; p >= ra.first && p <= ra.last; p += inc) {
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

template <typename List>
bool BasicMatcher<List>::walkFine(const LineRange& ra, const LineRange& rb) {
    using Entry = LineHashMap::Entry;
    return walk(ra, false, [&](int p, const Entry& ea, const Entry& eb) {
        if (ea.count == 0 || eb.count == 0)
            return false;
        int q = bestCandidate(1, maps_[1], eb, p);
        if (bestCandidate(0, maps_[0], ea, q) != p)
            return false;
        mark(p, q);
        return extendMatch(ra, p, rb, q);
    });
}

template <typename List>
bool BasicMatcher<List>::walkInOrder(const LineRange& ra, const LineRange& rb, bool bottomUp) {
    using Entry = LineHashMap::Entry;
    int q = kNoLine; // the candidate taken last in this pass
    return walk(ra, bottomUp, [&](int p, const Entry& ea, const Entry& eb) {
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
    });
}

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

template <typename List>
bool BasicMatcher<List>::walkFine3(const LineRange& ra, const LineRange& rb) {
    using Entry = LineHashMap::Entry;
    return walk(ra, false, [&](int p, const Entry& ea, const Entry& eb) {
        if (ea.count == 0 || eb.count == 0)
            return false;
        int q = bestCandidate(1, maps_[1], eb, p);
        int cur = p;
        for (int round = 0; round < 32; ++round) {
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
                  RangeList& runs2) {
    BasicMatcher<List> matcher(list1, list2, o);
    auto whole = [](const List& l) {
        LineRange range;
        if (!l.empty()) {
            range.first = 0;
            range.last = l.count() - 1;
        }
        return range;
    };
    bool m = false, r = false;
    do {
        m = matcher.matchRanges(whole(list1), whole(list2));
        runs1.clear();
        runs2.clear();
        if (AbortRequested())
            return false;
        runs1 = BuildRanges(list1, kRangeOnly1);
        runs2 = BuildRanges(list2, kRangeOnly2);
        r = matcher.refineGaps(runs1, runs2);
    } while (r || m);
    return !AbortRequested();
}

} // namespace

bool MatchLists(LineList& list1, LineList& list2, const CompareOptions& o, RangeList& runs1,
                RangeList& runs2) {
    return MatchListsOf(list1, list2, o, runs1, runs2);
}
bool MatchLists(ByteList& list1, ByteList& list2, const CompareOptions& o, RangeList& runs1,
                RangeList& runs2) {
    return MatchListsOf(list1, list2, o, runs1, runs2);
}

} // namespace vel
