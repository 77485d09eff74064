#pragma once
// Judging folder entries: a file pair by size, last-write time and contents, and a
// folder pair by the recursive identity test of its two trees. Paths are in the
// internal code page. Content-test failures are reported through ShowJobMessage.

#include "core/folders/ExtFilter.h"

#include <cstdint>
#include <string>

namespace vel {

// The checks that decide whether two files of a folder comparison are the same.
struct FileJudgeOptions {
    bool byContents = false; // CheckCompletely
    bool byTime = false;     // CheckTimeStamp
    int blockBytes = 4096;   // ReadBlockBytes
};

// 1 when both files' last-write times can be read and are equal to the second.
int IsSameUpdateTime(const std::string& path1, const std::string& path2);

// Size, then time, then contents, cheapest first, stopping at the first difference.
bool IsSameFilePair(const std::string& path1, const std::string& path2, std::uint64_t size1,
                    std::uint64_t size2, const FileJudgeOptions& options);

// 1 when the two folder trees are identical: the same filtered entries (paired by
// key) at every level, folders against folders, files judged as above. Recursion
// never enters a folder (device and inode) that it is already inside on that side;
// two such back references are the same when they lead to the same level.
int IsSameFolderTree(const std::string& path1, const std::string& path2, int recurse,
                     int byContents, int byTime, int blockBytes, const ExtFilterList& filter);

} // namespace vel
