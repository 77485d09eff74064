#pragma once
// A shortest edit script between two short sequences of symbols, for the character
// marks inside a changed line. E. W. Myers, "An O(ND) Difference Algorithm and Its
// Variations", Algorithmica 1 (1986): the greedy forward search over diagonals, with
// the frontier of every step kept for the walk back.

#include <cstdint>
#include <vector>

namespace vel {

// Symbols [a0, a1) of the first sequence stand where symbols [b0, b1) of the second
// stand; either range may be empty (a pure insertion or deletion). Between two hunks
// and around them the sequences are equal.
struct DiffHunk {
    int a0 = 0, a1 = 0;
    int b0 = 0, b1 = 0;
};

// The work (frontier cells visited plus snake steps) one search may take; beyond it
// the part still unsearched is one hunk, so that a pathological pair costs a bounded
// time in a paint.
constexpr long kMyersWorkBudget = 1L << 20;

// The hunks of a shortest edit script from `a` to `b`, in order, none touching the
// next. The common prefix and suffix are stripped first (most changed lines differ in
// a few places).
std::vector<DiffHunk> MyersHunks(const std::vector<std::uint32_t>& a,
                                 const std::vector<std::uint32_t>& b,
                                 long workBudget = kMyersWorkBudget);

} // namespace vel
