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

// The class of every line of `list`, numbered from 0 in the order of their hashes
// (unsigned), so that lines ordered by class are ordered by hash.
std::vector<std::uint32_t> SimilarityClasses(LineList& list, const CompareOptions& o);

} // namespace vel
