#pragma once
// Judging one file pair of a folder walk from the two folders' descriptors: size,
// then last-write time, then contents, cheapest first, stopping at the first
// difference. An entry that cannot be read, or that is not a regular file (a FIFO, a
// device, a socket, a link that leads nowhere), makes the pair unreadable, never same.

#include "core/Side.h"

#include <atomic>
#include <cstdint>
#include <memory>

namespace vel {

// The checks that decide whether two files of a folder comparison are the same.
struct FileJudgeOptions {
    bool byContents = false; // CheckCompletely
    bool byTime = false;     // CheckTimeStamp
    int blockBytes = 4096;   // ReadBlockBytes
};

enum class PairVerdict : unsigned char { Same, Different, Unreadable, Stopped };

struct PairOutcome {
    PairVerdict verdict = PairVerdict::Same;
    // Unreadable: the error number (or DirProblemKind) of each side, 0 for a side that
    // could be read.
    PerSide<int> errors{};
};

// Flags that end a content test early; either may be null.
struct StopFlags {
    const std::atomic<bool>* first = nullptr;
    const std::atomic<bool>* second = nullptr;
    bool raised() const {
        return (first && first->load(std::memory_order_relaxed)) ||
               (second && second->load(std::memory_order_relaxed));
    }
};

// Two read buffers, kept by one reader between files and grown as needed.
class ReadBuffers {
public:
    // Both buffers hold at least n bytes; false when the memory cannot be had.
    bool reserve(std::size_t n);
    char* first() { return one_.get(); }
    char* second() { return two_.get(); }

private:
    std::unique_ptr<char[]> one_, two_;
    std::size_t size_ = 0;
};

class PosixFile;

// Compares the bytes of two open files of equal size (taken on their descriptors),
// `block` bytes at a time, reading exactly that size: a file shorter than the block
// takes one read. 1 same,
// 0 different, -1 a read of file 1 failed, -2 a read of file 2 failed (errno tells
// why), -3 stopped or out of memory.
int CompareOpenFiles(const PosixFile& f1, const PosixFile& f2, long block, ReadBuffers& buffers,
                     const StopFlags& stop);

// Judges entry name1 of the folder open as dir1 against name2 of dir2, links
// followed. Two names of one object are the same without being read.
// `regularListed`: both folders listed their entry as a regular file (not a link),
// so the files are opened at once, without a status taken by name first.
PairOutcome JudgeFilePairAt(int dir1, const char* name1, int dir2, const char* name2,
                            const FileJudgeOptions& options, ReadBuffers& buffers,
                            const StopFlags& stop, bool regularListed = false);

} // namespace vel
