#pragma once
// A folder tree in a temporary folder for the folder comparison tests, removed with
// everything below it when the object goes.

#include "core/folders/DirComparison.h"
#include "support/TempFolder.h"

#include <fcntl.h>
#include <functional>
#include <grp.h>
#include <gtest/gtest.h>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <utility>
#include <vector>

namespace vel {
namespace testing_folders {

class TempTree {
public:
    TempTree() : root_(test::MakeTempFolder("velfolders")) { EXPECT_FALSE(root_.empty()); }
    ~TempTree() { test::RemoveTree(root_); }
    TempTree(const TempTree&) = delete;
    TempTree& operator=(const TempTree&) = delete;

    const std::string& root() const { return root_; }
    std::string at(const std::string& rel) const { return root_ + "/" + rel; }

    // Creates the folder and every missing folder above it.
    void dir(const std::string& rel) const {
        std::string p = root_;
        std::string::size_type start = 0;
        while (start <= rel.size()) {
            std::string::size_type slash = rel.find('/', start);
            if (slash == std::string::npos)
                slash = rel.size();
            p += "/" + rel.substr(start, slash - start);
            ::mkdir(p.c_str(), 0755);
            start = slash + 1;
        }
    }
    void parent(const std::string& rel) const {
        std::string::size_type slash = rel.rfind('/');
        if (slash != std::string::npos)
            dir(rel.substr(0, slash));
    }
    void file(const std::string& rel, const std::string& bytes) const {
        parent(rel);
        int fd = ::open(at(rel).c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        ASSERT_GE(fd, 0) << rel;
        ASSERT_EQ(::write(fd, bytes.data(), bytes.size()), ssize_t(bytes.size()));
        ::close(fd);
    }
    void sparse(const std::string& rel, off_t size) const {
        parent(rel);
        int fd = ::open(at(rel).c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        ASSERT_GE(fd, 0) << rel;
        ASSERT_EQ(::ftruncate(fd, size), 0);
        ::close(fd);
    }
    void link(const std::string& target, const std::string& rel) const {
        parent(rel);
        ASSERT_EQ(::symlink(target.c_str(), at(rel).c_str()), 0) << rel;
    }
    void fifo(const std::string& rel) const {
        parent(rel);
        ASSERT_EQ(::mkfifo(at(rel).c_str(), 0644), 0);
    }

private:
    std::string root_;
};

// Steps that never stop the scan and remember nothing.
class NoSteps : public FolderScanSteps {
public:
    bool afterLeftEntry(int, int) override { return false; }
    void foldersDone() override {}
    void filesDone() override {}
};

inline FolderScanOptions Options(bool nest, bool contents, bool time = false,
                                 const std::string& filter = std::string(), int block = 4096) {
    FolderScanOptions o;
    o.checkNestDir = nest;
    o.judge.byContents = contents;
    o.judge.byTime = time;
    o.judge.blockBytes = block;
    o.filterText = filter;
    return o;
}

inline CDirComparison Compare(const std::string& p1, const std::string& p2,
                              const FolderScanOptions& o) {
    CDirComparison doc;
    doc.paths[Side::Left] = p1;
    doc.paths[Side::Right] = p2;
    NoSteps steps;
    EXPECT_TRUE(doc.CompareFolders(o, steps));
    return doc;
}

// The statuses of the row whose left or right side is named `name` ({99, 99}: none).
inline std::pair<int, int> RowOf(const CDirComparison& doc, const std::string& name,
                                 int isFile = -1) {
    for (std::size_t i = 0; i < doc.items[Side::Left].size(); ++i) {
        bool match =
            doc.items[Side::Left][i].Name == name || doc.items[Side::Right][i].Name == name;
        if (match && (isFile < 0 || doc.items[Side::Left][i].IsFile == isFile))
            return {doc.items[Side::Left][i].Status, doc.items[Side::Right][i].Status};
    }
    return {99, 99};
}

// Runs `f` in a child process that works in `dir` without rights (as the user and
// group nobody when run as root; as itself otherwise) and gives back what f returned.
// False, with the reason in `why`, when rights cannot be dropped.
inline bool RunWithoutRights(const std::string& dir, const std::function<std::string()>& f,
                             std::string& out, std::string& why) {
    int pipeFds[2];
    if (::pipe(pipeFds) != 0) {
        why = "no pipe";
        return false;
    }
    pid_t pid = ::fork();
    if (pid == 0) {
        ::close(pipeFds[0]);
        const gid_t nobody = 65534;
        bool dropped = ::chdir(dir.c_str()) == 0;
        if (dropped && ::geteuid() == 0) {
            dropped = ::setgroups(0, nullptr) == 0 && ::setgid(nobody) == 0 &&
                      ::setuid(uid_t(nobody)) == 0;
        }
        // Rights are gone only when they cannot be taken back.
        if (!dropped || ::geteuid() == 0 || ::setuid(0) == 0)
            ::_exit(3);
        std::string text = f();
        ssize_t n = ::write(pipeFds[1], text.data(), text.size());
        ::_exit(n == ssize_t(text.size()) ? 0 : 4);
    }
    ::close(pipeFds[1]);
    out.clear();
    char buf[4096];
    for (ssize_t n; (n = ::read(pipeFds[0], buf, sizeof buf)) > 0;)
        out.append(buf, std::size_t(n));
    ::close(pipeFds[0]);
    int status = 0;
    ::waitpid(pid, &status, 0);
    if (WIFEXITED(status) && WEXITSTATUS(status) == 0)
        return true;
    why = WIFEXITED(status) && WEXITSTATUS(status) == 3
              ? "cannot run as a user without rights (setuid to nobody refused)"
              : "the child without rights failed";
    return false;
}

// The problems of a comparison, one "side|path|reason" line each, paths relative to
// `root` when below it.
inline std::string ProblemLines(const DirProblemList& problems, const std::string& root = "") {
    std::string out;
    for (const DirProblem& p : problems) {
        std::string path = p.path;
        if (!root.empty() && path.compare(0, root.size() + 1, root + "/") == 0)
            path = path.substr(root.size() + 1);
        out += std::to_string(SideNumber(p.side)) + "|" + path + "|" + DirProblemReason(p.error) +
               "\n";
    }
    return out;
}

} // namespace testing_folders
} // namespace vel
