// The character marks of two lines of arbitrary bytes under both code pages and any
// options: the spans of each side are in order, disjoint, inside the line and on
// character boundaries; a line against itself has none; two lines that differ where
// nothing is ignored have some; the column flags of Compare Lines fit both lines.

#include "core/text/CharDiff.h"
#include "core/text/CodePage.h"
#include "core/text/LineDiffFlags.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string_view>

using namespace vel;

namespace {

void CheckSpans(std::string_view line, const std::vector<ByteSpan>& spans) {
    const CodePage& cp = InternalCodePage();
    int last = 0;
    for (const ByteSpan& s : spans) {
        if (s.begin < last || s.end <= s.begin || static_cast<std::size_t>(s.end) > line.size())
            std::abort();
        if (!cp.isCharBoundary(line, static_cast<std::size_t>(s.begin)) ||
            (static_cast<std::size_t>(s.end) < line.size() &&
             !cp.isCharBoundary(line, static_cast<std::size_t>(s.end))))
            std::abort();
        last = s.end;
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 4)
        return 0;
    SetInternalCodePage(data[0] & 1 ? CodePageId::Cp932 : CodePageId::Utf8);
    CharDiffOptions o;
    o.ignoreCase = (data[0] & 2) != 0;
    o.ignoreBlanks = (data[0] & 4) != 0;
    if (data[0] & 8) {
        o.areaStart = data[1] % 64;
        o.areaEnd = data[2] % 64;
    }
    const std::string_view rest(reinterpret_cast<const char*>(data + 3), size - 3);
    const std::size_t cut = rest.find('\n');
    const std::string_view line1 = rest.substr(0, cut);
    const std::string_view line2 = cut == std::string_view::npos ? "" : rest.substr(cut + 1);

    const CharDiff d = DiffLineChars(line1, line2, o);
    CheckSpans(line1, d.spans[0]);
    CheckSpans(line2, d.spans[1]);
    const bool plain = !o.ignoreCase && !o.ignoreBlanks && o.areaStart == 0 && o.areaEnd == 0;
    if (plain && line1 != line2 && d.spans[0].empty() && d.spans[1].empty())
        std::abort();
    const CharDiff same = DiffLineChars(line1, line1, o);
    if (!same.spans[0].empty() || !same.spans[1].empty())
        std::abort();
    const LineDiffFlags f = AlignedLineDiffFlags(line1, line2, d, 0, 0, 1 + data[2] % 8);
    if (f.flags.size() != f.flags2.size() ||
        f.flags.size() != static_cast<std::size_t>(std::max(f.length1, f.length2)) + 2)
        std::abort();
    return 0;
}
