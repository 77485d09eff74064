// The driver's whole-file rounds: the lines each round walks, and what Fine remembers
// from round to round of the lines it could not pair.
#include "core/engine/Matcher.h"
#include "core/engine/MatcherStep.h"

#include <algorithm>

namespace vel {
namespace {
template <typename List> LineRange WholeOf(const List& l) {
    LineRange range;
    if (!l.empty()) {
        range.first = 0;
        range.last = l.count() - 1;
    }
    return range;
}
} // namespace

using namespace scoring;

template <typename List> bool BasicMatcher<List>::matchWhole() {
    // The first round walks every line (all are unpaired then): a list of them would
    // only cost. The next one lists the lines it finds unpaired, the later ones keep
    // those of the list still unpaired, with their verdicts.
    if constexpr (!kBytes<List>) {
        if (wholeRounds_++ > 0) {
            for (int side : {0, 1}) {
                const List& l = *lists_[side];
                std::vector<int>& lines = free_[side];
                if (wholeRounds_ == 2) {
                    for (int i = 0; i < l.count(); ++i)
                        if (l[i].partner == kNoLine)
                            lines.push_back(i);
                    continue;
                }
                const bool verdicts = side == 0 && !verdicts_.empty();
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
            whole_ = true;
        }
    }
    struct Off {
        bool& whole;
        ~Off() { whole = false; }
    } off{whole_};
    return matchRanges(WholeOf(*lists_[0]), WholeOf(*lists_[1]));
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
// there was none (nothing reached the score to be accepted), there is none. A pair
// around x is seen as a change in how many lines there are paired.
template <typename List> int BasicMatcher<List>::pairedAround(int side, int line) const {
    const List& l = *lists_[side];
    const int from = std::max(line - depth_ - 1, 0),
              to = std::min(line + depth_ + 1, l.count() - 1);
    int paired = 0;
    for (int i = from; i <= to; ++i)
        paired += l[i].partner != kNoLine;
    return paired;
}

template <typename List> bool BasicMatcher<List>::available(int side, int line) const {
    const auto& r = (*lists_[side])[line];
    return r.partner == kNoLine && !r.chosen;
}

template <typename List> bool BasicMatcher<List>::stillFails(int p) const {
    if (walkSlot_ < 0 || verdicts_.empty())
        return false;
    const Verdict& v = verdicts_[static_cast<std::size_t>(walkSlot_)];
    if (!v.known || pairedAround(0, p) != v.around1)
        return false;
    if (v.q == kNoLine)
        return true;
    return available(1, v.q) && pairedAround(1, v.q) == v.around2 &&
           (v.f == kNoLine || available(0, v.f));
}

template <typename List> void BasicMatcher<List>::keepFailure(int p, int q, int f) {
    if (walkSlot_ < 0)
        return;
    if (verdicts_.empty()) // made by the first failure: only Fine keeps verdicts
        verdicts_.assign(free_[0].size(), Verdict());
    Verdict& v = verdicts_[static_cast<std::size_t>(walkSlot_)];
    v.q = q;
    v.f = f;
    v.around1 = static_cast<std::uint8_t>(pairedAround(0, p));
    v.around2 = static_cast<std::uint8_t>(q == kNoLine ? 0 : pairedAround(1, q));
    v.known = true;
}

#define VEL_ROUNDS(List)                                                                           \
    template bool BasicMatcher<List>::matchWhole();                                                \
    template bool BasicMatcher<List>::stillFails(int) const;                                       \
    template void BasicMatcher<List>::keepFailure(int, int, int);
VEL_ROUNDS(LineList)
VEL_ROUNDS(ByteList)
#undef VEL_ROUNDS

} // namespace vel
