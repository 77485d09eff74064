#include "core/io/Memory.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <initializer_list>
#include <sstream>
#include <sys/resource.h>

namespace vel {

namespace {

// The value of a "Name:  123 kB" line of /proc/meminfo, in bytes; false when absent.
bool MemInfoValue(const std::string& root, const char* name, std::uint64_t& bytes) {
    std::FILE* f = std::fopen((root + "/proc/meminfo").c_str(), "re");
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

// The first number of a file ("max", a missing file or anything else: false).
bool ReadNumber(const std::string& path, std::uint64_t& value) {
    std::ifstream in(path);
    unsigned long long v = 0;
    if (!(in >> v))
        return false;
    value = v;
    return true;
}

// The value of the line "key N" of a memory.stat file; 0 when absent.
std::uint64_t StatValue(const std::string& path, const std::string& key) {
    std::ifstream in(path);
    std::string name;
    unsigned long long v = 0;
    while (in >> name >> v)
        if (name == key)
            return v;
    return 0;
}

// What one cgroup folder leaves: its limit less its charge, the reclaimable page cache
// counted as free. UINT64_MAX when it has no limit.
std::uint64_t FolderLeft(const std::string& folder, const char* limitFile, const char* usageFile,
                         const char* inactiveKey) {
    std::uint64_t limit = 0, usage = 0;
    if (!ReadNumber(folder + "/" + limitFile, limit))
        return UINT64_MAX;
    ReadNumber(folder + "/" + usageFile, usage);
    const std::uint64_t inactive = StatValue(folder + "/memory.stat", inactiveKey);
    usage = usage > inactive ? usage - inactive : 0;
    return limit > usage ? limit - usage : 0;
}

// The least that the folders from `path` up to the hierarchy's root (`mount`) leave.
std::uint64_t HierarchyLeft(const std::string& mount, std::string path, const char* limitFile,
                            const char* usageFile, const char* inactiveKey) {
    std::uint64_t least = UINT64_MAX;
    for (;;) {
        const std::uint64_t left =
            FolderLeft(mount + (path == "/" ? "" : path), limitFile, usageFile, inactiveKey);
        if (left < least)
            least = left;
        if (path.empty() || path == "/")
            return least;
        const std::size_t slash = path.find_last_of('/');
        path = slash == 0 || slash == std::string::npos ? "/" : path.substr(0, slash);
    }
}

// True when the comma-separated controller list names the memory controller.
bool NamesMemory(const std::string& controllers) {
    std::istringstream list(controllers);
    std::string one;
    while (std::getline(list, one, ','))
        if (one == "memory")
            return true;
    return false;
}

} // namespace

std::uint64_t CgroupMemoryLeft(const std::string& root) {
    // Each line of /proc/self/cgroup is "ID:CONTROLLERS:PATH"; cgroup v2 has the
    // line "0::PATH".
    std::ifstream lines(root + "/proc/self/cgroup");
    std::uint64_t least = UINT64_MAX;
    std::string line;
    const std::string fs = root + "/sys/fs/cgroup";
    while (std::getline(lines, line)) {
        const std::size_t a = line.find(':');
        const std::size_t b = a == std::string::npos ? a : line.find(':', a + 1);
        if (b == std::string::npos)
            continue;
        const std::string controllers = line.substr(a + 1, b - a - 1);
        const std::string path = line.substr(b + 1);
        if (path.empty() || path[0] != '/' || path.find("/..") != std::string::npos)
            continue;
        std::uint64_t left = UINT64_MAX;
        if (controllers.empty() && line.compare(0, a, "0") == 0) {
            left = HierarchyLeft(fs, path, "memory.max", "memory.current", "inactive_file");
            // A hybrid layout mounts the unified hierarchy apart.
            left = std::min(left, HierarchyLeft(fs + "/unified", path, "memory.max",
                                                "memory.current", "inactive_file"));
        } else if (NamesMemory(controllers)) {
            left = HierarchyLeft(fs + "/memory", path, "memory.limit_in_bytes",
                                 "memory.usage_in_bytes", "total_inactive_file");
        }
        if (left < least)
            least = left;
    }
    return least;
}

std::uint64_t AvailableMemoryBytes(const std::string& root) {
    std::uint64_t available = UINT64_MAX, memory = 0, swap = 0;
    if (MemInfoValue(root, "MemAvailable", memory)) {
        MemInfoValue(root, "SwapFree", swap);
        available = memory + swap;
    }
    available = std::min(available, CgroupMemoryLeft(root));
    for (int resource : {RLIMIT_AS, RLIMIT_DATA}) {
        const std::uint64_t left = LimitLeft(resource);
        if (left < available)
            available = left;
    }
    return available;
}

std::uint64_t AvailableMemoryBytes() {
    return AvailableMemoryBytes(std::string());
}

} // namespace vel
