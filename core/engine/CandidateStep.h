#pragma once
// What the candidate searches share: the scoring of single records and the step of a
// neighbourhood scan, which stays inline in every search that uses it.

#include "core/engine/CandidateScorer.h"
#include "core/engine/LineEquality.h"

#include <algorithm>
#include <type_traits>

namespace vel {
namespace scoring {

// LineHash without the call once the hash is cached, as it nearly always is while
// candidates are scored.
inline std::int32_t HashOf(LineRecord& r, const CompareOptions& o) {
    return r.hashReady ? r.hash : LineHash(r, o);
}

// The most LineSimilarity can give x's line against any line: nothing when its text is
// absent.
inline int SimilarityBound(const LineRecord& x) {
    return x.absent() ? 0 : 100;
}
inline int SimilarityBound(const ByteRecord&) {
    return 100;
}

// A byte's text is its "%02X": of its two characters LineSimilarity weighs the first
// alone, so two bytes are alike in full when their high digits agree, else not at all.
inline int Similarity(const ByteRecord& a, const ByteRecord& b) {
    return (a.byte >> 4) == (b.byte >> 4) ? 100 : 0;
}
inline int Similarity(const LineRecord& a, const LineRecord& b) {
    return LineSimilarity(&a, &b);
}

// A chosen candidate's score, lowered for a short or absent text (a byte's has two
// characters).
inline int DampShort(const LineRecord& r, int score) {
    if (r.absent())
        return score / 2;
    if (r.length <= 2)
        return score * (r.length + 3) / 6;
    return score;
}
inline int DampShort(const ByteRecord&, int score) {
    return score * 5 / 6;
}

// The least undamped score at which a chosen candidate like r passes AccordingRatio:
// damped * 100 / 600 >= ratio is damped / 6 >= ratio (integer division), that is
// damped >= 6 * ratio; DampShort's factors give each bound. Always at least 1, as a
// result needs a positive score.
inline int AcceptedFrom(const LineRecord& r, int ratio) {
    const int need = 6 * std::max(ratio, 0);
    int s = need;
    if (r.absent())
        s = 2 * need;
    else if (r.length <= 2)
        s = (6 * need + r.length + 2) / (r.length + 3);
    return std::max(s, 1);
}
inline int AcceptedFrom(const ByteRecord&, int ratio) {
    return std::max((6 * 6 * std::max(ratio, 0) + 4) / 5, 1);
}

template <typename List> inline constexpr bool kBytes = std::is_same_v<List, ByteList>;

// The hash of line i of l: a byte's own, a line's as the options make it.
template <typename List> std::int32_t HashAt(List& l, int i, const CompareOptions& o) {
    if constexpr (kBytes<List>)
        return l.hash(i);
    else
        return HashOf(l[i], o);
}

// Lines of l paired within `reach` of line i (i included).
template <typename List> int PairedWithin(const List& l, int i, int reach) {
    const int from = std::max(i - reach, 0), to = std::min(i + reach, l.count() - 1);
    int paired = 0;
    for (int k = from; k <= to; ++k)
        paired += l[k].partner != kNoLine;
    return paired;
}

} // namespace scoring

// One step of the scan of candidate y (of file `side`) against x (of the other file) on
// one side of them: step -1 looks at the lines before, +1 at the lines after. Adds the
// step's share to s.sum, or ends the scan.
template <typename List>
inline void CandidateScorer<List>::advance(Side side, int y, int x, SideScan& s) const {
    List& ly = *lists_[side];
    List& lx = *lists_[OtherSide(side)];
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
    if constexpr (scoring::kBytes<List>) {
        hx = lx.hash(X);
        hy = ly.hash(Y);
    } else {
        hx = scoring::HashOf(rx, o_);
        hy = scoring::HashOf(ry, o_);
    }
    s.compare(n, hx == hy, hy == 0, [&] { return scoring::Similarity(ry, rx); });
}

} // namespace vel
