#include "core/io/Memory.h"

#include <cstdio>
#include <cstring>
#include <initializer_list>
#include <sys/resource.h>

namespace vel {

namespace {

// The value of a "Name:  123 kB" line of /proc/meminfo, in bytes; false when absent.
bool MemInfoValue(const char* name, std::uint64_t& bytes) {
    std::FILE* f = std::fopen("/proc/meminfo", "re");
    if (!f)
        return false;
    char line[256];
    bool found = false;
    const std::size_t n = std::strlen(name);
    while (!found && std::fgets(line, sizeof line, f)) {
        unsigned long long kb = 0;
        if (std::strncmp(line, name, n) == 0 && line[n] == ':' &&
            std::sscanf(line + n + 1, "%llu", &kb) == 1) {
            bytes = static_cast<std::uint64_t>(kb) * 1024;
            found = true;
        }
    }
    std::fclose(f);
    return found;
}

// What the limit `resource` still allows beyond what the process uses (its current
// virtual size, from /proc/self/statm).
std::uint64_t LimitLeft(int resource) {
    struct rlimit rl;
    if (getrlimit(resource, &rl) != 0 || rl.rlim_cur == RLIM_INFINITY)
        return UINT64_MAX;
    std::uint64_t used = 0;
    if (std::FILE* f = std::fopen("/proc/self/statm", "re")) {
        unsigned long long pages = 0;
        if (std::fscanf(f, "%llu", &pages) == 1)
            used = static_cast<std::uint64_t>(pages) * 4096;
        std::fclose(f);
    }
    const std::uint64_t limit = rl.rlim_cur;
    return limit > used ? limit - used : 0;
}

} // namespace

std::uint64_t AvailableMemoryBytes() {
    std::uint64_t available = UINT64_MAX, memory = 0, swap = 0;
    if (MemInfoValue("MemAvailable", memory)) {
        MemInfoValue("SwapFree", swap);
        available = memory + swap;
    }
    for (int resource : {RLIMIT_AS, RLIMIT_DATA}) {
        const std::uint64_t left = LimitLeft(resource);
        if (left < available)
            available = left;
    }
    return available;
}

} // namespace vel
