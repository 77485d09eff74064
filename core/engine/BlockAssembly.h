#pragma once
// From the two run lists of the matcher to one ordered block list: same, only in file
// 1, only in file 2, and (with moved-line detection on) moved blocks at their place in
// each file. A block is a LineRange whose first..last are lines of the one file it
// shows (BlockFile) and whose firstLineNo1/2 name the runs it stands for.

#include "core/engine/LineRanges.h"

namespace vel {

// 0 when a block of this kind holds lines of file 1 (kinds 7, 9), else 1.
inline int BlockFile(int kind) {
    return kind == kRangeOnly1 || kind == kRangeMoved1 ? 0 : 1;
}

// Walks both run lists at once; consumed runs get kind 99. With checkMove off, the
// crossing pairs are unpaired and the result is tidied (TidyBlocks).
RangeList AssembleBlocks(RangeList& runs1, RangeList& runs2, bool checkMove);

// Reduces every stretch of consecutive blocks of kinds 7 and 8 to at most one block of
// each kind, in the order the kinds first occur.
void TidyBlocks(RangeList& blocks);

} // namespace vel
