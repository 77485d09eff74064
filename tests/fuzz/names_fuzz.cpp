// File names and visible texts on arbitrary bytes: a name converted from the file
// system and back is the same bytes, in every pairing of the two encodings; the
// visible forms hold no control character and the display form is well-formed UTF-8.
#include "core/paths/SystemNames.h"
#include "core/text/CodePage.h"
#include "core/text/VisibleText.h"

#include <cstdint>
#include <cstdlib>
#include <string>

using namespace vel;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 1)
        return 0;
    SetInternalCodePage(data[0] & 1 ? CodePageId::Cp932 : CodePageId::Utf8);
    SetSystemNameCodePage(data[0] & 2 ? CodePageId::Cp932 : CodePageId::Utf8);
    const std::string bytes(reinterpret_cast<const char*>(data + 1), size - 1);

    const std::string name = NameFromSystem(bytes);
    if (NameToSystem(name) != bytes)
        std::abort(); // a file that could no longer be opened
    // A "/" of the system's name is a "/" of Vel's, at a character boundary: a scan
    // for the separator finds it.
    const CodePage& cp = InternalCodePage();
    std::size_t slashes = 0;
    for (std::size_t i = 0; i < name.size();
         i += cp.charLength(&name[i], name.data() + name.size()))
        slashes += name[i] == '/';
    std::size_t systemSlashes = 0;
    for (char c : bytes)
        systemSlashes += c == '/';
    // (Where both encodings are the same the bytes pass as they are, scans included.)
    if (slashes != systemSlashes && InternalCodePage().id() != SystemNameCodePage())
        std::abort();

    for (unsigned char c : VisibleText(bytes))
        if (IsHiddenControl(c))
            std::abort();
    const std::string display = DisplayText(bytes);
    const CodePage& utf8 = Utf8CodePage();
    for (std::size_t i = 0; i < display.size();) {
        const int n = utf8.charLength(&display[i], display.data() + display.size());
        if (n == 1 && (static_cast<unsigned char>(display[i]) >= 0x80 ||
                       IsHiddenControl(static_cast<unsigned char>(display[i]))))
            std::abort();
        i += static_cast<std::size_t>(n);
    }
    return 0;
}
