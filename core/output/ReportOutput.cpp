#include "core/output/ReportOutput.h"

#include "core/paths/SystemNames.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <random>
#include <sys/stat.h>
#include <unistd.h>

namespace vel {

namespace {

constexpr std::size_t kBufferBytes = 1 << 16;

// The file that a rename must replace: a symbolic link is followed, so that saving
// over a link updates the file it names and keeps the link.
std::string ResolveTarget(const std::string& path) {
    char resolved[PATH_MAX];
    struct stat st;
    if (lstat(path.c_str(), &st) == 0 && S_ISLNK(st.st_mode) && realpath(path.c_str(), resolved))
        return resolved;
    return path;
}

std::string FolderOf(const std::string& path) {
    std::size_t slash = path.rfind('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

std::string NameOf(const std::string& path) {
    std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// Creates a new, empty file beside `target` with the permissions of a new file (or of
// the file it will replace). Returns its descriptor, or -1.
int CreateSibling(const std::string& target, const struct stat* existing, std::string& temp) {
    std::random_device seed;
    std::mt19937 random(seed());
    const char letters[] = "abcdefghijklmnopqrstuvwxyz0123456789";
    std::string base = FolderOf(target) + "/." + NameOf(target) + ".vel-";
    for (int attempt = 0; attempt < 100; ++attempt) {
        temp = base;
        for (int i = 0; i < 8; ++i)
            temp += letters[random() % (sizeof letters - 1)];
        int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0) {
            if (existing)
                (void)fchmod(fd, existing->st_mode & 07777);
            return fd;
        }
        if (errno != EEXIST)
            break;
    }
    temp.clear();
    return -1;
}

} // namespace

ReportOutput::~ReportOutput() {
    discard();
}

int ReportOutput::CheckTarget(const std::string& path, std::string* refusingFolder) {
    const std::string target = ResolveTarget(NameToSystem(path));
    // A regular file, new or replaced, is written beside itself and renamed: its folder
    // must take a new file.
    const auto folderTakes = [&]() {
        const std::string folder = FolderOf(target);
        if (::faccessat(AT_FDCWD, folder.c_str(), W_OK | X_OK, AT_EACCESS) == 0)
            return 0;
        const int error = errno;
        if (refusingFolder)
            *refusingFolder = NameFromSystem(folder);
        return error;
    };
    struct stat st;
    if (::stat(target.c_str(), &st) != 0)
        return errno != ENOENT ? errno : folderTakes();
    if (S_ISDIR(st.st_mode))
        return EISDIR;
    if (::faccessat(AT_FDCWD, target.c_str(), W_OK, AT_EACCESS) != 0)
        return errno;
    return S_ISREG(st.st_mode) ? folderTakes() : 0;
}

bool ReportOutput::openFile(const std::string& path) {
    discard();
    ok_ = true;
    refusingFolder_.clear();
    error_ = CheckTarget(path, &refusingFolder_);
    if (error_ != 0)
        return false;
    // From here on the paths are the file system's bytes.
    target_ = ResolveTarget(NameToSystem(path));
    struct stat st;
    bool exists = ::stat(target_.c_str(), &st) == 0;
    if (exists && !S_ISREG(st.st_mode)) {
        fd_ = ::open(target_.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC);
        ownsFd_ = fd_ >= 0;
    } else {
        fd_ = CreateSibling(target_, exists ? &st : nullptr, temp_);
        ownsFd_ = fd_ >= 0;
    }
    if (!ownsFd_)
        error_ = errno;
    return ownsFd_;
}

void ReportOutput::attach(int fd) {
    discard();
    ok_ = true;
    fd_ = fd;
    ownsFd_ = false;
}

void ReportOutput::write(std::string_view text) {
    if (!ok_)
        return;
    const char* p = text.data();
    const char* end = p + text.size();
    while (p < end) {
        const char* lf = static_cast<const char*>(std::memchr(p, '\n', end - p));
        const char* stop = lf ? lf : end;
        buffer_.append(p, static_cast<std::size_t>(stop - p));
        if (!lf)
            break;
        buffer_ += "\r\n";
        p = lf + 1;
    }
    if (buffer_.size() >= kBufferBytes)
        flush();
}

void ReportOutput::writeRaw(std::string_view bytes) {
    if (!ok_)
        return;
    if (buffer_.size() + bytes.size() < kBufferBytes) {
        buffer_.append(bytes.data(), bytes.size());
        return;
    }
    // A block as large as the buffer goes out from where it is, after what waits.
    if (flush() && bytes.size() >= kBufferBytes)
        send(bytes);
    else
        buffer_.append(bytes.data(), bytes.size());
}

bool ReportOutput::flush() {
    send(buffer_);
    buffer_.clear();
    return ok_;
}

void ReportOutput::send(std::string_view bytes) {
    if (cancel_ && cancel_->load(std::memory_order_relaxed))
        ok_ = false;
    if (!ok_ || fd_ < 0) {
        ok_ = false;
        return;
    }
    const char* p = bytes.data();
    std::size_t left = bytes.size();
    while (left > 0) {
        ssize_t n = ::write(fd_, p, left);
        if (n < 0 && errno == EINTR && !(cancel_ && cancel_->load()))
            continue;
        if (n <= 0) {
            error_ = n < 0 ? errno : ENOSPC;
            ok_ = false;
            break;
        }
        p += n;
        left -= static_cast<std::size_t>(n);
    }
}

bool ReportOutput::commit() {
    bool good = flush();
    if (!ownsFd_)
        return good;
    if (good && !temp_.empty() && ::fsync(fd_) != 0) {
        error_ = errno;
        good = false;
    }
    if (::close(fd_) != 0 && good) {
        error_ = errno;
        good = false;
    }
    fd_ = -1;
    ownsFd_ = false;
    if (good && !temp_.empty() && ::rename(temp_.c_str(), target_.c_str()) != 0) {
        error_ = errno;
        good = false;
    }
    if (!good && !temp_.empty())
        ::unlink(temp_.c_str());
    temp_.clear();
    ok_ = good;
    return good;
}

void ReportOutput::discard() {
    if (ownsFd_ && fd_ >= 0)
        ::close(fd_);
    if (!temp_.empty())
        ::unlink(temp_.c_str());
    temp_.clear();
    fd_ = -1;
    ownsFd_ = false;
    buffer_.clear();
}

} // namespace vel
