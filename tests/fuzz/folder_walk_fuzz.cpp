// The folder walk on small trees built from the input: two trees made by the same
// steps (links that loop, links to siblings, FIFOs, links that lead nowhere), the
// second one perhaps with one file changed. No crash, no hang, and the verdict keeps
// its promises: identical trees without unreadable entries are the same, a changed
// file is a difference, and anything unreadable is never the same.
#include "core/folders/DirComparison.h"

#include <cstdint>
#include <cstdlib>
#include <fcntl.h>
#include <ftw.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

using namespace vel;

namespace {

const std::string& Root() {
    static std::string root = [] {
        char pattern[] = "/tmp/velfuzzwalkXXXXXX";
        const char* made = ::mkdtemp(pattern);
        return std::string(made ? made : "/tmp");
    }();
    return root;
}

int RemoveEntry(const char* path, const struct stat*, int, struct FTW*) {
    return ::remove(path);
}

void RemoveTree(const std::string& path) {
    ::nftw(path.c_str(), RemoveEntry, 16, FTW_DEPTH | FTW_PHYS);
}

bool g_dangling = false;

int NoteDangling(const char* path, const struct stat*, int type, struct FTW*) {
    struct stat st;
    if (type == FTW_SL && ::stat(path, &st) != 0)
        g_dangling = true;
    return 0;
}

// True when a link of the tree leads nowhere (its target may come later in the steps).
bool HasDanglingLink(const std::string& top) {
    g_dangling = false;
    ::nftw(top.c_str(), NoteDangling, 16, FTW_PHYS);
    return g_dangling;
}

struct Built {
    bool unreadable = false; // a FIFO or a link that leads nowhere
    bool changed = false;    // the second tree differs in one file
};

// Builds the tree below `top` from the steps; `change` alters the last file written.
void Build(const std::string& top, const std::uint8_t* data, std::size_t size, bool change,
           Built& built) {
    ::mkdir(top.c_str(), 0755);
    std::string at = top;
    std::string lastFile, lastBytes;
    int depth = 0;
    static const char* const kTargets[] = {".", "..", "d0", "f0", "nowhere"};
    for (std::size_t i = 0; i + 1 < size; i += 2) {
        const int op = data[i] % 5;
        const int arg = data[i + 1];
        const std::string name =
            std::string("dfflp").substr(std::size_t(op), 1) + std::to_string(arg % 4);
        const std::string path = at + "/" + name;
        if (op == 0 && depth < 6 && ::mkdir(path.c_str(), 0755) == 0) {
            at = path;
            ++depth;
        } else if (op == 1 && depth > 0) {
            at = at.substr(0, at.rfind('/'));
            --depth;
        } else if (op == 2) {
            int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0644);
            if (fd < 0)
                continue;
            lastFile = path;
            lastBytes.assign(std::size_t(arg % 16), char(arg));
            if (::write(fd, lastBytes.data(), lastBytes.size()) < 0)
                std::abort();
            ::close(fd);
        } else if (op == 3) {
            if (::symlink(kTargets[arg % 5], path.c_str()) != 0)
                continue;
        } else if (op == 4 && ::mkfifo(path.c_str(), 0644) == 0) {
            built.unreadable = true;
        }
    }
    if (HasDanglingLink(top))
        built.unreadable = true;
    if (change && !lastFile.empty()) {
        int fd = ::open(lastFile.c_str(), O_WRONLY | O_APPEND);
        if (fd >= 0 && ::write(fd, "+", 1) == 1)
            built.changed = true;
        if (fd >= 0)
            ::close(fd);
    }
}

class NoSteps : public FolderScanSteps {
    bool afterLeftEntry(int, int) override { return false; }
    void foldersDone() override {}
    void filesDone() override {}
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 1 || size > 256)
        return 0;
    const std::string a = Root() + "/a", b = Root() + "/b";
    RemoveTree(a);
    RemoveTree(b);
    Built one, two;
    Build(a, data + 1, size - 1, false, one);
    Build(b, data + 1, size - 1, (data[0] & 1) != 0, two);

    CDirComparison doc;
    doc.paths[Side::Left] = a;
    doc.paths[Side::Right] = b;
    FolderScanOptions options;
    options.checkNestDir = true;
    options.judge.byContents = (data[0] & 2) == 0;
    options.judge.blockBytes = 1 + (data[0] >> 4);
    NoSteps steps;
    if (!doc.CompareFolders(options, steps))
        std::abort();
    if (doc.items[Side::Left].size() != doc.items[Side::Right].size())
        std::abort();
    if (one.unreadable && doc.IsSameFolder)
        std::abort(); // what cannot be read is never the same
    if (!one.unreadable && !two.changed && (!doc.IsSameFolder || !doc.problems.empty()))
        std::abort();
    if (!one.unreadable && two.changed && doc.IsSameFolder)
        std::abort(); // one appended byte changes the size, whatever the checks
    return 0;
}
