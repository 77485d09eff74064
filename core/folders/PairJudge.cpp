#include "core/folders/PairJudge.h"

#include "core/folders/DirProblem.h"
#include "core/io/PosixFile.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <new>
#include <sys/stat.h>

namespace vel {

bool ReadBuffers::reserve(std::size_t n) {
    if (n <= size_)
        return true;
    one_.reset(new (std::nothrow) char[n]);
    two_.reset(new (std::nothrow) char[n]);
    size_ = one_ && two_ ? n : 0;
    return size_ != 0;
}

int CompareOpenFiles(const PosixFile& f1, const PosixFile& f2, long block, ReadBuffers& buffers,
                     const StopFlags& stop) {
    // Both sizes were taken on the open descriptors and are equal: reading exactly
    // that many bytes, a block at a time, needs no final read to meet the end.
    const std::uint64_t size = f1.Size();
    const std::uint64_t unit = std::min<std::uint64_t>(size, std::uint64_t(std::max(1L, block)));
    if (unit == 0)
        return 1;
    if (!buffers.reserve(std::size_t(unit)))
        return -3;
    for (std::uint64_t offset = 0; offset < size;) {
        if (stop.raised())
            return -3;
        const auto want = std::size_t(std::min(unit, size - offset));
        long n1 = f1.ReadAt(offset, buffers.first(), want);
        if (n1 < 0)
            return -1;
        long n2 = f2.ReadAt(offset, buffers.second(), want);
        if (n2 < 0)
            return -2;
        if (n1 != n2 || std::memcmp(buffers.first(), buffers.second(), std::size_t(n1)) != 0)
            return 0;
        if (std::size_t(n1) != want)
            return 1; // both ended early at the same byte
        offset += want;
    }
    return 1;
}

namespace {

// The status of an entry with links followed: 0, or the error number / problem kind.
int StatRegular(int dir, const char* name, struct stat& st) {
    if (::fstatat(dir, name, &st, 0) != 0)
        return errno;
    return S_ISREG(st.st_mode) ? 0 : ProblemKindOfMode(st.st_mode);
}

int OpenError(const PosixFile& f) {
    return f.Error() != 0 ? f.Error() : ProblemKindOfMode(f.Mode());
}

PairOutcome Unreadable(int error1, int error2) {
    PairOutcome out;
    out.verdict = PairVerdict::Unreadable;
    out.errors = {{error1, error2}};
    return out;
}

PairOutcome Verdict(PairVerdict v) {
    PairOutcome out;
    out.verdict = v;
    return out;
}

// The checks on the open descriptors.
PairOutcome JudgeOpenedPair(int dir1, const char* name1, int dir2, const char* name2,
                            const FileJudgeOptions& options, ReadBuffers& buffers,
                            const StopFlags& stop, bool regularListed) {
    PosixFile f1, f2;
    bool open1 = f1.OpenAt(dir1, name1, regularListed);
    bool open2 = f2.OpenAt(dir2, name2, regularListed);
    if (open1 && open2 && f1.Device() == f2.Device() && f1.Inode() == f2.Inode())
        return Verdict(PairVerdict::Same);
    if (!open1 || !open2)
        return Unreadable(open1 ? 0 : OpenError(f1), open2 ? 0 : OpenError(f2));
    if (f1.Size() != f2.Size())
        return Verdict(PairVerdict::Different);
    if (options.byTime && f1.WriteSecond() != f2.WriteSecond())
        return Verdict(PairVerdict::Different);
    switch (CompareOpenFiles(f1, f2, options.blockBytes, buffers, stop)) {
    case 1:
        return Verdict(PairVerdict::Same);
    case 0:
        return Verdict(PairVerdict::Different);
    case -1:
        return Unreadable(errno, 0);
    case -2:
        return Unreadable(0, errno);
    default:
        return stop.raised() ? Verdict(PairVerdict::Stopped) : Unreadable(ENOMEM, 0);
    }
}

} // namespace

PairOutcome JudgeFilePairAt(int dir1, const char* name1, int dir2, const char* name2,
                            const FileJudgeOptions& options, ReadBuffers& buffers,
                            const StopFlags& stop, bool regularListed) {
    if (regularListed && options.byContents)
        return JudgeOpenedPair(dir1, name1, dir2, name2, options, buffers, stop, true);
    struct stat s1, s2;
    int e1 = StatRegular(dir1, name1, s1);
    int e2 = StatRegular(dir2, name2, s2);
    // The same object (a folder compared with itself, two links to one FIFO): nothing
    // to read.
    if ((e1 == 0 || e1 < 0) && (e2 == 0 || e2 < 0) && s1.st_dev == s2.st_dev &&
        s1.st_ino == s2.st_ino)
        return Verdict(PairVerdict::Same);
    if (e1 != 0 || e2 != 0)
        return Unreadable(e1, e2);
    if (s1.st_size != s2.st_size)
        return Verdict(PairVerdict::Different);
    if (options.byTime && s1.st_mtim.tv_sec != s2.st_mtim.tv_sec)
        return Verdict(PairVerdict::Different);
    if (!options.byContents)
        return Verdict(PairVerdict::Same);
    return JudgeOpenedPair(dir1, name1, dir2, name2, options, buffers, stop, false);
}

} // namespace vel
