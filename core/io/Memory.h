#pragma once
// How much memory the system can still give this process, for work whose size is known
// before it starts (binary analysis costs a fixed number of bytes per input byte). On
// Linux an allocation that overcommits succeeds and the process is killed later (by
// the kernel's out-of-memory killer, or by its memory cgroup's), so such work is
// refused up front instead.

#include <cstdint>
#include <string>

namespace vel {

// The bytes this process can still allocate: what the kernel reports as available
// (MemAvailable plus free swap), no more than the limits of the memory cgroups the
// process is in leave (each level from its own up to the hierarchy's root: memory.max
// of cgroup v2, memory.limit_in_bytes of v1, less what is charged to it but for the
// page cache it could reclaim), and no more than the address-space and data limits
// leave. UINT64_MAX when nothing is known.
std::uint64_t AvailableMemoryBytes();
// The same with /proc and /sys read under `root` ("" for the system's own), so that a
// made-up tree can stand for them.
std::uint64_t AvailableMemoryBytes(const std::string& root);

// The part that the memory cgroups leave, under `root`; UINT64_MAX when none limits.
std::uint64_t CgroupMemoryLeft(const std::string& root);

} // namespace vel
