#include "FolderTestTree.h"

#include "core/folders/FolderListing.h"

#include <climits>
#include <gtest/gtest.h>

using namespace vel;
using namespace vel::testing_folders;

namespace {

// Runs a callback once, between the folder pass and the file pass.
class HookSteps : public FolderScanSteps {
public:
    explicit HookSteps(std::function<void()> hook) : hook_(std::move(hook)) {}
    bool afterLeftEntry(int, int) override { return false; }
    void foldersDone() override {
        if (hook_)
            hook_();
    }
    void filesDone() override {}

private:
    std::function<void()> hook_;
};

class FolderBadInput : public ::testing::Test {
protected:
    void TearDown() override { SetFileTypeNameLookup(nullptr); }
    TempTree t;
};

TEST_F(FolderBadInput, FilesVanishDuringTheScan) {
    for (const char* side : {"l/", "r/"}) {
        for (const char* name : {"a", "b", "c"})
            t.file(std::string(side) + name, "same");
    }
    CDirComparison doc;
    doc.paths[Side::Left] = t.at("l");
    doc.paths[Side::Right] = t.at("r");
    // Listed, then gone before the files are judged: b and c on the right.
    HookSteps steps([&] {
        for (const char* name : {"b", "c"})
            ::unlink((t.at("r/") + name).c_str());
    });
    ASSERT_TRUE(doc.CompareFolders(Options(false, true), steps));
    EXPECT_EQ(doc.counters.sameFiles, 1);
    EXPECT_EQ(doc.counters.diffFiles, 2);
    EXPECT_FALSE(doc.IsSameFolder);
    EXPECT_EQ(ProblemLines(doc.problems, t.root()),
              "2|r/b|No such file or directory\n2|r/c|No such file or directory\n");
}

TEST_F(FolderBadInput, EntriesVanishWhileTheFolderIsListed) {
    for (int i = 0; i < 200; ++i)
        t.file("d/f" + std::to_string(i), "x");
    // The type-name lookup runs between entries of the listing: it empties the folder.
    bool emptied = false;
    SetFileTypeNameLookup([&](const std::string&) {
        if (!emptied) {
            emptied = true;
            for (int i = 0; i < 200; ++i)
                ::unlink(t.at("d/f" + std::to_string(i)).c_str());
        }
        return std::string();
    });
    std::vector<CDirItem> items;
    ListFolderItems(t.at("d"), false, items);
    EXPECT_LT(items.size(), 200u);
    EXPECT_TRUE(emptied);
}

TEST_F(FolderBadInput, UnlistableSideIsEmptyAndNeverSame) {
    t.file("l/a", "1");
    t.dir("l/sub");
    CDirComparison doc = Compare(t.at("l"), t.at("missing"), Options(true, true));
    EXPECT_EQ(doc.counters.filesOnlyIn1, 1);
    // The ".." row, present on one side only, counts nowhere.
    EXPECT_EQ(doc.counters.foldersOnlyIn1, 1);
    EXPECT_EQ(doc.DiffCount, 2);
    EXPECT_EQ(doc.items[Side::Left].size(), 3u);
    EXPECT_EQ(ProblemLines(doc.problems, t.root()), "2|missing|No such file or directory\n");
    // Two sides that cannot be listed: no rows, and still not the same.
    CDirComparison none = Compare(t.at("gone1"), t.at("gone2"), Options(true, true));
    EXPECT_TRUE(none.items[Side::Left].empty());
    EXPECT_FALSE(none.IsSameFolder);
    EXPECT_EQ(none.problems.size(), 2u);
    // An empty folder against one that vanished is no empty tree.
    t.dir("l/empty");
    DirProblemList problems;
    EXPECT_EQ(IsSameFolderTree(t.at("l/empty"), t.at("r/sub"), 1, 1, 0, 4096, {}, &problems), 0);
    EXPECT_EQ(ProblemLines(problems, t.root()), "2|r/sub|No such file or directory\n");
}

TEST_F(FolderBadInput, LongestNames) {
    const std::string name(255, 'n');
    t.file("l/" + name, "1");
    t.file("r/" + name, "1");
    t.file("l/s/" + name + "/" + name, "x");
    t.file("r/s/" + name + "/" + name, "y");
    CDirComparison doc = Compare(t.at("l"), t.at("r"), Options(true, true));
    EXPECT_EQ(RowOf(doc, name), (std::pair<int, int>{0, 0}));
    EXPECT_EQ(RowOf(doc, "s"), (std::pair<int, int>{1, 2}));
}

// The chain of single sub-folders below `path`, by descriptor.
std::vector<std::string> ListNames(const std::string& path) {
    std::vector<std::string> names;
    int error = 0;
    FolderHandle folder = OpenFolderPath(path, error);
    for (;;) {
        std::vector<TreeEntry> entries;
        if (!folder || ListTreeEntriesAt(*folder, entries) != 0 || entries.size() != 1 ||
            !entries[0].folder)
            return names;
        names.push_back(entries[0].name);
        folder = OpenFolderAt(*folder, entries[0].name, "", error);
    }
}

// Builds side/deep/<name>/<name>/... below the path limit and a differing file at the
// bottom, through descriptors.
void BuildDeep(const TempTree& t, const std::string& side, const std::string& bytes) {
    t.dir(side + "/deep");
    int fd = ::open(t.at(side + "/deep").c_str(), O_RDONLY | O_DIRECTORY);
    ASSERT_GE(fd, 0);
    const std::string name(200, 'd');
    for (std::size_t len = t.at(side).size(); len < PATH_MAX + 600; len += name.size() + 1) {
        ASSERT_EQ(::mkdirat(fd, name.c_str(), 0755), 0);
        int next = ::openat(fd, name.c_str(), O_RDONLY | O_DIRECTORY);
        ::close(fd);
        ASSERT_GE(next, 0);
        fd = next;
    }
    int f = ::openat(fd, "bottom", O_WRONLY | O_CREAT, 0644);
    ASSERT_GE(f, 0);
    ASSERT_EQ(::write(f, bytes.data(), bytes.size()), ssize_t(bytes.size()));
    ::close(f);
    ::close(fd);
}

TEST_F(FolderBadInput, PathsBeyondTheLimit) {
    // The walk goes by descriptor: a difference far below the path limit is found,
    // and equal bottoms are the same.
    BuildDeep(t, "l", "left");
    BuildDeep(t, "r", "rite");
    BuildDeep(t, "l2", "same");
    BuildDeep(t, "r2", "same");
    EXPECT_EQ(RowOf(Compare(t.at("l"), t.at("r"), Options(true, true)), "deep"),
              (std::pair<int, int>{1, 2}));
    CDirComparison same = Compare(t.at("l2"), t.at("r2"), Options(true, true));
    EXPECT_EQ(RowOf(same, "deep"), (std::pair<int, int>{0, 0}));
    EXPECT_TRUE(same.problems.empty());
    // Top folders whose own paths are past the limit open too.
    auto bottom = [&](const std::string& side) {
        std::string path = t.at(side + "/deep");
        for (const std::string& name : ListNames(path))
            path += "/" + name;
        return path;
    };
    ASSERT_GT(bottom("l").size(), std::size_t(PATH_MAX));
    EXPECT_EQ(IsSameFolderTree(bottom("l2"), bottom("r2"), 1, 1, 0, 4096, {}), 1);
    EXPECT_EQ(IsSameFolderTree(bottom("l"), bottom("r"), 1, 1, 0, 4096, {}), 0);
}

TEST_F(FolderBadInput, HundredThousandEntries) {
    t.dir("big");
    t.dir("empty");
    int fd = ::open(t.at("big").c_str(), O_RDONLY | O_DIRECTORY);
    ASSERT_GE(fd, 0);
    const int count = 100000;
    for (int i = 0; i < count; ++i) {
        int f = ::openat(fd, ("entry" + std::to_string(i)).c_str(), O_WRONLY | O_CREAT, 0644);
        ASSERT_GE(f, 0);
        ::close(f);
    }
    ::close(fd);
    CDirComparison self = Compare(t.at("big"), t.at("big"), Options(true, true));
    EXPECT_EQ(self.counters.sameFiles, count);
    EXPECT_TRUE(self.IsSameFolder);
    CDirComparison one = Compare(t.at("empty"), t.at("big"), Options(true, true));
    EXPECT_EQ(one.counters.filesOnlyIn2, count);
    EXPECT_EQ(one.rowCount, count + 1);
    std::vector<int> order = one.InitialRowOrder();
    ASSERT_EQ(order.size(), std::size_t(count + 1));
    EXPECT_EQ(one.items[Side::Left][std::size_t(order[0])].Name, "..");
    EXPECT_EQ(one.items[Side::Left][std::size_t(order[1])].Name, "entry0");
}

} // namespace

namespace {

// Raises its abort flag after the first left entry, and never stops the scan itself:
// what the flag alone ends shows.
class AbortAfterFirst : public FolderScanSteps {
public:
    bool afterLeftEntry(int, int) override {
        abort_ = true;
        return false;
    }
    void foldersDone() override {}
    void filesDone() override {}
    const std::atomic<bool>* abortFlag() const override { return &abort_; }

private:
    std::atomic<bool> abort_{false};
};

TEST_F(FolderBadInput, AbortEndsSubFolderAndFileTestsUnderWay) {
    for (const char* side : {"l/", "r/"}) {
        for (const char* sub : {"s1", "s2"})
            t.fifo(std::string(side) + sub + "/deep/pipe");
        t.fifo(std::string(side) + "pipe");
    }
    CDirComparison doc;
    doc.paths[Side::Left] = t.at("l");
    doc.paths[Side::Right] = t.at("r");
    AbortAfterFirst steps;
    ASSERT_TRUE(doc.CompareFolders(Options(true, true), steps));
    // Every row is there; after the first entry nothing more was read, so at most the
    // first folder's two FIFOs were met (undisturbed, the six are).
    EXPECT_EQ(doc.items[Side::Left].size(), 4u);
    EXPECT_LE(doc.problems.size(), 2u);
    EXPECT_EQ(Compare(t.at("l"), t.at("r"), Options(true, true)).problems.size(), 6u);
}

TEST_F(FolderBadInput, ReadingAheadKeepsTheFirstDifference) {
    // A sub-folder test ends at its first difference in listing order: a FIFO pair
    // after it is never named, one before it is, however far the readers ran ahead.
    for (const char* side : {"l/sub/", "r/sub/"}) {
        for (int i = 0; i < 40; ++i)
            t.file(side + std::to_string(i), "same");
        t.fifo(std::string(side) + "pipe");
    }
    std::vector<TreeEntry> order;
    ASSERT_TRUE(ListTreeEntries(t.at("l/sub"), order));
    std::size_t pipe = 0;
    while (order[pipe].name != "pipe")
        ++pipe;
    struct Case {
        std::size_t changed; // listing position of the changed file
        std::size_t problems;
    };
    std::vector<Case> cases;
    if (pipe > 0)
        cases.push_back({0, 0});
    if (pipe + 1 < order.size())
        cases.push_back({order.size() - 1, 2});
    for (const Case& c : cases) {
        const std::string changed = "r/sub/" + order[c.changed].name;
        t.file(changed, "diff");
        CDirComparison doc = Compare(t.at("l"), t.at("r"), Options(true, true));
        EXPECT_EQ(RowOf(doc, "sub"), (std::pair<int, int>{1, 2}));
        EXPECT_EQ(doc.problems.size(), c.problems) << order[c.changed].name;
        t.file(changed, "same");
    }
    EXPECT_FALSE(cases.empty());
}

} // namespace
