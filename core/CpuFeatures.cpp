#include "core/CpuFeatures.h"

#include <atomic>

namespace vel {

namespace {

std::atomic<VectorLevel> g_cap{VectorLevel::Avx2};

VectorLevel ProcessorLevel() {
#if defined(__GNUC__) && defined(__x86_64__)
    __builtin_cpu_init();
    if (__builtin_cpu_supports("avx2"))
        return VectorLevel::Avx2;
    if (__builtin_cpu_supports("ssse3"))
        return VectorLevel::Ssse3;
#endif
    return VectorLevel::Baseline;
}

} // namespace

VectorLevel HostVectorLevel() {
    static const VectorLevel processor = ProcessorLevel();
    const VectorLevel cap = g_cap.load(std::memory_order_relaxed);
    return cap < processor ? cap : processor;
}

void CapVectorLevel(VectorLevel cap) {
    g_cap.store(cap, std::memory_order_relaxed);
}

} // namespace vel
