#pragma once
// Saving one side of a merge: its lines written back in the character set, byte-order
// mark and line ends its file was read with, safely, and only after every line is
// known to be writable. A line still where the file had it is copied byte for byte
// from the file (when the file is still the one read), so that what was not changed
// comes back exactly as it was, whatever the character set held.

#include "core/merge/MergeSides.h"

#include <string>

namespace vel {

// What saving needs to know of both sides' files.
struct MergeFiles {
    PerSide<std::string> paths;
    PerSide<int> returnModes{{0, 0}}; // ReturnModeL, ReturnModeR
};

enum class SaveOutcome {
    Saved,
    ChangedOnDisk, // the file is no longer the one read; `overwriteChanged` writes it
    Unencodable,   // `line` holds `character`, which `charset` cannot
    Missing,       // the file was deleted
    IsFolder,      // a folder (or no regular file) stands at the path
    ReadOnly,      // the file or its folder may not be written: offer Save As
    Failed,        // the write failed (`error`): the file is as it was
};

struct SaveResult {
    SaveOutcome outcome = SaveOutcome::Failed;
    int line = 0;          // 1-based, in the side as saved
    std::string character; // in the internal code page
    std::string charset;   // CharsetName of the side
    int error = 0;         // errno
};

// Writes side `side` of `m` to `target` (its own file, or another for Save As). A file
// changed on disk since it was read is not written over unless `overwriteChanged`.
// On Saved the side is marked saved and stands for `target` from now on.
SaveResult SaveSide(MergeSides& m, Side side, const MergeFiles& files, const std::string& target,
                    bool overwriteChanged = false);

// The bytes SaveSide would write, or false with `fault` set (outcome Unencodable).
// `raw` holds each side's file as it is on disk in its lines, or is empty for a side
// whose file is not the one read; lines are copied from it where they can be.
bool BuildSideBytes(const MergeSides& m, Side side, const PerSide<const LineList*>& raw,
                    std::string& out, SaveResult& fault);

// "U+00E9" for a character, "0x85" for a byte that is none.
std::string DescribeCharacter(const std::string& character);

} // namespace vel
