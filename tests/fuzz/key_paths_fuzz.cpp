// The compare key's split and the resolution of full paths against a small real tree
// with links, a loop and names that hold the key's separator. Paths are made from the
// input as component choices, so that they reach the tree: a path the kernel can
// reach must resolve to the same file, and a joined key must split into two paths
// that join back to it.
#include "core/paths/CompareKey.h"
#include "core/paths/PathHelpers.h"

#include <cstdint>
#include <cstdlib>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

using namespace vel;

namespace {

const char* const kParts[] = {"a", "b",       "up", "down", "loop",  "..", ".",
                              "",  "x *** y", "x",  "y",    " *** ", "f",  "missing"};
constexpr std::size_t kPartCount = sizeof kParts / sizeof kParts[0];

// a/b, a/f, "x *** y", x and y; up -> .. (from a/b), down -> a/b, loop -> loop.
const std::string& Tree() {
    static const std::string root = [] {
        char pattern[] = "/tmp/vel-keyfuzz-XXXXXX";
        std::string r = ::mkdtemp(pattern) ? pattern : "/tmp";
        ::mkdir((r + "/a").c_str(), 0755);
        ::mkdir((r + "/a/b").c_str(), 0755);
        for (const char* f : {"/a/f", "/x *** y", "/x", "/y", "/a/b/f"})
            if (FILE* out = std::fopen((r + f).c_str(), "w"))
                std::fclose(out);
        (void)::symlink("..", (r + "/a/b/up").c_str());
        (void)::symlink("a/b", (r + "/down").c_str());
        (void)::symlink("loop", (r + "/loop").c_str());
        return r;
    }();
    return root;
}

std::string PathFrom(const std::uint8_t*& p, const std::uint8_t* end) {
    std::string path;
    while (p < end && *p != 0xFF) {
        path += '/';
        path += kParts[*p++ % kPartCount];
    }
    if (p < end)
        ++p;
    return path;
}

bool SameFile(const std::string& a, const std::string& b) {
    struct stat sa, sb;
    return ::stat(a.c_str(), &sa) == 0 && ::stat(b.c_str(), &sb) == 0 && sa.st_dev == sb.st_dev &&
           sa.st_ino == sb.st_ino;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string& root = Tree();
    const std::uint8_t* p = data;
    const std::uint8_t* end = data + size;
    const std::string first = root + PathFrom(p, end);
    const std::string second = root + PathFrom(p, end);

    for (const std::string* path : {&first, &second}) {
        const std::string full = NormalizeFullPath(*path, "/");
        if (full.empty() || full[0] != '/' || NormalizeFullPath(full, "/") != full)
            std::abort(); // absolute, and normalising twice changes nothing
        if (full.find("/./") != std::string::npos || full.find("/../") != std::string::npos ||
            full.find("//") != std::string::npos)
            std::abort();
        struct stat st;
        if (::stat(path->c_str(), &st) == 0 && !SameFile(*path, full))
            std::abort(); // what the kernel reaches is what is compared
    }

    // A key of two paths splits into two paths that join back to it, and where both
    // exist, into two that exist.
    const std::string key = JoinCompareKey(first, second);
    std::string a, b;
    if (!SplitCompareKey(key, a, b) || JoinCompareKey(a, b) != key)
        std::abort();
    if (PathExists(first) && PathExists(second) && !(PathExists(a) && PathExists(b)))
        std::abort();
    return 0;
}
