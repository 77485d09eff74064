#pragma once
// Temporary folders and whole-file reads and writes for tests.

#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <dirent.h>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace vel::test {

// A new empty folder under $VEL_TEST_TMP (or /tmp) whose name starts with `prefix`; one
// that cannot be made fails the test.
inline std::string MakeTempDir(const std::string& prefix) {
    std::string dir = MakeTempFolder(prefix);
    EXPECT_FALSE(dir.empty()) << "cannot make a temporary folder for " << prefix;
    return dir;
}

inline std::string ReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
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
