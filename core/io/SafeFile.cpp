#include "core/io/SafeFile.h"

#include "core/paths/SystemNames.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace vel {

namespace {

std::string FolderOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

bool WriteAll(int fd, const std::string& bytes) {
    const char* p = bytes.data();
    std::size_t left = bytes.size();
    while (left > 0) {
        const ssize_t n = ::write(fd, p, left);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            if (n == 0)
                errno = EIO;
            return false;
        }
        p += n;
        left -= static_cast<std::size_t>(n);
    }
    return true;
}

mode_t CreationMode() {
    const mode_t mask = ::umask(022);
    ::umask(mask);
    return 0666 & ~mask;
}

WriteResult Fail(WriteOutcome outcome, int error) {
    WriteResult r;
    r.outcome = outcome;
    r.error = error;
    return r;
}

} // namespace

WriteResult WriteFileSafely(const std::string& path, const std::string& bytes) {
    std::string target = NameToSystem(path);
    struct stat st;
    const bool exists = ::stat(target.c_str(), &st) == 0;
    if (exists) {
        if (!S_ISREG(st.st_mode))
            return Fail(WriteOutcome::IsFolder, S_ISDIR(st.st_mode) ? EISDIR : EINVAL);
        if (::access(target.c_str(), W_OK) != 0)
            return Fail(WriteOutcome::ReadOnly, errno);
        char real[PATH_MAX];
        if (::realpath(target.c_str(), real))
            target = real;
    } else if (errno != ENOENT) {
        return Fail(errno == EACCES ? WriteOutcome::ReadOnly : WriteOutcome::Failed, errno);
    }
    const std::string folder = FolderOf(target);
    std::string temp = folder + "/." + target.substr(target.rfind('/') + 1) + ".vel-XXXXXX";
    const int fd = ::mkostemp(&temp[0], O_CLOEXEC);
    if (fd < 0)
        return Fail(errno == EACCES || errno == EROFS || errno == EPERM ? WriteOutcome::ReadOnly
                                                                        : WriteOutcome::Failed,
                    errno);
    const mode_t mode = exists ? (st.st_mode & 07777) : CreationMode();
    bool ok = WriteAll(fd, bytes);
    if (ok && exists && (st.st_uid != ::geteuid() || st.st_gid != ::getegid())) {
        // Only root may give a file away; a group the user is in is kept where it can be.
        // Before the mode: a change of owner clears the set-id bits.
        if (::fchown(fd, st.st_uid, st.st_gid) != 0)
            (void)::fchown(fd, static_cast<uid_t>(-1), st.st_gid);
    }
    ok = ok && ::fchmod(fd, mode) == 0 && ::fsync(fd) == 0;
    int error = ok ? 0 : errno;
    if (::close(fd) != 0 && ok) {
        ok = false;
        error = errno;
    }
    if (ok && ::rename(temp.c_str(), target.c_str()) != 0) {
        ok = false;
        error = errno;
    }
    if (!ok) {
        ::unlink(temp.c_str());
        return Fail(WriteOutcome::Failed, error);
    }
    // The rename itself reaches the disk with its folder.
    const int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        (void)::fsync(dir);
        ::close(dir);
    }
    WriteResult r;
    r.outcome = WriteOutcome::Written;
    r.written = target;
    struct stat after;
    if (::stat(target.c_str(), &after) == 0)
        r.writeNanos =
            static_cast<long long>(after.st_mtim.tv_sec) * 1000000000LL + after.st_mtim.tv_nsec;
    return r;
}

} // namespace vel
