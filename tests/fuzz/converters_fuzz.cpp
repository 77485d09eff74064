// The line converters and the detection on arbitrary bytes: EucToSjis and JisToSjis
// never lengthen a line, Utf8ToAnsi keeps what it cannot convert, DetectEncoding
// answers one of its read modes.

#include "core/text/CodePage.h"
#include "core/text/Cp932Tables.h"
#include "core/text/Encoding.h"

#include <cstdint>
#include <cstdlib>
#include <string>

using namespace vel;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 1)
        return 0;
    SetInternalCodePage(data[0] & 1 ? CodePageId::Cp932 : CodePageId::Utf8);
    std::string_view in(reinterpret_cast<const char*>(data + 1), size - 1);

    std::string out;
    EucToSjis(in, out);
    if (out.size() > in.size())
        std::abort();
    JisToSjis(in, out);
    if (out.size() > in.size())
        std::abort();

    std::string ansi = Utf8ToAnsi(in);
    if (ansi.size() > in.size() || (InternalCodePage().id() == CodePageId::Utf8 && ansi != in))
        std::abort();
    // Every CP932 text survives the way to UTF-8 and back when it is made of whole
    // characters of the table; whatever it is, the way there keeps every byte somewhere.
    std::string utf8;
    Cp932ToUtf8(in, utf8);
    if (utf8.size() < in.size())
        std::abort();

    int mode = DetectEncoding(in.data(), in.size());
    if (mode < -1 || mode > 4)
        std::abort();
    return 0;
}
