// Trees far deeper than a recursive walk survives: compared in a child process that
// runs under a 4 MB stack and 1,024 descriptors, as a user's shell commonly sets them.

#include "FolderTestTree.h"

#include <fcntl.h>
#include <functional>
#include <gtest/gtest.h>
#include <linux/magic.h>
#include <sys/resource.h>
#include <sys/vfs.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

using namespace vel;
using namespace vel::testing_folders;

namespace {

constexpr int kDepth = 20000;

void WriteAt(int dir, const char* name, const std::string& bytes) {
    int f = ::openat(dir, name, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    ASSERT_GE(f, 0) << name;
    ASSERT_EQ(::write(f, bytes.data(), bytes.size()), ssize_t(bytes.size()));
    ::close(f);
}

// root/name/d/d/.../d, kDepth folders below name, a file "f" at every level; `extra`
// may add to level k (0 is name itself) through its descriptor.
void BuildChain(const std::string& root, const std::string& name,
                const std::function<void(int dir, int level)>& extra) {
    ASSERT_EQ(::mkdir((root + "/" + name).c_str(), 0755), 0);
    int fd = ::open((root + "/" + name).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    ASSERT_GE(fd, 0);
    for (int level = 0;; ++level) {
        WriteAt(fd, "f", "level " + std::to_string(level % 7));
        if (extra)
            extra(fd, level);
        if (level == kDepth)
            break;
        ASSERT_EQ(::mkdirat(fd, "d", 0755), 0) << level;
        int next = ::openat(fd, "d", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        ASSERT_GE(next, 0);
        ::close(fd);
        fd = next;
    }
    ::close(fd);
}

// Where the trees are made: a memory file system when there is one with room, since
// 40,000 folder operations on a shared disk take minutes, else the tests' own folder.
class DeepRoot {
public:
    DeepRoot() {
        struct statfs fs;
        std::string pattern = "/dev/shm/veldeep-XXXXXX";
        const bool memory = ::statfs("/dev/shm", &fs) == 0 && fs.f_type == TMPFS_MAGIC &&
                            std::uint64_t(fs.f_bavail) * fs.f_bsize > (std::uint64_t(1) << 30);
        if (memory && ::mkdtemp(&pattern[0]))
            path_ = pattern;
        else
            path_ = test::MakeTempFolder("veldeep");
        EXPECT_FALSE(path_.empty());
    }
    ~DeepRoot() { test::RemoveTree(path_); }
    std::string at(const std::string& rel) const { return path_ + "/" + rel; }

private:
    std::string path_;
};

// Removes a tree made by BuildChain one level at a time: the level below is moved up
// beside it first (the test trees' own removal, and rm, take far longer at this depth).
void RemoveChain(const std::string& root, const std::string& name) {
    const std::string top = root + "/" + name, below = top + ".below";
    for (;;) {
        const bool deeper = ::rename((top + "/d").c_str(), below.c_str()) == 0;
        test::RemoveTree(top);
        if (!deeper || ::rename(below.c_str(), top.c_str()) != 0)
            return;
    }
}

// What a comparison in the child gives: 0 or 1 from the test, 9 for a crash or a limit
// that could not be set.
int InLimitedChild(const std::function<int()>& compare) {
    pid_t pid = ::fork();
    if (pid == 0) {
        struct rlimit stack = {4u << 20, 4u << 20};
        struct rlimit files;
        if (::getrlimit(RLIMIT_NOFILE, &files) != 0)
            ::_exit(9);
        files.rlim_cur = 1024;
        if (::setrlimit(RLIMIT_STACK, &stack) != 0 || ::setrlimit(RLIMIT_NOFILE, &files) != 0)
            ::_exit(9);
        // A thread started now gets a stack of the new limit's size.
        int result = 9;
        std::thread worker([&] { result = compare(); });
        worker.join();
        ::_exit(result);
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 9;
}

struct DeepCase {
    const char* what;
    std::function<void(int dir, int level)> right; // what the right tree has besides
    int same;
};

TEST(FolderDeepTree, TwentyThousandLevelsUnderLowLimits) {
    const DeepCase cases[] = {
        {"identical", nullptr, 1},
        {"bottom file differs",
         [](int dir, int level) {
             if (level == kDepth)
                 WriteAt(dir, "f", "level X");
         },
         0},
        {"extra file half way down",
         [](int dir, int level) {
             if (level == kDepth / 2)
                 WriteAt(dir, "g", "extra");
         },
         0},
        {"file two levels above the bottom differs",
         [](int dir, int level) {
             if (level == kDepth - 2)
                 WriteAt(dir, "f", "level Y");
         },
         0},
    };
    for (const DeepCase& c : cases) {
        SCOPED_TRACE(c.what);
        DeepRoot t;
        ASSERT_EQ(::mkdir(t.at("l").c_str(), 0755), 0);
        ASSERT_EQ(::mkdir(t.at("r").c_str(), 0755), 0);
        BuildChain(t.at("l"), "deep", nullptr);
        BuildChain(t.at("r"), "deep", c.right);
        // The identity test on its own, and the folder row it decides in a comparison.
        EXPECT_EQ(InLimitedChild([&] {
                      return IsSameFolderTree(t.at("l/deep"), t.at("r/deep"), 1, 1, 0, 4096, {});
                  }),
                  c.same);
        EXPECT_EQ(InLimitedChild([&] {
                      CDirComparison doc = Compare(t.at("l"), t.at("r"), Options(true, true));
                      const auto row = RowOf(doc, "deep");
                      return row == std::pair<int, int>{0, 0} ? 1 : row.first == 1 ? 0 : 7;
                  }),
                  c.same);
        // Every level listed as rows, two per level.
        EXPECT_EQ(InLimitedChild([&] {
                      FolderScanOptions o = Options(true, true);
                      o.wholeTree = true;
                      CDirComparison doc = Compare(t.at("l"), t.at("r"), o);
                      if (doc.items[Side::Left].size() < std::size_t(2 * kDepth))
                          return 7;
                      return doc.IsSameFolder ? 1 : 0;
                  }),
                  c.same);
        RemoveChain(t.at("l"), "deep");
        RemoveChain(t.at("r"), "deep");
    }
}

} // namespace
