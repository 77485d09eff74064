#include "core/engine/MatcherRounds.h"

#include "core/engine/CandidateStep.h"

#include <algorithm>
#include <type_traits>

namespace vel {

template <typename List> bool MatcherRounds<List>::begin() {
    if constexpr (std::is_same_v<List, ByteList>) {
        return false;
    } else {
        if (rounds_++ == 0)
            return false;
        for (Side side : kBothSides) {
            const List& l = *lists_[side];
            std::vector<int>& lines = free_[side];
            if (rounds_ == 2) {
                for (int i = 0; i < l.count(); ++i)
                    if (l[i].partner == kNoLine)
                        lines.push_back(i);
                continue;
            }
            const bool verdicts = side == Side::Left && !verdicts_.empty();
            std::size_t kept = 0;
            for (std::size_t k = 0; k < lines.size(); ++k) {
                if (l[lines[k]].partner != kNoLine)
                    continue;
                if (verdicts)
                    verdicts_[kept] = verdicts_[k];
                lines[kept++] = lines[k];
            }
            lines.resize(kept);
            if (verdicts)
                verdicts_.resize(kept);
        }
        return true;
    }
}

// Why a kept failure may stand for a new one. BestCandidate's choice for a line x is the
// earliest candidate of the highest score, taken or refused by that score; a candidate's
// score for x reads, besides texts and hashes that never change, only the partners of
// the lines within depth + 1 of x (x's own neighbours', and whether a neighbour of the
// candidate is paired with one of those). A round's candidates are the lines of the
// group unpaired when its maps were built and not chosen: pairs and chosen marks are
// never undone, so they only shrink from call to call. With no new pair around x, the
// scores of the candidates left are what they were; if the earlier choice is still
// among them it is still the earliest of the best, and is taken or refused alike; if
// there was none because nothing reached the score to be accepted, there is none; if the
// earliest of the best was refused for its own text (of a length that damps its score:
// lines of one hash may differ in length under the options that ignore blanks or case),
// it is refused again while it is still there, but once it is gone a later one of the
// same score may pass. A pair around x is seen as a change in how many lines there are
// paired.
template <typename List> int MatcherRounds<List>::pairedAround(Side side, int line) const {
    if (near_ && (*near_)[side].ready())
        return (*near_)[side].at(line);
    return scoring::PairedWithin(*lists_[side], line, depth_ + 1);
}

template <typename List> bool MatcherRounds<List>::available(Side side, int line) const {
    const auto& r = (*lists_[side])[line];
    return r.partner == kNoLine && !r.chosen;
}

template <typename List> bool MatcherRounds<List>::stillFails(int slot, int p) const {
    if (verdicts_.empty())
        return false;
    const Verdict& v = verdicts_[static_cast<std::size_t>(slot)];
    if (!v.known || pairedAround(Side::Left, p) != v.around1)
        return false;
    if (v.q == kNoLine)
        return v.refusedQ == kNoLine || available(Side::Right, v.refusedQ);
    return available(Side::Right, v.q) && pairedAround(Side::Right, v.q) == v.around2 &&
           (v.f != kNoLine ? available(Side::Left, v.f)
                           : v.refusedF == kNoLine || available(Side::Left, v.refusedF));
}

template <typename List>
void MatcherRounds<List>::keepFailure(int slot, int p, int q, int f, int refusedQ, int refusedF) {
    if (verdicts_.empty()) // made by the first failure: only Fine keeps verdicts
        verdicts_.assign(free_[Side::Left].size(), Verdict());
    Verdict& v = verdicts_[static_cast<std::size_t>(slot)];
    v.q = q;
    v.f = f;
    v.refusedQ = refusedQ;
    v.refusedF = refusedF;
    v.around1 = static_cast<std::uint8_t>(pairedAround(Side::Left, p));
    v.around2 = static_cast<std::uint8_t>(q == kNoLine ? 0 : pairedAround(Side::Right, q));
    v.known = true;
}

template class MatcherRounds<LineList>;
template class MatcherRounds<ByteList>;

} // namespace vel
