#include "core/io/PosixFile.h"

#include "core/paths/SystemNames.h"
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace vel {

PosixFile::~PosixFile() {
    if (fd_ >= 0)
        ::close(fd_);
}

namespace {
const int kReadFlags = O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY;
const std::uint64_t kSequentialHintBytes = 256 * 1024;
} // namespace

bool PosixFile::Keep(int fd) {
    if (fd_ >= 0)
        ::close(fd_);
    fd_ = fd;
    error_ = 0;
    mode_ = 0;
    if (fd_ < 0) {
        error_ = errno;
        return false;
    }
    struct stat st;
    const bool known = ::fstat(fd_, &st) == 0;
    error_ = known ? 0 : errno;
    mode_ = known ? st.st_mode : 0;
    if (!known || !S_ISREG(st.st_mode)) {
        ::close(fd_);
        fd_ = -1;
        return false;
    }
    size_ = static_cast<std::uint64_t>(st.st_size);
    dev_ = st.st_dev;
    ino_ = st.st_ino;
    mtime_ = st.st_mtim.tv_sec;
    mtimeNs_ = static_cast<std::int64_t>(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
    // Read-ahead hints pay only for files of more than a few reads.
    if (size_ > kSequentialHintBytes)
        ::posix_fadvise(fd_, 0, 0, POSIX_FADV_SEQUENTIAL);
    return true;
}

bool PosixFile::Open(const std::string& path) {
    return Keep(::open(NameToSystem(path).c_str(), kReadFlags));
}

bool PosixFile::OpenAt(int dirFd, const char* name, bool regularListed) {
    // A name listed as a regular file is opened without following a link that may
    // have replaced it since.
    return Keep(::openat(dirFd, name, kReadFlags | (regularListed ? O_NOFOLLOW : 0)));
}

bool PosixFile::OpenKnownRegular(const std::string& path, const struct stat* known) {
    if (!known || !S_ISREG(known->st_mode))
        return false;
    return Open(path);
}

long PosixFile::ReadAt(std::uint64_t offset, char* buf, std::size_t n) const {
    std::size_t got = 0;
    while (got < n) {
        ssize_t r = ::pread(fd_, buf + got, n - got, static_cast<off_t>(offset + got));
        if (r < 0 && errno == EINTR)
            continue;
        if (r < 0)
            return -1;
        if (r == 0)
            break;
        got += static_cast<std::size_t>(r);
    }
    return static_cast<long>(got);
}

} // namespace vel
