#include "core/engine/CandidateScorer.h"

#include "core/engine/CandidateStep.h"
#include "core/engine/KeptByKey.h"

#include <algorithm>
#include <limits>

namespace vel {
using namespace scoring;

template <typename List>
CandidateScorer<List>::CandidateScorer(List& list1, List& list2, const CompareOptions& o)
    : lists_{{&list1, &list2}}, o_(o), depth_(o.contextDepth()), indexes_(list1, list2, o) {
    reads_.resize(static_cast<std::size_t>(std::max(depth_, 0) + 1));
    // A step adds at most the bonus of a neighbour paired on the diagonal (the two
    // bonuses exclude each other) and a full hash match at d = 1, whatever the damping.
    const int n = depth_ > 0 ? depth_ : 0;
    width_ = n + 3;
    any_.assign(static_cast<std::size_t>((n + 1) * width_), 0);
    for (int i = n; i >= 1; --i) {
        const int len = n - i + 1, most = at(any_.data(), i + 1, 0) + 50 * len / n + len * 100 / n;
        std::fill_n(any_.begin() + (i - 1) * width_, width_, most);
    }
    shares_.resize(static_cast<std::size_t>(101 * (n + 1) * width_));
    for (int v = 0; v <= 100 && n > 0; ++v)
        for (int len = 0; len <= n; ++len)
            for (int d = 1; d < width_; ++d)
                shares_[static_cast<std::size_t>((v * (n + 1) + len) * width_ + d)] =
                    v * len / (n * d);
}

template <typename List> std::int32_t CandidateScorer<List>::hashAt(Side side, int i) const {
    return HashAt(*lists_[side], i, o_);
}

template <typename List> void CandidateScorer<List>::endGroups() {
    indexes_.clear();
    indexTally_[Side::Left].clear();
    indexTally_[Side::Right].clear();
    accepted_[Side::Left].clear();
    accepted_[Side::Right].clear();
}

template <typename List> bool CandidateScorer<List>::plainAndFree(Side side, int y) const {
    return !(*lists_[side])[y].chosen && !indexes_.gone(side, y) &&
           !std::binary_search(pointed_.begin(), pointed_.end(), y);
}

template <typename List>
int CandidateScorer<List>::sideScore(Side side, int y, int x, int step, int need,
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
int CandidateScorer<List>::scoreAbove(Side side, int y, int x, int floor, const int* back,
                                      const int* fwd) const {
    SideScan before(-1, depth_), after(+1, depth_);
    for (;;) {
        const int sum = before.sum + after.sum, rb = rest(before, back), ra = rest(after, fwd);
        if (sum + rb + ra <= floor || (before.done && after.done))
            return sum;
        advance(side, y, x, before.done || (!after.done && ra > rb) ? after : before);
    }
}

// Candidates line(0), ..., line(count - 1) in file order (kNoLine: none there), each
// scored only as far as it can still pass the best so far: one that cannot is never the
// first one with the highest score. Chosen lines are left out; the search stops where it
// has read its most.
template <typename List>
template <typename Line>
ScoredChoice CandidateScorer<List>::firstBest(Side side, int x, int count, Line line) {
    const List& ly = *lists_[side];
    Choice best;
    for (int k = 0; k < count; ++k) {
        const int y = line(k);
        if (y == kNoLine || ly[y].chosen)
            continue;
        if (!readOne())
            break;
        const int total = scoreAbove(side, y, x, best.score, any_.data(), any_.data());
        if (total > best.score)
            best = {y, total};
    }
    return best;
}

template <typename List>
ScoredChoice CandidateScorer<List>::searchAll(Side side, const Map& map,
                                              const LineHashMap::Entry& entry, int x) {
    return firstBest(side, x, entry.count, [&](int k) { return map.line(entry, k); });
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
void CandidateScorer<List>::fillPlainBounds(Side side, int x, int step, PlainSide& p) const {
    const List& lx = *lists_[OtherSide(side)];
    const int n = depth_ > 0 ? depth_ : 0, cx = lx.count();
    // What the table reads of each of x's neighbours, and all of it as one signature
    // (a leading 1 marks its length, the bit above it uniform_) where it fits.
    const bool keep = n <= kMostTableDepth;
    std::uint64_t signature = uniform_ == 1 ? 3 : 1;
    for (int i = 1; i <= n; ++i) {
        const int X = x + step * i, beyond = X + step;
        std::uint8_t r = 0;
        if (X >= 0 && X < cx) {
            r = kThere;
            r |= beyond < 0 || beyond >= cx ? kOpen : 0;
            r |= step < 0 && lx[X].partner != kNoLine ? kBreaks : 0;
            r |= hashAt(OtherSide(side), X) == 0 ? kZeroHash : 0;
            r |= SimilarityBound(lx[X]) == 0 ? kAbsent : 0;
        }
        reads_[static_cast<std::size_t>(i)] = r;
        signature = signature << kReadBits | r;
    }
    KeptTable* kept = nullptr;
    if (keep) {
        std::vector<KeptTable>& tables = tables_[step > 0];
        if (tables.empty())
            tables.resize(kKeptTables);
        // Fibonacci hashing: the top bits of the product mix every bit of the signature.
        kept = &tables[(signature * 0x9E3779B97F4A7C15ull) >> (64 - kKeptTableBits)];
    }
    if (kept && kept->signature == signature) {
        p.bounds = kept->table.data();
    } else {
        fillPlainTable(p.table);
        p.bounds = p.table.data();
        if (kept) {
            kept->signature = signature;
            kept->table = p.table;
        }
    }
    const int X = x + step;
    std::fill_n(p.first, 3, 0);
    if (n == 0 || X < 0 || X >= cx)
        return;
    p.hash = hashAt(OtherSide(side), X);
    const bool open = X + step < 0 || X + step >= cx;
    if (step < 0 && lx[X].partner != kNoLine && !open)
        return;
    const int bonus = open ? 25 : 0, *t = p.bounds;
    p.first[0] = bonus + 100 + at(t, 2, 1);
    p.first[1] = bonus + 40 + at(t, 2, 1);
    p.first[2] = bonus + SimilarityBound(lx[X]) + at(t, 2, 2);
}

// The table of fillPlainBounds from what reads_ holds of x's neighbours.
template <typename List> void CandidateScorer<List>::fillPlainTable(std::vector<int>& table) const {
    const int n = depth_ > 0 ? depth_ : 0;
    table.assign(static_cast<std::size_t>((n + 1) * width_), 0);
    for (int i = n; i >= 1; --i) {
        int* row = table.data() + (i - 1) * width_;
        const int* next = row + width_;
        const std::uint8_t r = reads_[static_cast<std::size_t>(i)];
        const int len = n - i + 1;
        if (!(r & kThere))
            continue; // the scan ends here: nothing more
        const bool open = r & kOpen;
        const bool breaks = r & kBreaks;
        const int h = r & kZeroHash ? 40 : 100;
        const int sim = r & kAbsent ? 0 : 100;
        const int *hq = share(h, len), *sq = share(sim, len);
        for (int d = 1; d <= n + 1; ++d) {
            // A match adds h and keeps d; a mismatch adds at most `sim` and raises d.
            const int match = hq[d] + next[d];
            const int mismatch = uniform_ == 1 ? 0 : sq[d] + next[d + 1];
            row[d] = breaks ? 0 : std::max(match, mismatch);
        }
        if (open) {
            const int match = hq[1] + next[1];
            const int mismatch = uniform_ == 1 ? 0 : sq[1] + next[2];
            const int bonus = share(25, len)[1] + std::max(match, mismatch);
            for (int d = 1; d <= n + 1; ++d)
                row[d] = std::max(row[d], bonus);
        }
    }
}

// The bound of fillPlainBounds for plain candidate y on one side, from y's first
// neighbour's hash alone (a plain candidate has that neighbour).
template <typename List>
int CandidateScorer<List>::firstStepBound(const PlainSide& p, Side side, int y, int step) const {
    const std::int32_t h = hashAt(side, y + step);
    return h != p.hash ? p.first[2] : p.first[h == 0 ? 1 : 0];
}

// The candidates that are not plain (see fillPlainBounds), in file order: those a
// partner near x points at on or off the diagonal, and those near their file's ends.
template <typename List>
void CandidateScorer<List>::collectPointed(Side side, const Map& map,
                                           const LineHashMap::Entry& entry, int x) {
    const List& lx = *lists_[OtherSide(side)];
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
    // The lines near the end are the group's last few: found from there, not searched.
    for (int k = entry.count; k > 0 && map.line(entry, k - 1) >= std::max(0, cy - n - 1); --k)
        pointed_.push_back(map.line(entry, k - 1));
    std::sort(pointed_.begin(), pointed_.end());
    pointed_.erase(std::unique(pointed_.begin(), pointed_.end()), pointed_.end());
}

// The first of the pointed candidates with the highest score, as searchAll finds it.
template <typename List>
ScoredChoice CandidateScorer<List>::scorePointed(Side side, const Map& map,
                                                 const LineHashMap::Entry& entry, int x) {
    collectPointed(side, map, entry, x);
    const List& ly = *lists_[side];
    // pointed_ is in file order, so each line's place in the group is at or after the
    // one before's; a chosen line is skipped by firstBest anyway, so it is not looked up
    // (next to a stretch just paired most of them are).
    int from = 0;
    return firstBest(side, x, static_cast<int>(pointed_.size()), [&](int k) {
        const int y = pointed_[static_cast<std::size_t>(k)];
        if (y < 0 || (y < ly.count() && ly[y].chosen))
            return kNoLine;
        from = map.position(entry, y, from);
        return from < entry.count && map.line(entry, from) == y ? y : kNoLine;
    });
}

// The same choice as searchAll, with the pointed candidates scored first. Let w be the
// first of them with the highest score s. A plain candidate scores at most G, the sum
// of its two bound tables at step 1; it can only be the result by scoring at least s
// before w and more than s after it (and more than the best plain one before it, and
// more than 0). So when G < s, w is the result; otherwise plain candidates are scored
// against that floor, and once G cannot pass it past w, none after can (the floor only
// grows). A pointed candidate other than w never passes its floor: it scores below s
// before w and at most s after it. s is at least the least score that can be accepted
// less one (w is none below that): whichever candidate wins below it is refused, so
// those need not be told apart.
template <typename List>
ScoredChoice CandidateScorer<List>::searchSplit(Side side, const Map& map,
                                                const LineHashMap::Entry& entry, int x) {
    const int accepted = acceptedFrom(side, map, entry);
    Choice w = scorePointed(side, map, entry, x);
    if (w.score < accepted)
        w = {kNoLine, accepted - 1};
    if (readAll())
        return w.line == kNoLine ? Choice() : w;
    fillPlainBounds(side, x, -1, plain_[0]);
    fillPlainBounds(side, x, +1, plain_[1]);
    const int most = at(plain_[0].bounds, 1, 1) + at(plain_[1].bounds, 1, 1);
    if (most < w.score)
        return w.line == kNoLine ? Choice() : w;
    if constexpr (!kBytes<List>) {
        const int cx = lists_[OtherSide(side)]->count();
        // (Under one hash for every line the loop below stops at the first plain
        // candidate, which no index beats.)
        if (depth_ > 0 && uniform_ != 1 && entry.count >= indexFrom_ && x - depth_ - 1 >= 0 &&
            x + depth_ + 1 < cx) {
            // A group whose searches by index gave up more often than not is searched
            // plainly from then on: the choice is the same either way.
            int& tally = indexTally_[side][entry.begin];
            if (tally < kGiveUpsToPlain) {
                if (const std::optional<Choice> c = keptPlain(side, map, entry, x, w, accepted)) {
                    tally = std::max(tally - 1, -kGiveUpsToPlain);
                    return *c;
                }
                if (const std::optional<Choice> c = SearchIndexed(*this, map, entry, side, x, w)) {
                    tally = std::max(tally - 1, -kGiveUpsToPlain);
                    return *c;
                }
                ++tally;
            }
        }
    }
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
        if (!readOne()) {
            // Stopped before w: w stands unless a candidate before it reached its score.
            if (y < w.line && w.score > best.score)
                best = w;
            break;
        }
        const int total = scoreAbove(side, y, x, floor, plain_[0].bounds, plain_[1].bounds);
        if (total > floor)
            best = {y, total};
    }
    return best;
}

// What a plain candidate's score for x reads of x's side (see fillPlainBounds and
// IndexedSearch): x's group, by its hash; the lines after x up to the depth, by their
// classes; and the lines before it up to the first one paired, where the scan before x
// breaks for every plain candidate, by their classes and that line's distance. Partners
// read nothing else for a plain candidate, and x away from its file's ends has every
// line and the line beyond there.
template <typename List> bool CandidateScorer<List>::plainKey(Side side, int x) {
    const List& lx = *lists_[OtherSide(side)];
    const int n = depth_;
    if (x - n - 1 < 0 || x + n + 1 >= lx.count())
        return false;
    const std::vector<std::uint32_t>& classes = indexes_.classesOf(OtherSide(side)).ofLine;
    std::uint32_t key[2 * kMostKeyDepth + 2];
    if (n > kMostKeyDepth)
        return false;
    int k = 0;
    key[k++] = static_cast<std::uint32_t>(hashAt(OtherSide(side), x));
    for (int i = 1; i <= n; ++i)
        key[k++] = classes[static_cast<std::size_t>(x + i)];
    int i = 1;
    for (; i <= n && lx[x - i].partner == kNoLine; ++i)
        key[k++] = classes[static_cast<std::size_t>(x - i)];
    key[k++] = static_cast<std::uint32_t>(i); // where the scan before x breaks (n + 1: none)
    plainKey_.assign(reinterpret_cast<const char*>(key),
                     static_cast<std::size_t>(k) * sizeof key[0]);
    return true;
}

// A plain candidate's score for x is a function of plainKey and the candidate alone, so
// lines of one file with the same key have the same best plain candidate among the same
// candidates: the earliest of the highest scores of the group's candidates in the index
// (lines away from their file's ends), each scored as plain, pointed or not, that reaches
// the least score accepted. The candidates only drop out, within a walk (chosen) and from
// one whole-file round to the next (see MatcherWalks::keptAcross), and the least score
// accepted only rises, so a kept one stands while it is still a candidate: still the
// earliest of the highest, or still none. Once it is gone, while any of the candidates of
// its score (the ties the search listed) is still there, no candidate scores more and the
// earliest of those is the earliest of the highest: the walks take the best candidate of
// a neighbourhood again and again, each time the next of the same score. Where it is not
// pointed for x, it is the best of x's plain candidates, and the search's choice is the
// better of it and w, the earlier on a tie, as the search by index would find it.
template <typename List>
std::optional<ScoredChoice> CandidateScorer<List>::keptPlain(Side side, const Map& map,
                                                             const LineHashMap::Entry& entry, int x,
                                                             Choice w, int accepted) {
    if (kBytes<List> || !inWalk_ || !plainTally_.worth() || !plainKey(side, x))
        return std::nullopt;
    std::unordered_map<std::string, KeptPlain>& kept =
        wholeFile_ ? plainWhole_[side] : plainInWalk_[side];
    auto it = kept.find(plainKey_);
    const List& ly = *lists_[side];
    auto stands = [&](KeptPlain& kept) {
        if (kept.walk != walk_ && !wholeFile_)
            return false;
        const int y = kept.best.line;
        if (y == kNoLine || (!ly[y].chosen && (kept.walk == walk_ || ly[y].partner == kNoLine)))
            return true;
        if (kept.ties.count <= 0)
            return false;
        const std::optional<int> next = indexes_.firstTied(side, map, entry, kept.ties);
        if (!next || *next == kNoLine)
            return false;
        kept.best.line = *next;
        return true;
    };
    KeptPlain k;
    const long read = read_;
    const bool hit = it != kept.end() && stands(it->second);
    plainTally_.count(hit);
    if (hit) {
        k = it->second;
    } else if (w.line != kNoLine) {
        // x's pointed choice bounds x's own search far more than the least score accepted
        // bounds a search of every plain candidate: that one would cost more than it saves.
        return std::nullopt;
    } else {
        std::swap(pointed_, noPointed_);
        std::optional<Choice> found;
        if constexpr (!kBytes<List>)
            found =
                SearchIndexed(*this, map, entry, side, x, Choice{kNoLine, accepted - 1}, &k.ties);
        std::swap(pointed_, noPointed_);
        if (!found || readAll()) {
            read_ = read; // the search of x's own candidates reads afresh
            return std::nullopt;
        }
        k.best = *found;
        k.walk = walk_;
        KeepByKey(kept, it, plainKey_, k, kMostKeptPlain, !wholeFile_);
    }
    const Choice plain = k.best;
    if (plain.line != kNoLine && std::binary_search(pointed_.begin(), pointed_.end(), plain.line)) {
        read_ = read; // x's own search reads afresh
        return std::nullopt;
    }
    if (plain.line == kNoLine || plain.score < accepted)
        return w.line == kNoLine ? Choice() : w;
    if (w.line == kNoLine || plain.score > w.score ||
        (plain.score == w.score && plain.line < w.line))
        return plain;
    return w;
}

// The least score at which the search's choice can be accepted, over every line of the
// group: a search need not tell apart candidates below it, since its choice is refused
// either way.
template <typename List>
int CandidateScorer<List>::acceptedFrom(Side side, const Map& map,
                                        const LineHashMap::Entry& entry) {
    if constexpr (kBytes<List>) {
        return AcceptedFrom(ByteRecord(), o_.accordingRatio);
    } else {
        auto [slot, fresh] = accepted_[side].try_emplace(entry.begin, 0);
        if (fresh) {
            int least = std::numeric_limits<int>::max();
            for (int k = 0; k < entry.count; ++k)
                least = std::min(
                    least, AcceptedFrom((*lists_[side])[map.line(entry, k)], o_.accordingRatio));
            slot->second = least;
        }
        return slot->second;
    }
}

// True when every line of both files has one and the same hash: a column range that
// leaves no byte to hash (AreaStart past AreaEnd, or past every line's end) does this.
template <typename List> bool CandidateScorer<List>::allOneHash() const {
    const List& first = *lists_[Side::Left];
    if (first.empty())
        return false;
    const std::int32_t h = hashAt(Side::Left, 0);
    for (Side side : kBothSides)
        for (int i = 0; i < lists_[side]->count(); ++i)
            if (hashAt(side, i) != h)
                return false;
    return true;
}

template <typename List>
int CandidateScorer<List>::bestCandidate(Side side, Map& map, const LineHashMap::Entry& entry,
                                         int x) {
    read_ = 0;
    refused_ = kNoLine;
    if (x == kNoLine || entry.count == 0)
        return kNoLine;
    if (entry.count > kSplitFrom && uniform_ < 0)
        uniform_ = allOneHash() ? 1 : 0;
    const Choice c = entry.count > kSplitFrom ? searchSplit(side, map, entry, x)
                                              : searchAll(side, map, entry, x);
    if (c.line == kNoLine)
        return kNoLine;
    const int best = DampShort((*lists_[side])[c.line], c.score);
    if (best * 100 / 600 < o_.accordingRatio) {
        refused_ = c.line;
        return kNoLine;
    }
    // Only the in-order walks read cursors, and they never come here: binary analysis
    // leaves them out, as their 4 bytes a key would take it past 16 bytes a byte.
    if constexpr (!kBytes<List>)
        map.advanceCursor(entry);
    return c.line;
}

template class CandidateScorer<LineList>;
template class CandidateScorer<ByteList>;

} // namespace vel
