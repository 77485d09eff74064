#pragma once
// A regular file opened for reading: the one open-and-read path of the loader and of
// the folders' content test.

#include <cstddef>
#include <cstdint>
#include <string>

struct stat;

namespace vel {

class PosixFile {
public:
    PosixFile() = default;
    ~PosixFile();
    PosixFile(const PosixFile&) = delete;
    PosixFile& operator=(const PosixFile&) = delete;

    // Opens `path` and keeps it only when the descriptor is a regular file: a folder,
    // a FIFO or a device is not an input file. O_NONBLOCK keeps a FIFO or a device
    // from blocking the open; on a regular file it changes nothing.
    bool Open(const std::string& path);
    // As Open, but first refuses, without opening it, what `known` (the caller's
    // status of `path`, null when taking it failed) does not show as a regular file:
    // opening a FIFO or a device can have effects of its own. The descriptor is
    // checked again, since the entry may have been swapped in the meantime.
    bool OpenKnownRegular(const std::string& path, const struct stat* known);
    // Opens `name` in the folder open as `dirFd`, following a symbolic link unless the
    // folder listed it as a regular file, as Open does. On failure Error() is the
    // system's error number, or 0 when the entry is not a regular file (Mode() then
    // tells what it is).
    bool OpenAt(int dirFd, const char* name, bool regularListed = false);
    int Error() const { return error_; }
    unsigned Mode() const { return mode_; }
    // The identity and last-write second taken on the open descriptor.
    std::uint64_t Device() const { return dev_; }
    std::uint64_t Inode() const { return ino_; }
    std::int64_t WriteSecond() const { return mtime_; }
    // The last-write time in nanoseconds, to tell a rewrite within the same second.
    std::int64_t WriteNanos() const { return mtimeNs_; }

    bool IsOpen() const { return fd_ >= 0; }
    // The size taken on the open descriptor.
    std::uint64_t Size() const { return size_; }

    // Reads up to n bytes from `offset`, retrying short and interrupted reads so that
    // equal files give equal counts: the count, less than n only at the end of the
    // file, or -1 on a read error.
    long ReadAt(std::uint64_t offset, char* buf, std::size_t n) const;

private:
    bool Keep(int fd);

    int fd_ = -1;
    std::uint64_t size_ = 0;
    int error_ = 0;
    unsigned mode_ = 0;
    std::uint64_t dev_ = 0, ino_ = 0;
    std::int64_t mtime_ = 0;
    std::int64_t mtimeNs_ = 0;
};

} // namespace vel
