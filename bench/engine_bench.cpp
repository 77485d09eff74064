// The file comparison engine on large seeded pairs. Subcommands:
//   gen text|rep|braces|bin DIR SEED [LINES]   write DIR/a.* and DIR/b.* (see engine.sh)
//   compare A B [type] [bin] [binsize=N] [area=S:E] [filter=RE] [filter-part=RE]
//                                              run the whole comparison job, print its
//                                              figures (bin: binary analysis; binsize: the
//                                              same with BinSize N; area: the column range
//                                              AreaStart S, AreaEnd E; filter, filter-part:
//                                              a line filter or a part filter, repeatable)
#include "core/engine/FileCompareJob.h"
#include "core/engine/FileComparison.h"
#include "core/engine/RowSource.h"
#include "core/settings/Settings.h"
#include "core/text/LineFilters.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <sys/resource.h>
#include <vector>

using namespace vel;

namespace {

struct Rng {
    std::uint64_t s;
    std::uint32_t next() {
        s ^= s << 13;
        s ^= s >> 7;
        s ^= s << 17;
        return static_cast<std::uint32_t>(s >> 11);
    }
};

std::string Words(Rng& r, int bytes) {
    static const char* words[] = {"alpha", "beta",  "gamma", "delta", "omega",
                                  "value", "index", "count", "total", "node",
                                  "list",  "tree",  "map",   "set",   "key"};
    std::string s;
    while (static_cast<int>(s.size()) < bytes) {
        s += words[r.next() % 15];
        s += ' ';
    }
    s.resize(static_cast<std::size_t>(bytes));
    return s;
}

// Every hundredth line changed, a line inserted or deleted, in turn; then a 500-line
// block moved from the first fifth to the last fifth.
std::vector<std::string> Mutate(const std::vector<std::string>& a, Rng& r,
                                std::string (*fresh)(Rng&, std::size_t)) {
    std::vector<std::string> b;
    b.reserve(a.size() + a.size() / 100);
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (i % 100 != 50) {
            b.push_back(a[i]);
            continue;
        }
        switch ((i / 100) % 3) {
        case 0:
            b.push_back(fresh(r, i));
            break;
        case 1:
            b.push_back(a[i]);
            b.push_back(fresh(r, i));
            break;
        default:
            break;
        }
    }
    std::size_t from = b.size() / 5, to = b.size() * 4 / 5;
    std::vector<std::string> block(b.begin() + static_cast<long>(from),
                                   b.begin() + static_cast<long>(from + 500));
    b.erase(b.begin() + static_cast<long>(from), b.begin() + static_cast<long>(from + 500));
    b.insert(b.begin() + static_cast<long>(to), block.begin(), block.end());
    return b;
}

std::string FreshText(Rng& r, std::size_t i) {
    return "changed " + std::to_string(i) + " " + Words(r, 30);
}
std::string FreshRep(Rng& r, std::size_t i) {
    return "    changed_" + std::to_string(i) + "(" + std::to_string(r.next() % 100) + ");";
}

void WriteLines(const std::string& path, const std::vector<std::string>& lines) {
    std::ofstream out(path, std::ios::binary);
    for (const std::string& l : lines)
        out << l << '\n';
}

void GenText(const std::string& dir, Rng& r, int lines) {
    std::vector<std::string> a;
    a.reserve(static_cast<std::size_t>(lines));
    for (int i = 0; i < lines; ++i) {
        char head[16];
        std::snprintf(head, sizeof head, "%07d ", i);
        a.push_back(head + Words(r, 33));
    }
    WriteLines(dir + "/a.txt", a);
    WriteLines(dir + "/b.txt", Mutate(a, r, FreshText));
}

// A quarter empty lines, a quarter lone "}", the rest from 50,000 statements.
void GenRepetitive(const std::string& dir, Rng& r, int lines) {
    std::vector<std::string> a;
    for (int i = 0; i < lines; ++i) {
        std::uint32_t k = r.next() % 4;
        a.push_back(k == 0   ? ""
                    : k == 1 ? "}"
                             : "    stmt_" + std::to_string(i % 5000) + "(" +
                                   std::to_string(r.next() % 10) + ");");
    }
    WriteLines(dir + "/ra.txt", a);
    WriteLines(dir + "/rb.txt", Mutate(a, r, FreshRep));
}

// Only empty lines and lone "}" (a changed line is "};"): every line is in one of three
// hash groups.
void GenBraces(const std::string& dir, Rng& r, int lines) {
    std::vector<std::string> a;
    for (int i = 0; i < lines; ++i)
        a.push_back(r.next() % 2 ? "" : "}");
    WriteLines(dir + "/ca.txt", a);
    WriteLines(dir + "/cb.txt", Mutate(a, r, [](Rng&, std::size_t) { return std::string("};"); }));
}

void GenBinary(const std::string& dir, Rng& r) {
    const std::size_t n = 8u << 20;
    std::string a(n, '\0');
    for (char& c : a)
        c = static_cast<char>(r.next());
    std::string b = a;
    for (std::size_t k = 0; k < n / 100; ++k) {
        std::size_t at = r.next() % n;
        b[at] = static_cast<char>(b[at] ^ (1 + r.next() % 255));
    }
    std::ofstream(dir + "/a.bin", std::ios::binary) << a;
    std::ofstream(dir + "/b.bin", std::ios::binary) << b;
}

// A digest of both row arrays, so that a faster engine can show it pairs the same.
std::uint64_t RowDigest(const FileComparison& doc) {
    std::uint64_t h = 1469598103934665603ull;
    auto mix = [&h](std::int64_t v) { h = (h ^ static_cast<std::uint64_t>(v)) * 1099511628211ull; };
    const RowSource rows(doc.result);
    PerSide<int> hints{{-1, -1}};
    for (int i = 0; i < doc.rowCount(); ++i) {
        for (Side side : kBothSides) {
            const ResultRow r = rows.rowWithoutText(side, i, hints[side]);
            mix(r.status);
            mix(r.lineNo);
        }
    }
    return h;
}

long PeakKilobytes() {
    rusage u;
    getrusage(RUSAGE_SELF, &u);
    return u.ru_maxrss;
}

int Compare(const char* a, const char* b, int type, char** more, int moreCount) {
    VelSettings s = DefaultSettings();
    s.AnalyzeType = type;
    std::vector<LineFilter> filters;
    for (int k = 0; k < moreCount; ++k) {
        if (std::strncmp(more[k], "filter=", 7) == 0)
            filters.push_back({LineFilterKind::Line, more[k] + 7});
        else if (std::strncmp(more[k], "filter-part=", 12) == 0)
            filters.push_back({LineFilterKind::Part, more[k] + 12});
        else if (std::strcmp(more[k], "bin") == 0)
            s.BinMode = 1;
        else if (std::sscanf(more[k], "binsize=%d", &s.BinSize) == 1)
            s.BinMode = 1;
        else if (std::sscanf(more[k], "area=%d:%d", &s.AreaStart, &s.AreaEnd) != 2)
            return std::fprintf(stderr, "engine_bench: unknown option %s\n", more[k]), 2;
    }
    if (!filters.empty()) {
        s.LineFilters = FormatLineFilterList(filters);
        s.UseLineFilters = 1;
    }
    FileComparison doc;
    auto t0 = std::chrono::steady_clock::now();
    int code = static_cast<int>(RunFileCompareJob(doc, s, a, b, JobContext()));
    double secs = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    int moved = 0; // rows that show a moved line at one of its two places
    const RowSource rows(doc.result);
    for (Side side : kBothSides) {
        int hint = -1;
        for (int i = 0; i < rows.count(); ++i)
            moved += rows.status(side, i, hint) == kRowGhost;
    }
    int unpaired = 0; // lines of both files that the matcher left without a partner
    for (Side side : kBothSides)
        for (int i = 0; i < doc.lists[side].count(); ++i)
            unpaired += doc.lists[side][i].partner == kNoLine;
    std::printf("code %d rows %d moved %d changes %d (%s) unpaired %d digest %016llx %.3f s peak "
                "%ld KB\n",
                code, doc.rowCount(), moved, doc.differenceCount, doc.statusText().c_str(),
                unpaired, static_cast<unsigned long long>(RowDigest(doc)), secs, PeakKilobytes());
    return code == 0 ? 0 : 2;
}

} // namespace

int main(int argc, char** argv) {
    if (argc >= 5 && std::strcmp(argv[1], "gen") == 0) {
        Rng r{static_cast<std::uint64_t>(std::strtoull(argv[4], nullptr, 10)) * 2654435761u + 1};
        std::string kind = argv[2];
        const int lines = argc > 5 ? std::atoi(argv[5]) : 200000;
        if (kind == "text")
            GenText(argv[3], r, argc > 5 ? lines : 1000000);
        else if (kind == "rep")
            GenRepetitive(argv[3], r, lines);
        else if (kind == "braces")
            GenBraces(argv[3], r, lines);
        else
            GenBinary(argv[3], r);
        return 0;
    }
    if (argc >= 4 && std::strcmp(argv[1], "compare") == 0)
        return Compare(argv[2], argv[3], argc > 4 ? std::atoi(argv[4]) : 0, argv + 5,
                       argc > 5 ? argc - 5 : 0);
    std::fprintf(stderr, "usage: engine_bench gen text|rep|braces|bin DIR SEED [LINES] | "
                         "compare A B [type] [bin] [area=S:E] [filter=RE] [filter-part=RE]\n");
    return 2;
}
