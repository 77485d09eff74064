// Figures of the file loader, for bench/loader.sh:
//   loader_bench gen-text FILE LINES SEED    writes seeded UTF-8 text, ~42 bytes a line
//   loader_bench gen-binary FILE BYTES SEED  writes seeded bytes
//   loader_bench text FILE [MODE]            loads FILE as text in read mode MODE (default
//                                            4, UTF-8), <Auto> breaks
//   loader_bench binary FILE                 loads FILE in binary analysis (BinSize 1)
// The load commands print the lines loaded, the seconds the load took, and the peak
// resident memory of the process and its growth during the load, in bytes.

#include "core/text/CodePage.h"
#include "core/text/FileLoader.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <random>
#include <string>

using namespace vel;

namespace {

long StatusKb(const char* field) {
    std::ifstream in("/proc/self/status");
    std::string line;
    std::size_t n = std::strlen(field);
    while (std::getline(in, line))
        if (line.compare(0, n, field) == 0)
            return std::atol(line.c_str() + n + 1);
    return -1;
}

int Generate(const char* path, long count, unsigned seed, bool binary) {
    std::mt19937 rng(seed);
    std::ofstream out(path, std::ios::binary);
    if (binary) {
        for (long i = 0; i < count; ++i)
            out.put(static_cast<char>(rng() & 0xff));
        return out ? 0 : 1;
    }
    static const char* const words[] = {"int",  "return", "value", "count",  "(x)",      "=",
                                        "{",    "}",      "//",    "日本語", "テキスト", "0x1F",
                                        "name", "path",   "行",    "if",     "else",     "++i;"};
    const std::size_t nWords = sizeof words / sizeof *words;
    for (long i = 0; i < count; ++i) {
        std::string line(rng() % 8, ' ');
        std::size_t target = 20 + rng() % 40;
        while (line.size() < target) {
            line += words[rng() % nWords];
            line += ' ';
        }
        line.back() = '\n';
        out << line;
    }
    return out ? 0 : 1;
}

int Load(const char* path, bool binary, int mode) {
    long before = StatusKb("VmRSS:");
    SetLineBreakMode(0);
    LineList list;
    std::uint64_t size = 0;
    auto t0 = std::chrono::steady_clock::now();
    LoadOutcome outcome = ReadFileLines(path, binary ? 0 : mode, binary, size, 0, list);
    double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    if (outcome != LoadOutcome::Ok) {
        std::fprintf(stderr, "cannot load %s\n", path);
        return 1;
    }
    long peak = StatusKb("VmHWM:");
    std::printf("lines %d seconds %.4f size %llu peak %ld growth %ld\n", list.count(), seconds,
                static_cast<unsigned long long>(size), peak * 1024, (peak - before) * 1024);
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    SetInternalCodePage(CodePageId::Utf8);
    std::string cmd = argc > 1 ? argv[1] : "";
    if ((cmd == "gen-text" || cmd == "gen-binary") && argc == 5)
        return Generate(argv[2], std::atol(argv[3]), static_cast<unsigned>(std::atol(argv[4])),
                        cmd == "gen-binary");
    if ((cmd == "text" || cmd == "binary") && (argc == 3 || (cmd == "text" && argc == 4)))
        return Load(argv[2], cmd == "binary", argc == 4 ? std::atoi(argv[3]) : 4);
    std::fprintf(
        stderr,
        "usage: loader_bench gen-text|gen-binary FILE N SEED | text FILE [MODE] | binary FILE\n");
    return 2;
}
