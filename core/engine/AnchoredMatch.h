#pragma once
// Binary analysis of two whole files without a record per byte: the identical
// stretches are found first (BinaryAnchors.h) and paired as they stand, and the byte
// matcher runs only on what lies between two of them, each such gap cut out with
// kAnchorContextBytes of the stretches on either side. The context gives the matcher's
// scores the neighbours they read in the whole files; the stretch before a gap is
// paired in it (the whole files' walk has paired it before it reaches the gap), the
// stretch after it is not, and the matcher leaves the common end of the cut-out lists
// alone, unless it is the files' common end, which the whole files' first round pairs
// before its walk.
//
// The rows are the whole-file matcher's as long as the whole files would pair no byte
// of a gap with a byte outside its counterpart and its context (a gap's bytes see only
// the candidates of the gap between the same two stretches in the other file, the
// whole files' every unpaired byte): what shapes give the whole files such a pair is
// in the tests.

#include "core/engine/CompareOptions.h"
#include "core/engine/LineRanges.h"
#include "core/engine/MatcherWalks.h"
#include "core/text/ByteList.h"

namespace vel {

// Bytes of the identical stretches on each side of a gap that the matcher sees with
// it: more than the deepest context a score reads (the depth for AccordingRatio 100 and
// the line beyond it).
constexpr int kAnchorContextBytes = 64;

// Bytes of a gap (both sides with their context) from which it is matched on a thread
// of its own beside other such gaps: below it a thread costs more than it saves.
constexpr long kGapThreadFrom = 1 << 17;
// What matching a byte costs while its gap is matched: its record, its key in the hash
// map and the key's hash (the comparison job counts the same, BinaryBytesPerInputByte).
constexpr std::uint64_t kMatchedByteCost = sizeof(ByteRecord) + 2 * sizeof(std::uint32_t);
// The most threads the records of one list are written on.
constexpr unsigned kMostRecordThreads = 4;

// The run lists of the whole files, linked, as MatchLists leaves them; the lists are
// packed (ByteList::pack) and only read. False once the control's abort flag is set.
bool MatchBytesAnchored(const ByteList& list1, const ByteList& list2, const CompareOptions& o,
                        RangeList& runs1, RangeList& runs2,
                        const MatchControl& control = MatchControl());

// Whether the anchored matching gives the whole-file rows under this type: it does for
// the types that choose by a byte's neighbourhood alone. TopDown and BottomUp hand out
// the bytes of one hash in their order over the whole range, and Fine-2 pairs a hash
// unique in both ranges at once: cut out, a gap counts and orders only its own bytes.
bool AnchoringKeepsRows(AnalysisType type);

// The matching of binary analysis on two packed lists: anchored where that keeps the
// rows, else the whole-file matcher on records of every byte (the lists are unpacked).
bool MatchBytes(ByteList& list1, ByteList& list2, const CompareOptions& o, RangeList& runs1,
                RangeList& runs2, const MatchControl& control = MatchControl());

} // namespace vel
