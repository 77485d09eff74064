#pragma once
// How much memory the system can still give this process, for work whose size is known
// before it starts (binary analysis costs a fixed number of bytes per input byte). On
// Linux an allocation that overcommits succeeds and the process is killed later, so
// such work is refused up front instead.

#include <cstdint>

namespace vel {

// The bytes this process can still allocate: what the kernel reports as available
// (MemAvailable plus free swap), and no more than the address-space and data limits
// leave. UINT64_MAX when nothing is known.
std::uint64_t AvailableMemoryBytes();

} // namespace vel
