#include "core/folders/FolderHandle.h"

#include "core/paths/SystemNames.h"
#include <cerrno>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace vel {

std::atomic<std::size_t> OpenFolder::live_{0};

void UniqueFd::reset(int fd) {
    if (fd_ >= 0)
        ::close(fd_);
    fd_ = fd;
}

OpenFolder::OpenFolder(UniqueFd fd, std::string path, FileId id)
    : fd_(std::move(fd)), path_(std::move(path)), id_(id) {
    live_.fetch_add(1, std::memory_order_relaxed);
}

OpenFolder::~OpenFolder() {
    live_.fetch_sub(1, std::memory_order_relaxed);
}

namespace {

const int kFolderFlags = O_RDONLY | O_DIRECTORY | O_CLOEXEC | O_NOCTTY;

FolderHandle Wrap(int fd, std::string path, int& error) {
    if (fd < 0) {
        error = errno;
        return nullptr;
    }
    UniqueFd owned(fd);
    struct stat st;
    if (::fstat(fd, &st) != 0) {
        error = errno;
        return nullptr;
    }
    error = 0;
    return std::make_shared<OpenFolder>(std::move(owned), std::move(path),
                                        FileId{st.st_dev, st.st_ino});
}

// Walks a path that the system refuses whole, one component at a time.
int OpenByComponents(const std::string& path) {
    UniqueFd at(::open(path[0] == '/' ? "/" : ".", kFolderFlags));
    std::string::size_type start = 0;
    while (at.valid() && start < path.size()) {
        std::string::size_type slash = path.find('/', start);
        if (slash == std::string::npos)
            slash = path.size();
        if (slash > start) {
            const std::string part = path.substr(start, slash - start);
            at.reset(::openat(at.get(), part.c_str(), kFolderFlags));
        }
        start = slash + 1;
    }
    return at.release();
}

} // namespace

FolderHandle OpenFolderPath(const std::string& path, int& error) {
    if (path.empty()) {
        error = ENOENT;
        return nullptr;
    }
    // The path is in the internal code page; the names under it, as listed, are the
    // file system's own bytes.
    const std::string system = NameToSystem(path);
    int fd = ::open(system.c_str(), kFolderFlags);
    if (fd < 0 && errno == ENAMETOOLONG)
        fd = OpenByComponents(system);
    return Wrap(fd, path, error);
}

FolderHandle OpenFolderAt(const OpenFolder& parent, const std::string& name, std::string path,
                          int& error) {
    return Wrap(::openat(parent.fd(), name.c_str(), kFolderFlags), std::move(path), error);
}

std::string LinkTextAt(const OpenFolder& folder, const std::string& name) {
    std::string text(256, '\0');
    for (;;) {
        ssize_t n = ::readlinkat(folder.fd(), name.c_str(), &text[0], text.size());
        if (n < 0)
            return std::string();
        if (std::size_t(n) < text.size()) {
            text.resize(std::size_t(n));
            return text;
        }
        text.resize(text.size() * 2);
    }
}

namespace detail {

FolderReader::FolderReader(int fd) {
    // fdopendir takes the descriptor it is given: list through a second one, from the
    // start, so that the folder can be listed again.
    int copy = ::fcntl(fd, F_DUPFD_CLOEXEC, 0);
    if (copy < 0) {
        error = errno;
        return;
    }
    DIR* dir = ::fdopendir(copy);
    if (!dir) {
        error = errno;
        ::close(copy);
        return;
    }
    ::rewinddir(dir);
    dir_ = dir;
}

FolderReader::~FolderReader() {
    if (dir_)
        ::closedir(static_cast<DIR*>(dir_));
}

const char* FolderReader::next(unsigned char& type) {
    if (!dir_)
        return nullptr;
    errno = 0;
    struct dirent* e = ::readdir(static_cast<DIR*>(dir_));
    if (!e) {
        error = errno;
        return nullptr;
    }
    type = e->d_type;
    return e->d_name;
}

} // namespace detail
} // namespace vel
