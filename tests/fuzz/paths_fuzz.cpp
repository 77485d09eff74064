// Path helpers and the compare key on arbitrary bytes under both code pages: no read
// out of bounds, and the results keep their promises.
#include "core/paths/CompareKey.h"
#include "core/paths/PathHelpers.h"
#include "core/text/CodePage.h"

#include <cstdint>
#include <cstdlib>
#include <string>

using namespace vel;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 2)
        return 0;
    SetInternalCodePage(data[0] & 1 ? CodePageId::Cp932 : CodePageId::Utf8);
    const int width = data[1] % 64;
    const std::string path(reinterpret_cast<const char*>(data + 2), size - 2);
    const CodePage& cp = InternalCodePage();

    const std::string shortened = AbbreviatePath(path, width, (data[0] & 2) != 0);
    const int last = FindLastChar(path, '/');
    const std::string name = path.substr(static_cast<std::size_t>(last + 1));
    if (shortened != path && shortened != name && !shortened.empty()) {
        if (cp.textWidth(shortened) > width || shortened.find("/...") == std::string::npos)
            std::abort();
    }
    if (last >= 0 && !cp.isCharBoundary(path, static_cast<std::size_t>(last)))
        std::abort();

    const std::string parent = GetParentFolder(path);
    if (parent != path && parent != "/" && path.compare(0, parent.size(), parent) != 0)
        std::abort();

    std::string first, second;
    if (SplitCompareKey(path, first, second) && first.size() > path.size())
        std::abort();
    const std::string normal = NormalizeFullPath(path, "/w");
    if (!normal.empty() && NormalizeFullPath(normal, "/w") != normal)
        std::abort(); // normalising twice changes nothing
    NormalizeCompareKey(path, "/w");
    return 0;
}
