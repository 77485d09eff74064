#include "core/engine/MatcherWalks.h"

#include "core/engine/CandidateStep.h"
#include "core/engine/KeptByKey.h"
#include "core/engine/Prefetch.h"
#include "core/WorkParts.h"

#include <algorithm>
#include <cstring>

namespace vel {
namespace {

// How many steps ahead of an in-order walk each stage of its hints runs (see
// prefetchInOrder): far enough apart that a stage's load has arrived when the next stage
// reads it, near enough that what it brought is still in the cache when the walk gets
// there. Measured on the 1,000,000-line pairs.
constexpr int kHintRecords = 24; // the line's record and its entries
constexpr int kHintCursor = 16;  // its group's cursor in file 2
constexpr int kHintLine = 8;     // the line of file 2 at the cursor
constexpr int kHintPartner = 4;  // that line's record
constexpr int kHintText = 2;     // that line's text, which the pairing compares

template <typename List> int Next(const List& l, int i) {
    return i == kNoLine ? kNoLine : l.next(i);
}
template <typename List> int Prev(const List& l, int i) {
    return i == kNoLine ? kNoLine : l.prev(i);
}

} // namespace

using namespace scoring;

template <typename List>
MatcherWalks<List>::MatcherWalks(List& list1, List& list2, const CompareOptions& o,
                                 CandidateScorer<List>& scorer, const MatchControl& control)
    : lists_{{&list1, &list2}}, o_(o), scorer_(scorer), control_(control) {}

template <typename List> bool MatcherWalks<List>::pair(int a, int b) {
    if constexpr (kBytes<List>)
        return PairIfSameHash(*lists_[Side::Left], a, *lists_[Side::Right], b);
    else
        return o_.binary ? PairIfSameHash(*lists_[Side::Left], a, *lists_[Side::Right], b, o_)
                         : PairIfEqual(*lists_[Side::Left], a, *lists_[Side::Right], b, o_);
}

template <typename List> void MatcherWalks<List>::pairedRuns(int a, int b, int count) {
    if (count > 0 && near_[Side::Left].ready()) {
        near_[Side::Left].pairedRun(a, a + count - 1);
        near_[Side::Right].pairedRun(b, b + count - 1);
    }
}

template <typename List> int MatcherWalks<List>::pairedAround(Side side, int line) const {
    return near_[side].ready() ? near_[side].at(line)
                               : PairedWithin(*lists_[side], line, scorer_.contextDepth() + 1);
}

// The walks of the Fine types ask for the same lines' choices again and again (the
// choices of lines that refuse each other, a chain that cycles), so a choice is kept
// while it stands. Within a walk the group of x is fixed (by x's hash, while the maps
// stand) and its candidates are its lines not chosen; a candidate's score for x reads,
// besides texts and hashes, only partners compared with lines within depth + 1 of x
// (x's neighbours' partners, and whether a neighbour of the candidate is paired with
// the line beyond one of them). Pairs are never undone, so while the count of paired
// lines there stands every score stands, and the earliest of the best, if still not
// chosen, is still the choice; none stays none as candidates only drop out, while the
// candidate refused for its own text (of a length that damps its score), if there was
// one, is still there to be the earliest of the best and refused again.
template <typename List> int MatcherWalks<List>::choice(Side side, const Entry& entry, int x) {
    refused_ = kNoLine;
    if (x == kNoLine)
        return kNoLine;
    if (!keepChoices_) {
        const int result = scorer_.bestCandidate(side, maps_[side], entry, x);
        refused_ = scorer_.lastRefused();
        return result;
    }
    const int around = pairedAround(OtherSide(side), x);
    if constexpr (!kBytes<List>) {
        if (entry.count >= kKeepAcrossFrom && around == 0 && alikeTally_.worth() &&
            hasAlikeKey(OtherSide(side), x))
            return keptAlike(side, entry, x);
        if (wholeFile_ && entry.count >= kKeepAcrossFrom)
            return keptAcross(side, entry, x, around);
    }
    Kept& kept = kept_[side][static_cast<std::size_t>(x) & (kKeptChoices - 1)];
    const List& l = *lists_[side];
    const int stays = kept.result != kNoLine ? kept.result : kept.refused;
    if (kept.walk != walks_ || kept.x != x || kept.around != around ||
        (stays != kNoLine && l[stays].chosen)) {
        kept.result = scorer_.bestCandidate(side, maps_[side], entry, x);
        kept.refused = scorer_.lastRefused();
        kept.walk = walks_;
        kept.x = x;
        kept.around = around;
    }
    refused_ = kept.refused;
    return kept.result;
}

// Within a walk its maps stand, so a candidate stays one until it is chosen (paired or
// not); a later walk's maps hold the lines unpaired when it began, so a candidate of an
// earlier one that is still unpaired is in them.
template <typename List>
bool MatcherWalks<List>::candidate(Side side, int line, std::uint32_t walk) const {
    const auto& r = (*lists_[side])[line];
    return !r.chosen && (walk == walks_ || r.partner == kNoLine);
}

template <typename List> bool MatcherWalks<List>::stands(Side side, const KeptAcross& k) const {
    return k.result != kNoLine ? candidate(side, k.result, k.walk)
                               : k.refused == kNoLine || candidate(side, k.refused, k.walk);
}

// The argument of choice() holds from one whole-file round to the next as well. A round's
// maps hold the lines unpaired when it began, so x's group in a later round (x's hash
// never changes) is a part of its group in an earlier one, less the lines chosen since:
// candidates only drop out, from round to round as within one. While the lines paired
// within depth + 1 of x stand, every score stands, and a kept choice that is still
// unpaired (so it was unpaired when this round began and is in its group) and not chosen
// is still the earliest of the best. A refusal stands as long as the candidate refused
// (the earliest of the best, whose text the acceptance reads) is still there, or when
// there was none: nothing reached the score to be accepted in the larger group, and the
// least score a group accepts only rises as it loses lines. A search stopped at its most
// read is not kept (where it stops depends on the candidates before).
template <typename List>
typename MatcherWalks<List>::KeptAcross MatcherWalks<List>::search(Side side, const Entry& entry,
                                                                   int x, int around) {
    KeptAcross k;
    k.result = scorer_.bestCandidate(side, maps_[side], entry, x);
    k.refused = scorer_.lastRefused();
    k.around = scorer_.lastStopped() ? -1 : around;
    k.walk = walks_;
    return k;
}

template <typename List>
int MatcherWalks<List>::keptAcross(Side side, const Entry& entry, int x, int around) {
    std::vector<KeptAcross>& kept = across_[side];
    if (kept.empty())
        kept.resize(static_cast<std::size_t>(lists_[OtherSide(side)]->count()));
    KeptAcross& k = kept[static_cast<std::size_t>(x)];
    if (!(k.around == around && stands(side, k)))
        k = search(side, entry, x, around);
    refused_ = k.refused;
    return k.result;
}

// With no line paired within depth + 1 of x, x away from its file's ends, a candidate's
// score for x reads of x's side only the hashes and texts of the lines within depth of x
// (no partner is there to compare with), and those lines compare by their classes. So
// lines of one file whose neighbourhoods are of the same classes, none of them paired,
// have the same scores for every candidate and, searching one group, the same choice; by
// the argument above it stands while its result (or the candidate refused) is still a
// candidate, within a round and from round to round.
template <typename List> bool MatcherWalks<List>::hasAlikeKey(Side side, int x) const {
    const int n = scorer_.contextDepth();
    return n >= 0 && x - n - 1 >= 0 && x + n + 1 < lists_[side]->count();
}

template <typename List>
typename MatcherWalks<List>::KeptAcross* MatcherWalks<List>::alikeOf(Side side, AlikeMemo& memo,
                                                                     int x) {
    std::vector<std::int32_t>& at = alikeAt_[side];
    if (at.empty()) {
        at.resize(static_cast<std::size_t>(lists_[OtherSide(side)]->count()));
        for (AlikeMemo* m : {&alike_[side], &alikeInWalk_[side]})
            m->places.reset(scorer_.classesOf(OtherSide(side)).ofLine.data(),
                            2 * scorer_.contextDepth() + 1);
    }
    std::int32_t& place = at[static_cast<std::size_t>(x)];
    const std::int32_t sign = memo.ofOneWalk ? -1 : 1;
    if (place * sign <= 0) {
        const int found = memo.places.find(x - scorer_.contextDepth());
        if (found < 0)
            return nullptr;
        place = sign * (found + 1);
    }
    return &memo.choices[static_cast<std::size_t>(place * sign - 1)];
}

template <typename List>
void MatcherWalks<List>::keepAlike(Side side, AlikeMemo& memo, int x, const KeptAcross& k) {
    std::vector<std::int32_t>& at = alikeAt_[side];
    if (memo.ofOneWalk && memo.choices.size() >= kMostAlike) {
        // What it holds is of earlier walks and of no use to this one.
        memo.places.clear();
        memo.choices.clear();
        for (std::int32_t& place : at)
            place = std::max(place, 0);
    }
    if (memo.choices.size() >= kMostAlike)
        return; // past it a new key's lines are searched as they come
    const int place = memo.places.add(x - scorer_.contextDepth());
    memo.choices.push_back(k);
    at[static_cast<std::size_t>(x)] = (memo.ofOneWalk ? -1 : 1) * (place + 1);
}

template <typename List> int MatcherWalks<List>::keptAlike(Side side, const Entry& entry, int x) {
    AlikeMemo& memo = wholeFile_ ? alike_[side] : alikeInWalk_[side];
    memo.ofOneWalk = !wholeFile_;
    KeptAcross* kept = alikeOf(side, memo, x);
    const bool hit =
        kept && kept->around == 0 && (wholeFile_ || kept->walk == walks_) && stands(side, *kept);
    alikeTally_.count(hit);
    if (hit) {
        refused_ = kept->refused;
        return kept->result;
    }
    const KeptAcross k = search(side, entry, x, 0);
    refused_ = k.refused;
    if (kept)
        *kept = k;
    else
        keepAlike(side, memo, x, k);
    return k.result;
}

template <typename List> void MatcherWalks<List>::mark(int a, int b) {
    if (a != kNoLine)
        (*lists_[Side::Left])[a].chosen = 1;
    if (b != kNoLine)
        (*lists_[Side::Right])[b].chosen = 1;
}

template <typename List> bool MatcherWalks<List>::aborted(long& walked) const {
    if (control_.probe)
        control_.probe(++walked);
    return abortRequested();
}

template <typename List>
bool MatcherWalks<List>::extendMatch(const LineRange& ra, int a, const LineRange& rb, int b) {
    if (ra.empty() || rb.empty() || a == kNoLine || b == kNoLine)
        return false;
    const List& l1 = *lists_[Side::Left];
    const List& l2 = *lists_[Side::Right];
    int endA = l1.next(ra.last), endB = l2.next(rb.last);
    int ahead = 0; // pairs made forward, then backward
    for (int x = a, y = b; pair(x, y);) {
        ++ahead;
        x = Next(l1, x);
        y = Next(l2, y);
        if (x == endA || y == endB)
            break;
    }
    pairedRuns(a, b, ahead);
    // A line paired before the call still lets the backward step run, which is how a
    // common tail keeps growing.
    if (l1[a].partner == kNoLine)
        return ahead > 0;
    int x = l1.prev(a), y = l2.prev(b);
    if (x == kNoLine || y == kNoLine)
        return ahead > 0;
    int startA = l1.prev(ra.first), startB = l2.prev(rb.first), behind = 0;
    while (pair(x, y)) {
        ++behind;
        x = Prev(l1, x);
        y = Prev(l2, y);
        if (x == startA || y == startB)
            break;
    }
    pairedRuns(a - behind, b - behind, behind);
    return ahead > 0 || behind > 0;
}

template <typename List>
bool MatcherWalks<List>::run(const LineRange& a, const LineRange& b, MatcherRounds<List>* round,
                             bool wholeFile) {
    round_ = round;
    wholeFile_ = wholeFile;
    ++walks_;
    hintedAt_ = -2;
    scorer_.beginWalk(wholeFile);
    for (std::vector<Kept>& kept : kept_)
        if (kept.empty())
            kept.resize(kKeptChoices);
    if constexpr (!kBytes<List>) {
        // Fine asks for the counts most, for its choices and its rounds' verdicts; from
        // its first walk on every pair is counted. Fine-2 pairs the lines unique in both
        // files one by one, each count then costing more than the reads it saves.
        for (Side side : kBothSides)
            if (o_.analysisType == AnalysisType::Fine && !near_[side].ready()) {
                const List& l = *lists_[side];
                near_[side].reset(l.count(), scorer_.contextDepth() + 1,
                                  [&](int i) { return l[i].partner != kNoLine; });
            }
    }
    if (round) { // never in binary analysis
        if constexpr (!kBytes<List>) {
            maps_[Side::Left].build(*lists_[Side::Left], round->lines(Side::Left), o_);
            maps_[Side::Right].build(*lists_[Side::Right], round->lines(Side::Right), o_);
        }
    } else {
        buildMaps(a, b);
    }
    bool r = false;
    switch (o_.analysisType) {
    case AnalysisType::Fine:
        r = walkFine(a, b);
        break;
    case AnalysisType::TopDown:
        r = walkInOrder(a, b, false);
        break;
    case AnalysisType::BottomUp:
        r = walkInOrder(a, b, true);
        break;
    case AnalysisType::Fine2:
        r = walkFine2(a, b);
        break;
    case AnalysisType::Fine3:
        r = walkFine3(a, b);
        break;
    }
    maps_[Side::Left].clear();
    maps_[Side::Right].clear();
    round_ = nullptr;
    wholeFile_ = false;
    scorer_.endWalk();
    return r;
}

// A map's build reads and writes only its own list and map, so the two sides' builds
// may run at once, each on threads of its own. Where the system gives no thread, they
// run one after the other.
template <typename List>
void MatcherWalks<List>::buildMaps(const LineRange& a, const LineRange& b) {
    const bool threads = kBytes<List> && std::min(a.lineCount(), b.lineCount()) >= kMapThreadFrom;
    if constexpr (kBytes<List>) {
        const unsigned all = !threads               ? 1
                             : control_.threads > 0 ? control_.threads
                                                    : MachineThreads();
        for (Map& map : maps_)
            map.setThreads(std::min(kMostMapThreads, std::max(1u, all / 2)));
    }
    RunParts(2, threads ? 2 : 1, [&](std::size_t k) {
        const Side side = k == 0 ? Side::Left : Side::Right;
        const LineRange& r = k == 0 ? a : b;
        maps_[side].build(*lists_[side], r.first, r.last, o_);
    });
}

template <typename List>
template <typename Step, typename Ahead, typename Quick>
bool MatcherWalks<List>::walk(const LineRange& ra, bool bottomUp, Step step, Ahead ahead,
                              Quick quick) {
    List& l1 = *lists_[Side::Left];
    bool r = false;
    long walked = 0;
    // A large range looks up all its lines at once, in hash order; a line unpaired when
    // it is walked was unpaired when the maps were built, so it has its entries there.
    // Not in binary analysis, where a byte's 16 bytes of entries would cost twice its
    // record and its key.
    bool batch = false;
    if constexpr (!kBytes<List>) {
        batch = !o_.binary && maps_[Side::Left].size() >= kBatchFrom;
        if (batch) {
            const auto lines = static_cast<std::size_t>(ra.last - ra.first + 1);
            for (std::vector<LineHashMap::Entry>& e : entries_)
                if (e.size() < lines)
                    e.resize(lines);
            maps_[Side::Left].findAll(maps_[Side::Right], ra.first, entries_[Side::Left],
                                      entries_[Side::Right]);
        }
    }
    // A whole-file walk visits the lines unpaired when its round began: the others it
    // would skip.
    const std::vector<int>* listed = round_ ? &round_->lines(Side::Left) : nullptr;
    const WalkOrder order{listed, ra.first,
                          listed ? static_cast<int>(listed->size()) : ra.lineCount(), bottomUp};
    for (int k = 0; k < order.count; ++k) {
        const int p = order[k];
        walkSlot_ = listed ? order.slot(k) : -1;
        if (batch)
            ahead(order, k);
        if (l1[p].partner == kNoLine && !quick(p)) {
            if (batch) {
                const auto at = static_cast<std::size_t>(p - ra.first);
                r |= step(p, entries_[Side::Left][at], entries_[Side::Right][at]);
            } else if (!lacking(p)) {
                hintFinds(order, k);
                const std::int32_t h = HashAt(*lists_[Side::Left], p, o_);
                // Every step does nothing for a line whose hash range B lacks, so a byte
                // next to a change (whose hash file 2 mostly lacks) is looked up in
                // range B's map alone.
                const Entry eb = maps_[Side::Right].find(h);
                if (!kBytes<List> || eb.count > 0)
                    r |= step(p, maps_[Side::Left].find(h), eb);
                else
                    markLacking(p);
            }
        }
        if (aborted(walked))
            break;
    }
    return r;
}

// A whole-file round's map of file 2 holds the bytes unpaired when it was built; a pair
// is never undone, so a later whole-file round's map holds a part of them. A byte whose
// hash the map of one such round lacks is lacking in every later one, and its step would
// do nothing: it is marked then, and not looked up again in those rounds. The marks are
// of one matcher's whole-file rounds (a gap's map holds a part of file 2 only).
template <typename List> bool MatcherWalks<List>::lacking(int p) const {
    if constexpr (kBytes<List>) {
        const auto at = static_cast<std::size_t>(p);
        return wholeFile_ && keepChoices_ && at / 64 < lacking_.size() &&
               (lacking_[at / 64] >> (at % 64) & 1);
    } else {
        return false;
    }
}

template <typename List> void MatcherWalks<List>::markLacking(int p) {
    if constexpr (kBytes<List>) {
        if (!wholeFile_ || !keepChoices_)
            return;
        if (lacking_.empty())
            lacking_.assign(static_cast<std::size_t>(lists_[Side::Left]->count()) / 64 + 1, 0);
        const auto at = static_cast<std::size_t>(p);
        lacking_[at / 64] |= std::uint64_t{1} << (at % 64);
    }
}

// Hints for the finds of the bytes a step or two ahead of a walk that looks up the byte
// at step k: a byte next to a change is mostly followed by more that are looked up (a
// change reaches the hashes of the bytes up to BinSize after it), each find two or three
// misses once the maps outgrow the cache, one after another. The hints let them
// overlap: the directory slots of the bytes ahead, and where the step before hinted the
// slot of the byte next, its keys. A hint reads what is there now: nothing depends on it.
template <typename List> void MatcherWalks<List>::hintFinds(const WalkOrder& order, int k) {
    if constexpr (kBytes<List>) {
        const List& l1 = *lists_[Side::Left];
        const bool slotHinted = hintedAt_ == k - 1;
        hintedAt_ = k;
        for (int d = 1; d <= kHintFindsAhead && k + d < order.count; ++d) {
            const int line = order[k + d];
            if (l1[line].partner != kNoLine || lacking(line))
                continue;
            const std::int32_t h = l1.hash(line);
            for (const Map& map : maps_)
                if (d == 1 && slotHinted)
                    map.prefetchGroup(h);
                else
                    map.prefetchSlot(h);
        }
    }
}

// Fine: a line p of file 1 pairs with q, its best candidate in file 2, only when p is
// in turn q's best candidate in file 1 (each the other's choice); a refusal is kept as a
// verdict that the next whole-file round may reuse.
template <typename List>
bool MatcherWalks<List>::walkFine(const LineRange& ra, const LineRange& rb) {
    return walk(ra, false, [&](int p, const Entry& ea, const Entry& eb) {
        if (ea.count == 0 || eb.count == 0 || (walkSlot_ >= 0 && round_->stillFails(walkSlot_, p)))
            return false;
        int q = choice(Side::Right, eb, p);
        const int refusedQ = refused_;
        if (const int f = choice(Side::Left, ea, q); f != p) {
            if (walkSlot_ >= 0)
                round_->keepFailure(walkSlot_, p, q, f, refusedQ, refused_);
            return false;
        }
        mark(p, q);
        return extendMatch(ra, p, rb, q);
    });
}

// Hints for the lines a few steps ahead of an in-order walk standing at step k: their
// records and entries, then their group's cursor in file 2, the line at the cursor, that
// line's record and its text, each stage a few steps before the next one reads what it
// brought. The walk's jumps into file 2 miss the cache once the files outgrow it, one
// miss after another; the hints let them overlap. A stage reads only what the stage
// before brought in, and what is there now (a cursor may still move): nothing depends
// on the hints.
template <typename List>
void MatcherWalks<List>::prefetchInOrder(const LineRange& ra, const WalkOrder& order, int k) const {
    if constexpr (!kBytes<List>) {
        const List& l1 = *lists_[Side::Left];
        const List& l2 = *lists_[Side::Right];
        const Map& map = maps_[Side::Right];
        auto entryAt = [&](int d) -> const LineHashMap::Entry* {
            if (k + d >= order.count)
                return nullptr;
            const int line = order[k + d];
            const LineHashMap::Entry* e =
                &entries_[Side::Right][static_cast<std::size_t>(line - ra.first)];
            return l1[line].partner == kNoLine && e->count > 0 ? e : nullptr;
        };
        if (k + kHintRecords < order.count) {
            const int line = order[k + kHintRecords];
            __builtin_prefetch(&l1[line]);
            __builtin_prefetch(&entries_[Side::Right][static_cast<std::size_t>(line - ra.first)]);
        }
        if (const LineHashMap::Entry* e = entryAt(kHintCursor))
            map.prefetchCursor(*e);
        if (const LineHashMap::Entry* e = entryAt(kHintLine); e && map.cursor(*e) < e->count)
            map.prefetchLine(*e, map.cursor(*e));
        if (const LineHashMap::Entry* e = entryAt(kHintPartner); e && map.cursor(*e) < e->count)
            PrefetchRecord(&l2[map.line(*e, map.cursor(*e))]);
        if (const LineHashMap::Entry* e = entryAt(kHintText); e && map.cursor(*e) < e->count)
            if (const char* text = l2[map.line(*e, map.cursor(*e))].text)
                __builtin_prefetch(text);
    }
}

// TopDown and BottomUp: no scoring. Each line of file 1, in file order (from the last
// one up for BottomUp), takes the line of file 2 with its hash that its group's cursor
// stands at, the cursor moving on, so equal lines pair in the order they come; a line
// unique in both files takes its one partner.
template <typename List>
bool MatcherWalks<List>::walkInOrder(const LineRange& ra, const LineRange& rb, bool bottomUp) {
    int q = kNoLine; // the candidate taken last in this pass
    auto ahead = [&](const WalkOrder& order, int k) { prefetchInOrder(ra, order, k); };
    return walk(
        ra, bottomUp,
        [&](int p, const Entry& ea, const Entry& eb) {
            const int ca = ea.count, cb = eb.count;
            if (ca == 1 && cb == 1) {
                q = maps_[Side::Right].line(eb, 0);
            } else if (ca > 0 && cb > 0) {
                const int c = maps_[Side::Right].cursor(eb);
                if (c < ca && c < cb) {
                    q = maps_[Side::Right].line(eb, c);
                    maps_[Side::Right].advanceCursor(eb);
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
// p, f is paired with its own best candidate instead, where Fine would refuse p and
// pair nothing.
template <typename List>
bool MatcherWalks<List>::walkFine2(const LineRange& ra, const LineRange& rb) {
    auto step = [&](int p, const Entry& ea, const Entry& eb) {
        if (ea.count == 1 && eb.count == 1) {
            // Unique on both sides: paired without extension, and not counted as a
            // new pair of the pass.
            const int q = maps_[Side::Right].line(eb, 0);
            if (pair(p, q))
                pairedRuns(p, q, 1);
            return false;
        }
        if (ea.count == 0 || eb.count == 0)
            return false;
        int q = choice(Side::Right, eb, p);
        const int f = choice(Side::Left, ea, q);
        if (f != p)
            q = choice(Side::Right, eb, f);
        mark(f, q);
        return extendMatch(ra, f, rb, q);
    };
    auto ahead = [](const WalkOrder&, int) {};
    if constexpr (kBytes<List>)
        return walk(ra, false, step, ahead, [&](int p) { return pairAlone(p, rb); });
    else
        return walk(ra, false, step, ahead);
}

// Where the bytes of the two files mostly agree, nearly every byte of a large map is
// alone in both maps, and their pairs follow one diagonal: so the byte after the
// partner of the byte before p is tried first. A byte of range A that is alone by its
// mark is one of the map's keys (unpaired now, so when the map was built) with a group
// of one; a byte of range B alone by its mark and of p's hash is the one key of B's
// group of that hash; so the pair is the one the lookups would give, and any other
// case goes to them. The marks outside a map's range are an earlier map's.
template <typename List> bool MatcherWalks<List>::pairAlone(int p, const LineRange& rb) {
    if constexpr (kBytes<List>) {
        List& l1 = *lists_[Side::Left];
        List& l2 = *lists_[Side::Right];
        if (!keepChoices_ || p == 0 || !l1[p].alone || l1[p - 1].partner == kNoLine)
            return false;
        const int q = l1[p - 1].partner + 1;
        if (q < rb.first || q > rb.last || !l2[q].alone || l2.hash(q) != l1.hash(p))
            return false;
        return pair(p, q);
    } else {
        return false;
    }
}

// Fine-3: the choices are followed back and forth, p to its best q, q to its best f, f
// to its best g, until a line is the choice of its own choice, which then pairs; a chain
// that has not settled after kFine3Rounds steps pairs nothing.
template <typename List>
bool MatcherWalks<List>::walkFine3(const LineRange& ra, const LineRange& rb) {
    return walk(ra, false, [&](int p, const Entry& ea, const Entry& eb) {
        if (ea.count == 0 || eb.count == 0)
            return false;
        int q = choice(Side::Right, eb, p);
        int cur = p;
        std::pair<int, int> seen[kFine3Rounds];
        for (int round = 0; round < kFine3Rounds; ++round) {
            // Nothing is paired or chosen within a chain, so each choice is a function of
            // the line it is made for, and a step a function of (cur, q): a state seen
            // before repeats the steps since, none of which settled, to the last round.
            const std::pair<int, int> state{cur, q};
            if (keepChoices_ && std::find(seen, seen + round, state) != seen + round)
                return false;
            seen[round] = state;
            const int f = choice(Side::Left, ea, q);
            const int g = f == cur ? q : choice(Side::Right, eb, f);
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

template class MatcherWalks<LineList>;
template class MatcherWalks<ByteList>;

} // namespace vel
