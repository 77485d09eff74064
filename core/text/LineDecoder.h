#pragma once
// Converts the lines of one file, in its read mode, into the internal code page. One
// decoder serves one load: it keeps its buffers from line to line, and a line of
// ASCII alone is passed through untouched.

#include "core/text/WorldCharsets.h"

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

namespace vel {

class LineDecoder {
public:
    // `mode` is a resolved read mode: 0 SJIS, 1 EUC, 2 JIS, 4 UTF-8 (bytes), 3 UTF-16
    // or 15 UTF-32 (units; as bytes, the UTF-8 that UTF-32 units were converted to).
    // The other byte sets are decoded before the lines are cut (WorldDecoder). The
    // internal code page is read here, once.
    // kKeepBytes keeps every line as it is: bytes unchanged, UTF-16 and UTF-32 units
    // as two or four bytes each in the order `bigEndian` names.
    static constexpr int kKeepBytes = -1;
    explicit LineDecoder(int mode, bool bigEndian = false);

    // The line in the internal code page. The view stays valid until the next call.
    std::string_view decode(const char* p, std::size_t n);
    std::string_view decode(const char16_t* p, std::size_t n);
    std::string_view decode(const char32_t* p, std::size_t n);

private:
    std::string_view fromSjis(std::string_view sjis);
    std::string_view fromUtf8(std::string_view utf8);

    int mode_;
    bool bigEndian_;
    bool internalUtf8_;
    std::string stage_;
    std::string out_;
};

// UTF-16 units to UTF-8. A surrogate without its partner is written as the three-byte
// form of its code point (as WTF-8 does): invalid UTF-8, shown as such, but distinct.
void Utf16ToUtf8(const char16_t* p, std::size_t n, std::string& out);

} // namespace vel
