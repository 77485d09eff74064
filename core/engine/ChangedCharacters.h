#pragma once
// The character marks of a changed row under the comparison's own options: what the
// comparison ignored (case, blanks, columns outside the range, text after a comment
// marker, a part a line filter removed, all of a line a line filter matched) is never
// marked.

#include "core/engine/CompareOptions.h"
#include "core/text/CharDiff.h"

#include <string_view>

namespace vel {

CharDiffOptions MakeCharDiffOptions(const CompareOptions& o);

// DiffLineChars of the two lines as the comparison saw them.
CharDiff ChangedCharacters(std::string_view line1, std::string_view line2, const CompareOptions& o);

} // namespace vel
