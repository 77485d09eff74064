#pragma once
// Display columns of texts in the internal code page, with a fast path for the ASCII
// that most lines are made of (an ASCII byte is one column and a whole character in
// both code pages, so a leading ASCII run needs no decoding).

#include "core/text/CodePage.h"

#include <cstdint>
#include <cstring>
#include <string_view>

namespace vel {

// Length of the leading run of ASCII bytes of text.
inline std::size_t AsciiPrefixLength(std::string_view text) {
    const char* p = text.data();
    std::size_t n = text.size(), i = 0;
    for (; i + 8 <= n; i += 8) {
        std::uint64_t word;
        std::memcpy(&word, p + i, 8);
        if (word & 0x8080808080808080ull)
            break;
    }
    while (i < n && static_cast<unsigned char>(p[i]) < 0x80)
        ++i;
    return i;
}

// CodePage::textWidth of the internal code page.
inline int TextColumns(std::string_view text) {
    std::size_t ascii = AsciiPrefixLength(text);
    if (ascii == text.size())
        return static_cast<int>(ascii);
    return static_cast<int>(ascii) + InternalCodePage().textWidth(text.substr(ascii));
}

// CodePage::prefixForWidth of the internal code page: the characters of no width that
// follow the last one that fits are kept with it (an accent with its letter).
inline std::size_t PrefixForColumns(std::string_view text, int columns) {
    if (columns < 0)
        return 0;
    std::size_t ascii = AsciiPrefixLength(text.substr(0, static_cast<std::size_t>(columns)));
    if (ascii == text.size() || (ascii == static_cast<std::size_t>(columns) &&
                                 static_cast<unsigned char>(text[ascii]) < 0x80))
        return ascii;
    return ascii +
           InternalCodePage().prefixForWidth(text.substr(ascii), columns - static_cast<int>(ascii));
}

} // namespace vel
