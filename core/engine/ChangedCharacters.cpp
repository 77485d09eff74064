#include "core/engine/ChangedCharacters.h"

namespace vel {
namespace {

// One line as the comparison saw it: what the line filters left of it (nothing of an
// ignored line), then cut at the comment markers.
struct SeenLine {
    FilteredLine filtered;
    std::string_view text;
};

void See(std::string_view line, const CompareOptions& o, LineFilterSet::Scratch* scratch,
         SeenLine& out) {
    out.text = line;
    if (scratch) {
        o.lineFilters->apply(line, *scratch, out.filtered, true);
        // A line too complex for a filter never reaches a finished comparison; marked
        // as it is, should one come here.
        if (out.filtered.verdict == FilterVerdict::Ignored)
            out.text = std::string_view();
        else if (out.filtered.verdict == FilterVerdict::Kept && out.filtered.changed)
            out.text = out.filtered.text;
    }
    if (o.stripsComments())
        out.text = out.text.substr(0, StripComments(out.text, o.commentMarkers));
}

} // namespace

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
    if (!o.filtersLines() && !o.stripsComments())
        return DiffLineChars(line1, line2, MakeCharDiffOptions(o));
    // Marks are asked for by the window's thread and by report writers, one at a time each.
    thread_local std::unique_ptr<LineFilterSet::Scratch> scratch;
    if (o.filtersLines() && !scratch)
        scratch = std::make_unique<LineFilterSet::Scratch>();
    LineFilterSet::Scratch* s = o.filtersLines() ? scratch.get() : nullptr;
    SeenLine seen[2];
    See(line1, o, s, seen[0]);
    See(line2, o, s, seen[1]);
    CharDiff marks = DiffLineChars(seen[0].text, seen[1].text, MakeCharDiffOptions(o));
    // Spans of a reduced text are spans of the line without the removed parts.
    for (int k = 0; k < 2; ++k)
        if (s && seen[k].filtered.verdict == FilterVerdict::Kept && seen[k].filtered.changed)
            marks.spans[k] = SpansInLine(seen[k].filtered.kept, marks.spans[k]);
    return marks;
}

} // namespace vel
