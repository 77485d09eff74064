// The difference flags of Compare Lines on arbitrary bytes under both code pages: the
// array is always two entries longer than the wider line, a line against itself has no
// flag, and in text mode the columns that only the longer line has are flagged.

#include "core/text/CodePage.h"
#include "core/text/ExpandTabs.h"
#include "core/text/LineDiffFlags.h"
#include "core/text/TextColumns.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>

using namespace vel;

namespace {

void Check(const LineDiffFlags& f, bool same, bool binary) {
    const int longer = std::max(f.length1, f.length2);
    if (f.flags.size() != static_cast<std::size_t>(longer) + 2)
        std::abort();
    // (Binary rows copy each byte's flag to its character column, over the rest.)
    for (int c = std::min(f.length1, f.length2); !binary && c < longer; ++c)
        if (!f.flags[static_cast<std::size_t>(c)])
            std::abort();
    if (same && std::any_of(f.flags.begin(), f.flags.end(), [](std::uint16_t v) { return v; }))
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 3)
        return 0;
    SetInternalCodePage(data[0] & 1 ? CodePageId::Cp932 : CodePageId::Utf8);
    const int tabWidth = 1 + data[1] % 8;
    const int break1 = data[2] & 3, break2 = (data[2] >> 2) & 3;
    const std::string_view rest(reinterpret_cast<const char*>(data + 3), size - 3);
    const std::size_t cut = rest.find('\n');
    const std::string_view line1 = rest.substr(0, cut);
    const std::string_view line2 = cut == std::string_view::npos ? "" : rest.substr(cut + 1);

    const LineDiffFlags text = TextLineDiffFlags(line1, line2, break1, break2, tabWidth);
    Check(text, false, false);
    if (text.length1 != TextColumns(ExpandTabs(line1, tabWidth, '\x7F')))
        std::abort();
    Check(TextLineDiffFlags(line1, line1, break1, break1, tabWidth), true, false);
    Check(BinaryLineDiffFlags(line1, line2), false, true);
    Check(BinaryLineDiffFlags(line1, line1), true, true);
    return 0;
}
