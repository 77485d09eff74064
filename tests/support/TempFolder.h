#pragma once
// Temporary folders and files of the tests. Every test makes its own folder under
// $VEL_TEST_TMP (ctest sets it to /tmp, whatever the checkout's path) or, outside
// ctest, under /tmp; each is a fresh mkdtemp folder, and it goes with everything below
// it afterwards.

#include <gtest/gtest.h>

#include <cstdlib>
#include <dirent.h>
#include <fcntl.h>
#include <fstream>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace vel::test {

// The folder the tests make their folders in; made if missing.
inline std::string TestTempRoot() {
    const char* base = std::getenv("VEL_TEST_TMP");
    std::string root = base && *base ? base : "/tmp";
    for (std::string::size_type slash = root.find('/', 1); slash != std::string::npos;
         slash = root.find('/', slash + 1))
        ::mkdir(root.substr(0, slash).c_str(), 0755);
    ::mkdir(root.c_str(), 0755);
    return root;
}

// Makes a fresh folder named tag plus six random characters; empty when it cannot.
inline std::string MakeTempFolder(const std::string& tag) {
    std::string pattern = TestTempRoot() + "/" + tag + "-XXXXXX";
    return ::mkdtemp(&pattern[0]) ? pattern : std::string();
}

// Writes the bytes to path exactly (binary), replacing what was there; false when the
// file cannot be written.
inline bool WriteFile(const std::string& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
    out.close();
    return !out.fail();
}

// Removes `name` in the folder dirFd and everything below it. Works on descriptors,
// so trees deeper than the path limit go too, and folders a test made unreadable.
inline void RemoveTreeAt(int dirFd, const char* name) {
    if (::unlinkat(dirFd, name, 0) == 0)
        return;
    ::fchmodat(dirFd, name, 0700, 0);
    int fd = ::openat(dirFd, name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd >= 0) {
        if (DIR* d = ::fdopendir(fd)) {
            std::vector<std::string> names;
            while (struct dirent* e = ::readdir(d)) {
                std::string n = e->d_name;
                if (n != "." && n != "..")
                    names.push_back(n);
            }
            for (const std::string& n : names)
                RemoveTreeAt(::dirfd(d), n.c_str());
            ::closedir(d);
        } else {
            ::close(fd);
        }
    }
    ::unlinkat(dirFd, name, AT_REMOVEDIR);
}

inline void RemoveTree(const std::string& path) {
    if (!path.empty())
        RemoveTreeAt(AT_FDCWD, path.c_str());
}

// A fresh temporary folder for the life of the object. A folder that cannot be made
// fails the test; path() is then empty.
class TempFolder {
public:
    explicit TempFolder(const std::string& tag) : path_(MakeTempFolder(tag)) {
        EXPECT_FALSE(path_.empty()) << "cannot make a temporary folder for " << tag;
    }
    ~TempFolder() { RemoveTree(path_); }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::string& path() const { return path_; }
    std::string at(const std::string& rel) const { return path_ + "/" + rel; }

    // Writes a file in the folder and returns its path.
    std::string write(const std::string& rel, const std::string& bytes) const {
        std::string file = at(rel);
        WriteFile(file, bytes);
        return file;
    }

private:
    std::string path_;
};

} // namespace vel::test
