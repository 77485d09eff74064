#pragma once
// Classes of lines that behave alike as a candidate's neighbour: two lines of one file
// with the same hash and the same text up to the last byte LineSimilarity can read
// (offset 18: it reads even offsets up to 19) compare the same with any line of the
// other file, both by hash and by similarity. Texts and hashes do not change during a
// comparison, so the classes are found once.

#include "core/engine/CompareOptions.h"
#include "core/text/LineList.h"

#include <cstdint>
#include <vector>

namespace vel {

// What a class is: the hash and the bytes that similarity reads, kept together and
// small so that a search stepping through many classes stays in the cache.
struct ClassText {
    static constexpr int kBytes = 19;
    std::int32_t hash = 0;
    std::int8_t length = -1; // of text, at most kBytes; -1 for an absent text
    char text[kBytes] = {};
    const char* data() const { return length < 0 ? nullptr : text; }
};
static_assert(sizeof(ClassText) == 24, "a class takes 24 bytes");

struct SimilarityClasses {
    // Every line's class, numbered from 0 in the order of their hashes (unsigned), so
    // that lines ordered by class are ordered by hash.
    std::vector<std::uint32_t> ofLine;
    std::vector<ClassText> classes;
    bool empty() const { return ofLine.empty(); }
    const ClassText& of(int line) const { return classes[ofLine[static_cast<std::size_t>(line)]]; }
};

SimilarityClasses FindSimilarityClasses(LineList& list, const CompareOptions& o);

} // namespace vel
