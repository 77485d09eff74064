#include "folders/FileIdentity.h"

#include "app/JobMessages.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <memory>
#include <new>
#include <sys/stat.h>
#include <unistd.h>

namespace vel {
namespace {

class Fd {
public:
    explicit Fd(int fd) : fd_(fd) {}
    ~Fd() {
        if (fd_ >= 0)
            ::close(fd_);
    }
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    int get() const { return fd_; }

private:
    int fd_;
};

// Opens an existing regular file for sequential reading; `known` is its status as
// taken by the caller (false when that failed). A folder, a FIFO or a device is
// refused without being opened (opening a FIFO or a device can have effects of its
// own): only regular files have contents to compare. O_NONBLOCK keeps a file swapped
// in meanwhile from blocking the open, and the status is checked again on the
// descriptor; on a regular file O_NONBLOCK changes nothing. `size` receives the size.
int OpenForContents(const std::string& path, bool known, const struct stat& st, off_t& size) {
    if (!known || !S_ISREG(st.st_mode))
        return -1;
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0)
        return -1;
    struct stat now;
    if (::fstat(fd, &now) != 0 || !S_ISREG(now.st_mode)) {
        ::close(fd);
        return -1;
    }
    size = now.st_size;
    ::posix_fadvise(fd, 0, 0, POSIX_FADV_SEQUENTIAL);
    return fd;
}

// Reads up to n bytes, retrying short reads, so that equal files give equal counts.
// Returns -1 on a read error.
long ReadFull(int fd, char* buf, long n) {
    long got = 0;
    while (got < n) {
        ssize_t r = ::read(fd, buf + got, static_cast<size_t>(n - got));
        if (r < 0) {
            if (errno == EINTR)
                continue;
            return -1;
        }
        if (r == 0)
            break;
        got += r;
    }
    return got;
}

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
    if (::stat(path1.c_str(), &a) != 0 || ::stat(path2.c_str(), &b) != 0)
        return false;
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

int IsSameFileContents(const std::string& path1, const std::string& path2, int blockBytes) {
    // File systems here are case-sensitive: only an exact match, or the same object
    // reached by two names, is known identical without reading.
    if (path1 == path2)
        return 1;
    struct stat st1, st2;
    bool known1 = ::stat(path1.c_str(), &st1) == 0;
    bool known2 = ::stat(path2.c_str(), &st2) == 0;
    if (known1 && known2 && st1.st_dev == st2.st_dev && st1.st_ino == st2.st_ino)
        return 1;
    off_t size1 = 0, size2 = 0;
    Fd f1(OpenForContents(path1, known1, st1, size1));
    if (f1.get() < 0) {
        ShowJobMessage(Format("fail to open File1:\n  %s", path1));
        return 0;
    }
    Fd f2(OpenForContents(path2, known2, st2, size2));
    if (f2.get() < 0) {
        ShowJobMessage(Format("fail to open File2:\n  %s", path2));
        return 0;
    }
    if (size1 != size2)
        return 0;
    // A file shorter than the block is read whole by one read of size + 1 bytes, which
    // also meets its end: the bytes compared are the same as with a full block, at a
    // fraction of the memory and without the final empty read.
    long block = blockBytes < 1 ? 1 : blockBytes;
    if (size1 < block)
        block = long(size1) + 1;
    std::unique_ptr<char[]> b1(new (std::nothrow) char[static_cast<size_t>(block)]);
    std::unique_ptr<char[]> b2(new (std::nothrow) char[static_cast<size_t>(block)]);
    if (!b1 || !b2)
        return 0;
    for (;;) {
        long n1 = ReadFull(f1.get(), b1.get(), block);
        long n2 = n1 < 0 ? 0 : ReadFull(f2.get(), b2.get(), block);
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
