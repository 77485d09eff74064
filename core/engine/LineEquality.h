#pragma once
// When two lines of the two files count as the same line: the 32-bit line hash that
// groups and pre-filters candidates, the full equality test, the pairing operations
// and the similarity measure that ranks candidates. All honour the options in force.

#include "core/engine/CompareOptions.h"
#include "core/text/LineList.h"

#include <cstdint>

namespace vel {

// Computes the hash on first use and caches it in the record.
std::int32_t LineHash(LineRecord& line, const CompareOptions& o);
// The hash of a text under the options, without a record (no cache).
std::int32_t TextHash(const char* text, std::size_t length, const CompareOptions& o);

// Line `a` of list1 and line `b` of list2, as the comparison sees them (the texts the
// line filters left, when they ran over the lists). An index outside its list (a
// missing line): not equal.
bool LinesEqual(LineList& list1, int a, LineList& list2, int b, const CompareOptions& o);

// Pair line `a` of list1 with line `b` of list2 when both exist, neither has a
// partner, and they are equal (PairIfEqual) or have equal hashes (PairIfSameHash).
bool PairIfEqual(LineList& list1, int a, LineList& list2, int b, const CompareOptions& o);
bool PairIfSameHash(LineList& list1, int a, LineList& list2, int b, const CompareOptions& o);
// The same for the bytes of binary analysis, whose hashes follow from the bytes.
bool PairIfSameHash(ByteList& list1, int a, ByteList& list2, int b);

// 0..100: how alike the first 20 bytes of two texts are, even offsets weighted; a null
// text (absent, or a missing line) is like nothing. Only offsets below 19 are ever read.
inline int TextSimilarity(const char* a, int aLength, const char* b, int bLength) {
    if (!a || !b)
        return 0;
    int total = 0, score = 0;
    for (int i = 0; i < aLength && i < bLength && i <= 19; i += 2) {
        int w = i / 2 + 10;
        total += w;
        if (a[i] == b[i])
            score += a[i] == '\t' ? w / 2 : w;
    }
    return score * 100 / (total == 0 ? 1 : total);
}

// Either line may be null (a missing line). Inline: the matcher calls it for most of the
// candidates it scores.
inline int LineSimilarity(const LineRecord* a, const LineRecord* b) {
    if (!a || !b)
        return 0;
    return TextSimilarity(a->text, a->length, b->text, b->length);
}

} // namespace vel
