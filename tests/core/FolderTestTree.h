#pragma once
// A folder tree in a temporary folder for the folder comparison tests, removed with
// everything below it when the object goes.

#include "core/folders/DirComparison.h"
#include "support/TempFolder.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>
#include <vector>

namespace vel {
namespace testing_folders {

class TempTree {
public:
    TempTree() : root_(test::MakeTempFolder("velfolders")) { EXPECT_FALSE(root_.empty()); }
    ~TempTree() { test::RemoveTree(root_); }
    TempTree(const TempTree&) = delete;
    TempTree& operator=(const TempTree&) = delete;

    const std::string& root() const { return root_; }
    std::string at(const std::string& rel) const { return root_ + "/" + rel; }

    // Creates the folder and every missing folder above it.
    void dir(const std::string& rel) const {
        std::string p = root_;
        std::string::size_type start = 0;
        while (start <= rel.size()) {
            std::string::size_type slash = rel.find('/', start);
            if (slash == std::string::npos)
                slash = rel.size();
            p += "/" + rel.substr(start, slash - start);
            ::mkdir(p.c_str(), 0755);
            start = slash + 1;
        }
    }
    void parent(const std::string& rel) const {
        std::string::size_type slash = rel.rfind('/');
        if (slash != std::string::npos)
            dir(rel.substr(0, slash));
    }
    void file(const std::string& rel, const std::string& bytes) const {
        parent(rel);
        int fd = ::open(at(rel).c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        ASSERT_GE(fd, 0) << rel;
        ASSERT_EQ(::write(fd, bytes.data(), bytes.size()), ssize_t(bytes.size()));
        ::close(fd);
    }
    void sparse(const std::string& rel, off_t size) const {
        parent(rel);
        int fd = ::open(at(rel).c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        ASSERT_GE(fd, 0) << rel;
        ASSERT_EQ(::ftruncate(fd, size), 0);
        ::close(fd);
    }
    void link(const std::string& target, const std::string& rel) const {
        parent(rel);
        ASSERT_EQ(::symlink(target.c_str(), at(rel).c_str()), 0) << rel;
    }
    void fifo(const std::string& rel) const {
        parent(rel);
        ASSERT_EQ(::mkfifo(at(rel).c_str(), 0644), 0);
    }

private:
    std::string root_;
};

// Steps that never stop the scan and remember nothing.
class NoSteps : public FolderScanSteps {
public:
    bool afterLeftEntry(int, int) override { return false; }
    void foldersDone() override {}
    void filesDone() override {}
};

inline FolderScanOptions Options(bool nest, bool contents, bool time = false,
                                 const std::string& filter = std::string(), int block = 4096) {
    FolderScanOptions o;
    o.checkNestDir = nest;
    o.judge.byContents = contents;
    o.judge.byTime = time;
    o.judge.blockBytes = block;
    o.filterText = filter;
    return o;
}

inline CDirComparison Compare(const std::string& p1, const std::string& p2,
                              const FolderScanOptions& o) {
    CDirComparison doc;
    doc.path1 = p1;
    doc.path2 = p2;
    NoSteps steps;
    EXPECT_TRUE(doc.CompareFolders(o, steps));
    return doc;
}

// The statuses of the row whose left or right side is named `name` ({99, 99}: none).
inline std::pair<int, int> RowOf(const CDirComparison& doc, const std::string& name,
                                 int isFile = -1) {
    for (std::size_t i = 0; i < doc.left.size(); ++i) {
        bool match = doc.left[i].Name == name || doc.right[i].Name == name;
        if (match && (isFile < 0 || doc.left[i].IsFile == isFile))
            return {doc.left[i].Status, doc.right[i].Status};
    }
    return {99, 99};
}

} // namespace testing_folders
} // namespace vel
