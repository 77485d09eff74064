#pragma once
// Temporary folders and whole-file reads and writes for tests.

#include <gtest/gtest.h>

#include <cstdlib>
#include <dirent.h>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace vel::test {

// A new empty folder under $VEL_TEST_TMP (or /tmp) whose name starts with `prefix`.
inline std::string MakeTempDir(const std::string& prefix) {
    const char* base = std::getenv("VEL_TEST_TMP");
    std::string root = base && *base ? base : "/tmp";
    ::mkdir(root.c_str(), 0777);
    std::string templ = root + "/" + prefix + "-XXXXXX";
    EXPECT_NE(::mkdtemp(&templ[0]), nullptr) << templ;
    return templ;
}

inline std::string ReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

inline void WriteAll(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

// The names in a folder but "." and "..", in listing order.
inline std::vector<std::string> EntryNames(const std::string& dir) {
    std::vector<std::string> names;
    if (DIR* d = ::opendir(dir.c_str())) {
        while (dirent* e = ::readdir(d))
            if (std::string(e->d_name) != "." && std::string(e->d_name) != "..")
                names.push_back(e->d_name);
        ::closedir(d);
    }
    return names;
}

} // namespace vel::test
