#include "core/folders/FileIdentity.h"
#include "core/paths/SystemNames.h"

#include "core/folders/PairJudge.h"
#include "core/io/PosixFile.h"
#include "core/jobs/JobContext.h"

#include <cstdio>
#include <cstring>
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

int IsSameFileContents(const std::string& path1, const std::string& path2, int blockBytes,
                       MessageSink* messages) {
    auto tell = [messages](const std::string& text) {
        if (messages)
            messages->show(text);
    };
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
        tell(Format("fail to open File1:\n  %s", path1));
        return 0;
    }
    if (!f2.OpenKnownRegular(path2, known2 ? &st2 : nullptr)) {
        tell(Format("fail to open File2:\n  %s", path2));
        return 0;
    }
    if (f1.Size() != f2.Size())
        return 0;
    ReadBuffers buffers;
    switch (CompareOpenFiles(f1, f2, blockBytes, buffers, StopFlags())) {
    case 1:
        return 1;
    case -1:
    case -2:
        tell(Format("fail to read File:\n  %s\nor\n  %s", path1, &path2));
        return 0;
    default:
        return 0;
    }
}

} // namespace vel
