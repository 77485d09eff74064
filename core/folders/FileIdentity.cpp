#include "core/folders/FileIdentity.h"
#include "core/paths/SystemNames.h"

#include "core/io/PosixFile.h"
#include "core/settings/JobMessages.h"

#include <cstdio>
#include <cstring>
#include <memory>
#include <new>
#include <sys/stat.h>

namespace vel {
namespace {

std::string Format(const char* fmt, const std::string& a, const std::string* b = nullptr) {
    int n = b ? std::snprintf(nullptr, 0, fmt, a.c_str(), b->c_str())
              : std::snprintf(nullptr, 0, fmt, a.c_str());
    std::string out(static_cast<size_t>(n) + 1, '\0');
    if (b)
        std::snprintf(&out[0], out.size(), fmt, a.c_str(), b->c_str());
    else
        std::snprintf(&out[0], out.size(), fmt, a.c_str());
    out.resize(static_cast<size_t>(n));
    return out;
}

} // namespace

bool IsSameFileObject(const std::string& path1, const std::string& path2) {
    struct stat a, b;
    if (::stat(NameToSystem(path1).c_str(), &a) != 0 ||
        ::stat(NameToSystem(path2).c_str(), &b) != 0)
        return false;
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

int IsSameFileContents(const std::string& path1, const std::string& path2, int blockBytes) {
    // File systems here are case-sensitive: only an exact match, or the same object
    // reached by two names, is known identical without reading.
    if (path1 == path2)
        return 1;
    struct stat st1, st2;
    bool known1 = ::stat(NameToSystem(path1).c_str(), &st1) == 0;
    bool known2 = ::stat(NameToSystem(path2).c_str(), &st2) == 0;
    if (known1 && known2 && st1.st_dev == st2.st_dev && st1.st_ino == st2.st_ino)
        return 1;
    PosixFile f1, f2;
    if (!f1.OpenKnownRegular(path1, known1 ? &st1 : nullptr)) {
        ShowJobMessage(Format("fail to open File1:\n  %s", path1));
        return 0;
    }
    if (!f2.OpenKnownRegular(path2, known2 ? &st2 : nullptr)) {
        ShowJobMessage(Format("fail to open File2:\n  %s", path2));
        return 0;
    }
    const std::uint64_t size = f1.Size();
    if (size != f2.Size())
        return 0;
    // A file shorter than the block is read whole by one read of size + 1 bytes, which
    // also meets its end: the bytes compared are the same as with a full block, at a
    // fraction of the memory and without the final empty read.
    long block = blockBytes < 1 ? 1 : blockBytes;
    if (size < static_cast<std::uint64_t>(block))
        block = long(size) + 1;
    std::unique_ptr<char[]> b1(new (std::nothrow) char[static_cast<size_t>(block)]);
    std::unique_ptr<char[]> b2(new (std::nothrow) char[static_cast<size_t>(block)]);
    if (!b1 || !b2)
        return 0;
    const auto want = static_cast<std::size_t>(block);
    for (std::uint64_t offset = 0;; offset += want) {
        long n1 = f1.ReadAt(offset, b1.get(), want);
        long n2 = n1 < 0 ? 0 : f2.ReadAt(offset, b2.get(), want);
        if (n1 < 0 || n2 < 0) {
            ShowJobMessage(Format("fail to read File:\n  %s\nor\n  %s", path1, &path2));
            return 0;
        }
        if (n1 != n2 || std::memcmp(b1.get(), b2.get(), static_cast<size_t>(n1)) != 0)
            return 0;
        if (n1 != block)
            return 1;
    }
}

} // namespace vel
