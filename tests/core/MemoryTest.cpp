// The memory left to the process as its memory cgroups limit it, read from a made-up
// /proc and /sys tree: the process's own cgroup and every level above it, under v2
// and v1, with the page cache it could reclaim counted as free.

#include "core/io/Memory.h"
#include "support/TempFiles.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace vel {
namespace {

void Put(const std::string& root, const std::string& path, const std::string& text) {
    std::string folder = root;
    for (std::size_t b = 1, e; (e = path.find('/', b)) != std::string::npos; b = e + 1) {
        folder = root + path.substr(0, e);
        ::mkdir(folder.c_str(), 0755);
    }
    test::WriteFile(root + path, text);
}

constexpr std::uint64_t kMiB = 1024 * 1024;

TEST(CgroupMemory, TheLeastThatAnyLevelLeaves) {
    const std::string v2 = "/sys/fs/cgroup", v1 = "/sys/fs/cgroup/memory";
    const struct {
        const char* name;
        const char* cgroupLines;
        std::vector<std::pair<std::string, std::string>> files;
        std::uint64_t left;
    } cases[] = {
        {"v2 own limit less the charge",
         "0::/box\n",
         {{v2 + "/box/memory.max", "419430400\n"}, {v2 + "/box/memory.current", "104857600\n"}},
         300 * kMiB},
        {"v2 page cache counts as free",
         "0::/box\n",
         {{v2 + "/box/memory.max", "419430400\n"},
          {v2 + "/box/memory.current", "419430400\n"},
          {v2 + "/box/memory.stat", "anon 100\ninactive_file 209715200\nactive_file 5\n"}},
         200 * kMiB},
        {"v2 a parent's tighter limit holds",
         "0::/a/b\n",
         {{v2 + "/a/b/memory.max", "max\n"},
          {v2 + "/a/memory.max", "104857600\n"},
          {v2 + "/a/memory.current", "52428800\n"}},
         50 * kMiB},
        {"v2 charge over the limit leaves nothing",
         "0::/box\n",
         {{v2 + "/box/memory.max", "1000\n"}, {v2 + "/box/memory.current", "5000\n"}},
         0},
        {"v2 no limit anywhere", "0::/box\n", {{v2 + "/box/memory.max", "max\n"}}, UINT64_MAX},
        {"v1 memory controller among others",
         "5:cpu,memory:/job\n4:pids:/job\n",
         {{v1 + "/job/memory.limit_in_bytes", "419430400\n"},
          {v1 + "/job/memory.usage_in_bytes", "314572800\n"},
          {v1 + "/job/memory.stat", "total_inactive_file 104857600\n"}},
         200 * kMiB},
        {"v1 the mount's own folder when the path is not there",
         "4:memory:/elsewhere/x\n",
         {{v1 + "/memory.limit_in_bytes", "209715200\n"}, {v1 + "/memory.usage_in_bytes", "0\n"}},
         200 * kMiB},
        {"v1 unlimited",
         "4:memory:/\n",
         {{v1 + "/memory.limit_in_bytes", "9223372036854771712\n"}},
         9223372036854771712ull},
        {"no cgroup file", nullptr, {}, UINT64_MAX},
    };
    for (const auto& c : cases) {
        const std::string root = test::MakeTempDir("cgroup");
        if (c.cgroupLines)
            Put(root, "/proc/self/cgroup", c.cgroupLines);
        for (const auto& f : c.files)
            Put(root, f.first, f.second);
        EXPECT_EQ(CgroupMemoryLeft(root), c.left) << c.name;
    }
}

TEST(CgroupMemory, BoundsTheAvailableMemory) {
    const std::string root = test::MakeTempDir("cgroup");
    Put(root, "/proc/meminfo", "MemTotal: 16000000 kB\nMemAvailable: 8000000 kB\nSwapFree: 0 kB\n");
    EXPECT_EQ(AvailableMemoryBytes(root), 8000000ull * 1024) << "no cgroup: the kernel's figure";
    Put(root, "/proc/self/cgroup", "0::/box\n");
    Put(root, "/sys/fs/cgroup/box/memory.max", "419430400\n");
    Put(root, "/sys/fs/cgroup/box/memory.current", "0\n");
    EXPECT_EQ(AvailableMemoryBytes(root), 400 * kMiB);
}

} // namespace
} // namespace vel
