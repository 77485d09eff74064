#include "core/engine/ChangedCharacters.h"

namespace vel {

CharDiffOptions MakeCharDiffOptions(const CompareOptions& o) {
    CharDiffOptions out;
    out.ignoreCase = o.ignoreCase;
    out.ignoreBlanks = o.ignoreBlanks;
    out.areaStart = o.areaStart;
    out.areaEnd = o.areaEnd;
    return out;
}

CharDiff ChangedCharacters(std::string_view line1, std::string_view line2,
                           const CompareOptions& o) {
    if (o.stripsComments()) {
        line1 = line1.substr(0, StripComments(line1, o.commentMarkers));
        line2 = line2.substr(0, StripComments(line2, o.commentMarkers));
    }
    return DiffLineChars(line1, line2, MakeCharDiffOptions(o));
}

} // namespace vel
