// The report text pieces on arbitrary bytes under both code pages: the cut is always
// exactly its width and ends on a character boundary, the XML character data holds no
// byte XML 1.0 refuses, and tab expansion leaves no tab.

#include "core/output/ReportText.h"
#include "core/text/CodePage.h"
#include "core/text/ExpandTabs.h"
#include "core/text/TextColumns.h"

#include <cstdint>
#include <cstdlib>
#include <string>

using namespace vel;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 2)
        return 0;
    SetInternalCodePage(data[0] & 1 ? CodePageId::Cp932 : CodePageId::Utf8);
    const int width = data[1] % 40;
    std::string_view text(reinterpret_cast<const char*>(data + 2), size - 2);
    const CodePage& cp = InternalCodePage();

    std::string cut = CutToWidth(text, width);
    if (cp.textWidth(cut) != width || TextColumns(cut) != width)
        std::abort();
    // The cut is the longest whole-character prefix that fits, then blanks.
    std::size_t keep = cp.prefixForWidth(text, width);
    if (PrefixForColumns(text, width) != keep || cut.compare(0, keep, text.substr(0, keep)) != 0 ||
        cut.find_first_not_of(' ', keep) != std::string::npos)
        std::abort();

    std::string expanded = ExpandTabs(text, width % 9, ' ');
    if (expanded.find('\t') != std::string::npos)
        std::abort();

    std::string xml;
    AppendXmlCharData(text, xml);
    for (unsigned char c : xml)
        if ((c < 0x20 && c != '\t' && c != '\n' && c != '\r') || c == '<' || c == '>')
            std::abort();
    return 0;
}
