#pragma once
// Folders held open by descriptor. Every folder below the one a walk starts from is
// opened relative to its parent's descriptor, so the depth of a tree and the length of
// its paths never matter: no path is handed to the system whole. The path text is kept
// beside the descriptor only to name the folder in messages.

#include <atomic>
#include <cstddef>
#include <memory>
#include <string>
#include <sys/types.h>

namespace vel {

// Owns one descriptor.
class UniqueFd {
public:
    UniqueFd() = default;
    explicit UniqueFd(int fd) : fd_(fd) {}
    ~UniqueFd() { reset(); }
    UniqueFd(UniqueFd&& o) noexcept : fd_(o.release()) {}
    UniqueFd& operator=(UniqueFd&& o) noexcept {
        if (this != &o) {
            reset();
            fd_ = o.release();
        }
        return *this;
    }
    UniqueFd(const UniqueFd&) = delete;
    UniqueFd& operator=(const UniqueFd&) = delete;

    int get() const { return fd_; }
    bool valid() const { return fd_ >= 0; }
    int release() {
        int fd = fd_;
        fd_ = -1;
        return fd;
    }
    void reset(int fd = -1);

private:
    int fd_ = -1;
};

// The identity of a file system object.
struct FileId {
    dev_t dev = 0;
    ino_t ino = 0;
    bool operator==(const FileId& o) const { return dev == o.dev && ino == o.ino; }
};

class OpenFolder {
public:
    OpenFolder(UniqueFd fd, std::string path, FileId id);
    ~OpenFolder();
    OpenFolder(const OpenFolder&) = delete;
    OpenFolder& operator=(const OpenFolder&) = delete;

    int fd() const { return fd_.get(); }
    const std::string& path() const { return path_; }
    FileId id() const { return id_; }

    // Folders open at this moment, in the whole process: a walk that reads ahead keeps
    // this below the descriptor limit.
    static std::size_t LiveCount() { return live_.load(std::memory_order_relaxed); }

private:
    UniqueFd fd_;
    std::string path_;
    FileId id_;
    static std::atomic<std::size_t> live_;
};

using FolderHandle = std::shared_ptr<const OpenFolder>;

// Opens the folder at `path`, however long (a path past the system's limit is opened
// one component at a time). Null, with the error number in `error`, on failure; a
// path that is not a folder gives ENOTDIR.
FolderHandle OpenFolderPath(const std::string& path, int& error);

// Opens the folder `name` of `parent`, following a symbolic link. `path` is the text
// it is shown by.
FolderHandle OpenFolderAt(const OpenFolder& parent, const std::string& name, std::string path,
                          int& error);

// The text of the symbolic link `name` of the folder; "" for anything else.
std::string LinkTextAt(const OpenFolder& folder, const std::string& name);

// Calls f(name, d_type) for every entry of the folder but "." (and ".." unless
// keepDotDot), in the file system's order. Returns 0, or the error number when the
// folder cannot be read to its end (what was read so far has been passed to f).
template <class F> int ReadFolderEntries(const OpenFolder& folder, bool keepDotDot, F&& f);

namespace detail {
struct FolderReader {
    explicit FolderReader(int fd);
    ~FolderReader();
    int error = 0; // set when opening failed or a read failed
    // The next entry, or null at the end (or on an error, with `error` set).
    const char* next(unsigned char& type);

private:
    void* dir_ = nullptr;
};
} // namespace detail

template <class F> int ReadFolderEntries(const OpenFolder& folder, bool keepDotDot, F&& f) {
    detail::FolderReader reader(folder.fd());
    unsigned char type = 0;
    while (const char* name = reader.next(type)) {
        if (name[0] == '.' && (name[1] == '\0' || (name[1] == '.' && name[2] == '\0'))) {
            if (!(keepDotDot && name[1] == '.'))
                continue;
        }
        f(name, type);
    }
    return reader.error;
}

} // namespace vel
