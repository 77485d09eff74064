// Folder comparison benchmark. Generates two seeded trees and times the one-level
// folder comparison with the default checks (contents and sub-folders on), as a
// window would run it. bench/folders.sh runs it beside `diff -rq`.
//
//   folder_bench gen ROOT SEED      ROOT/left and ROOT/right, identical
//   folder_bench change ROOT SEED   change 2% of ROOT/right's files, add and remove some
//   folder_bench compare LEFT RIGHT prints the rows found and the wall time
//   folder_bench flat ROOT COUNT SEED   ROOT/left and ROOT/right with COUNT small files
//                                   each in one folder, a few changed, a few missing
//   folder_bench verdicts LEFT RIGHT    one line per differing entry of every folder
//                                   pair of the two trees, in the words of diff -rq:
//                                   "D path", "1 path" (only left), "2 path"

#include "core/folders/DirComparison.h"
#include "core/folders/FolderPaths.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <random>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

using namespace vel;

namespace {

const int kTop = 20, kMid = 10, kLow = 9; // 20 + 200 + 1800 = 2,020 folders
const int kFiles = 20000;

std::vector<std::string> FolderPaths() {
    std::vector<std::string> out;
    for (int a = 0; a < kTop; ++a) {
        std::string pa = "t" + std::to_string(a);
        out.push_back(pa);
        for (int b = 0; b < kMid; ++b) {
            std::string pb = pa + "/m" + std::to_string(b);
            out.push_back(pb);
            for (int c = 0; c < kLow; ++c)
                out.push_back(pb + "/l" + std::to_string(c));
        }
    }
    return out;
}

std::string FilePath(const std::vector<std::string>& folders, int i) {
    return folders[std::size_t((long(i) * 7919) % long(folders.size()))] + "/f" +
           std::to_string(i) + ".dat";
}

bool WriteFile(const std::string& path, const std::string& bytes) {
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd < 0)
        return false;
    bool ok = ::write(fd, bytes.data(), bytes.size()) == ssize_t(bytes.size());
    ::close(fd);
    return ok;
}

std::string RandomBytes(std::mt19937_64& rng, std::size_t n) {
    std::string s(n, '\0');
    for (std::size_t i = 0; i < n; i += 8) {
        std::uint64_t v = rng();
        for (std::size_t k = 0; k < 8 && i + k < n; ++k)
            s[i + k] = char(v >> (8 * k));
    }
    return s;
}

int Generate(const std::string& root, unsigned seed) {
    std::vector<std::string> folders = FolderPaths();
    for (const char* side : {"/left", "/right"}) {
        ::mkdir(root.c_str(), 0755);
        ::mkdir((root + side).c_str(), 0755);
        for (const std::string& f : folders)
            ::mkdir((root + side + "/" + f).c_str(), 0755);
    }
    std::mt19937_64 rng(seed);
    for (int i = 0; i < kFiles; ++i) {
        std::string bytes = RandomBytes(rng, std::size_t(rng() % 65537));
        std::string rel = FilePath(folders, i);
        if (!WriteFile(root + "/left/" + rel, bytes) || !WriteFile(root + "/right/" + rel, bytes))
            return 1;
    }
    return 0;
}

int Change(const std::string& root, unsigned seed) {
    std::vector<std::string> folders = FolderPaths();
    std::mt19937_64 rng(seed ^ 0x5eedu);
    int changed = 0;
    for (int i = 0; i < kFiles; ++i) {
        if (rng() % 100 >= 2)
            continue;
        std::string path = root + "/right/" + FilePath(folders, i);
        int fd = ::open(path.c_str(), O_WRONLY);
        struct stat st;
        if (fd < 0 || ::fstat(fd, &st) != 0)
            return 1;
        // Every other change keeps the size: only the content check sees it.
        bool sameSize = changed % 2 == 0 && st.st_size > 0;
        off_t at = sameSize ? off_t(rng() % std::uint64_t(st.st_size)) : st.st_size;
        if (::pwrite(fd, "+", 1, at) != 1)
            return 1;
        ::close(fd);
        ++changed;
    }
    for (int k = 0; k < 20; ++k) {
        ::unlink((root + "/right/" + FilePath(folders, int(rng() % kFiles))).c_str());
        WriteFile(root + "/right/" + FilePath(folders, kFiles + k), RandomBytes(rng, 100));
    }
    std::printf("changed %d files, removed and added 20\n", changed);
    return 0;
}

int Flat(const std::string& root, int count, unsigned seed) {
    std::mt19937_64 rng(seed);
    for (const char* side : {"/left", "/right"}) {
        ::mkdir(root.c_str(), 0755);
        ::mkdir((root + side).c_str(), 0755);
    }
    int changed = 0, missing = 0;
    for (int i = 0; i < count; ++i) {
        std::string name = "/entry" + std::to_string(i) + ".txt";
        std::string bytes = RandomBytes(rng, 1 + std::size_t(rng() % 200));
        std::uint64_t pick = rng() % 1000;
        if (pick != 1 && !WriteFile(root + "/left" + name, bytes))
            return 1;
        if (pick == 0) {
            bytes[bytes.size() / 2] ^= 1; // same size: only the contents differ
            ++changed;
        }
        if (pick != 2 && !WriteFile(root + "/right" + name, bytes))
            return 1;
        missing += pick == 1 || pick == 2;
    }
    std::printf("%d entries a side, %d changed, %d on one side only\n", count, changed, missing);
    return 0;
}

class Quiet : public FolderScanSteps {
    bool afterLeftEntry(int, int) override { return false; }
    void foldersDone() override {}
    void filesDone() override {}
};

FolderScanOptions BenchOptions() {
    FolderScanOptions o;
    o.checkNestDir = true;
    o.judge.byContents = true;
    o.judge.blockBytes = 4 * 1024 * 1024; // ReadFileBlockSize 0
    return o;
}

// Compares one folder pair and recurses into the sub-folders present on both sides.
void Verdicts(const std::string& left, const std::string& right, const std::string& rel) {
    CDirComparison doc;
    doc.paths[Side::Left] = left;
    doc.paths[Side::Right] = right;
    Quiet steps;
    FolderScanOptions o = BenchOptions();
    o.checkNestDir = false;
    doc.CompareFolders(o, steps);
    for (std::size_t i = 0; i < doc.items[Side::Left].size(); ++i) {
        const CDirItem& l = doc.items[Side::Left][i];
        const CDirItem& r = doc.items[Side::Right][i];
        if (l.isDotDot())
            continue;
        std::string path = rel.empty() ? l.Name : rel + "/" + l.Name;
        if (r.Status == kDirOnlyInFirst)
            std::printf("1 %s\n", path.c_str());
        else if (l.Status == kDirOnlyInSecond)
            std::printf("2 %s\n", path.c_str());
        else if (l.IsFile == 0)
            Verdicts(JoinFolderPath(left, l.Name), JoinFolderPath(right, r.Name), path);
        else if (l.Status != kDirSame)
            std::printf("D %s\n", path.c_str());
    }
}

int CompareTrees(const std::string& left, const std::string& right) {
    FolderScanOptions o = BenchOptions();
    Quiet steps;
    CDirComparison doc;
    doc.paths[Side::Left] = left;
    doc.paths[Side::Right] = right;
    auto t0 = std::chrono::steady_clock::now();
    doc.CompareFolders(o, steps);
    double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    std::printf("rows %d  differing %d  %s  %.3f s\n", doc.rowCount,
                doc.IsSameFolder ? 0 : doc.DiffCount, doc.StatusText().c_str(), s);
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    std::string mode = argc > 1 ? argv[1] : "";
    if (mode == "gen" && argc == 4)
        return Generate(argv[2], unsigned(std::atoi(argv[3])));
    if (mode == "change" && argc == 4)
        return Change(argv[2], unsigned(std::atoi(argv[3])));
    if (mode == "compare" && argc == 4)
        return CompareTrees(argv[2], argv[3]);
    if (mode == "flat" && argc == 5)
        return Flat(argv[2], std::atoi(argv[3]), unsigned(std::atoi(argv[4])));
    if (mode == "verdicts" && argc == 4) {
        Verdicts(argv[2], argv[3], "");
        return 0;
    }
    std::fprintf(stderr, "usage: folder_bench gen|change ROOT SEED | compare|verdicts LEFT RIGHT"
                         " | flat ROOT COUNT SEED\n");
    return 2;
}
