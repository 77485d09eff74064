#pragma once
// The vector instructions a routine may use beyond the x86-64 baseline (SSE2), taken
// from the processor once. A routine that has a wider form asks before each call of
// it and gives the same result either way; tests cap the level to reach the narrower
// forms on a processor that has the wider ones.

namespace vel {

enum class VectorLevel {
    Baseline, // SSE2 on x86-64; no vector instructions elsewhere
    Ssse3,
    Avx2,
};

// The widest level the processor has, no wider than the cap.
VectorLevel HostVectorLevel();

// Caps HostVectorLevel (VectorLevel::Avx2: no cap) for the whole process; for tests.
void CapVectorLevel(VectorLevel cap);

} // namespace vel
