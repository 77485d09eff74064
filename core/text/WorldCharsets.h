#pragma once
// The character sets beyond the Japanese ones: single-byte Latin and Cyrillic sets,
// the Chinese and Korean multibyte sets (all through iconv) and UTF-32. Lines are
// decoded into the internal code page and encoded back from it.
//
// What the internal code page cannot hold must neither vanish nor become another
// character. Under UTF-8 a byte that does not decode is kept as it is (it is shown as
// undecodable), unless it would complete a UTF-8 sequence with the kept byte before
// it: then it is held as the three-byte form of U+DC00 + byte, which no decoded
// character is. Under CP932 the UTF-8 form of such a character (and of a byte that did
// not decode, taken as the code point U+DC00 + byte, as Python's surrogateescape does)
// is written as escape units: each UTF-8 byte becomes two bytes that no CP932
// character holds, so the text shows as undecodable, compares by those bytes, and
// converts back exactly.

#include "core/text/Encoding.h"
#include "core/text/Utf32ToUtf8.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace vel {

// True for the read modes 6..15.
inline bool IsWorldMode(int mode) {
    return mode >= kReadIso88591 && mode <= kReadUtf32;
}
// True for the world modes read and written as bytes through iconv (all but UTF-32).
inline bool IsWorldByteMode(int mode) {
    return mode >= kReadIso88591 && mode < kReadUtf32;
}

// The iconv name of a world mode ("ISO-8859-1", "CP1252", "UTF-32BE", ...); nullptr for
// any other mode.
const char* WorldIconvName(int mode, bool bigEndian = false);

// The name a world mode is shown by ("ISO-8859-1", "Windows-1252", "Big5", "UTF-32BE",
// ...); nullptr for any other mode.
const char* WorldCharsetName(int mode, bool bigEndian = false);

// Decodes the lines of one load in a byte world mode into the internal code page. Not
// shared between threads.
class WorldDecoder {
public:
    explicit WorldDecoder(int mode);
    ~WorldDecoder();
    WorldDecoder(const WorldDecoder&) = delete;
    WorldDecoder& operator=(const WorldDecoder&) = delete;

    // The line in the internal code page. The view stays valid until the next call.
    std::string_view decode(std::string_view bytes);

private:
    struct State;
    std::unique_ptr<State> state_;
};

// UTF-8 (possibly holding bytes that do not decode) into CP932, with escape units for
// what CP932 cannot hold. Appends to `out`.
void Utf8ToCp932Escaped(std::string_view utf8, std::string& out);

// One character of an internal text read in a world mode: its place in the text and
// either its code point or the byte the file held that did not decode.
struct WorldChar {
    std::size_t offset = 0, length = 0;
    bool raw = false;
    bool escaped = false;    // raw, held as the stand-in U+DC00 + byte
    std::uint32_t value = 0; // the code point, or the raw byte
};

// Steps through an internal text read in a world mode (under either code page).
class WorldChars {
public:
    explicit WorldChars(std::string_view text);
    bool next(WorldChar& ch);

private:
    std::string_view text_;
    std::size_t i_ = 0;
    bool utf8_;
};

// Appends the line `text` (internal code page) in the world mode `mode`. False when a
// character cannot be written there: `offset` and `length` then name it.
bool EncodeWorldLine(std::string_view text, int mode, bool bigEndian, std::string& out,
                     std::size_t& offset, std::size_t& length);

} // namespace vel
