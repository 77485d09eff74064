#pragma once
// Character-set detection for the read mode <Auto>, and the converters of single lines
// into the internal code page.
//
// Read modes: 0 "SJIS", 1 "EUC", 2 "JIS", 3 "Unicode" (UTF-16), 4 "UTF-8", 5 "<Auto>",
// then the other character sets (core/text/WorldCharsets.h), appended so that stored
// values keep their meaning.

#include <cstddef>
#include <string>
#include <string_view>

namespace vel {

enum ReadMode : int {
    kReadSjis = 0,
    kReadEuc = 1,
    kReadJis = 2,
    kReadUnicode = 3,
    kReadUtf8 = 4,
    kReadAuto = 5,
    kReadIso88591 = 6,
    kReadIso885915 = 7,
    kReadCp1250 = 8,
    kReadCp1251 = 9,
    kReadCp1252 = 10,
    kReadKoi8r = 11,
    kReadGb18030 = 12,
    kReadBig5 = 13,
    kReadEucKr = 14,
    kReadUtf32 = 15, // with or without a byte-order mark, either byte order
    kReadModeLast = kReadUtf32,
};

// The read modes as the option lists name them (the texts to translate), by value.
inline constexpr const char* kReadModeNames[kReadModeLast + 1] = {
    "SJIS",
    "EUC",
    "JIS",
    "Unicode",
    "UTF-8",
    "<Auto>",
    "ISO-8859-1 (Latin-1)",
    "ISO-8859-15 (Latin-9)",
    "Windows-1250 (Central European)",
    "Windows-1251 (Cyrillic)",
    "Windows-1252 (Western European)",
    "KOI8-R (Russian)",
    "GB18030 (Simplified Chinese)",
    "Big5 (Traditional Chinese)",
    "EUC-KR (Korean)",
    "UTF-32",
};

// The read mode that suits the first block of a file: 0 Shift-JIS, 1 EUC-JP, 2 JIS,
// 3 UTF-16 (little-endian, no byte-order mark), 4 UTF-8, or -1 when nothing decides
// (the loader then reads the internal code page's own mode).
int DetectEncoding(const char* block, std::size_t len);

// True when the first 512 bytes declare UTF-8 in the form `charset=utf-8` or
// `encoding = UTF-8` (an equals sign before the name, after its first nine bytes).
bool IsUtf8Text(const char* block, std::size_t len);

// True when the block reads as UTF-16 little-endian text without a byte-order mark.
bool LooksLikeUtf16Le(const char* block, std::size_t len);

// True when the block's whole four-byte units are all code points (no surrogate, none
// beyond U+10FFFF, not all U+0000) in one byte order, at least two of them; `bigEndian`
// then names the order.
bool LooksLikeUtf32(const char* block, std::size_t len, bool& bigEndian);
// The likelier byte order of UTF-32 text without a mark: the one in which more of its
// units are code points (little-endian when they tie).
bool Utf32LooksBigEndian(const char* block, std::size_t len);

// True when the block is well-formed UTF-8 (a sequence cut by the block's end counts as
// well formed) and holds at least one multibyte sequence.
bool IsMultibyteUtf8(const char* block, std::size_t len);

// EUC-JP to Shift-JIS. `out` is replaced and never gets longer than `src`. A lead byte
// without its second byte, or an SS2 left open at the end, is kept as it is (and then
// reads as whatever that byte is in Shift-JIS: half-width katakana for 0xa1..0xdf).
void EucToSjis(std::string_view src, std::string& out);

// ISO-2022-JP to Shift-JIS, starting in ASCII. `out` is replaced and never gets longer
// than `src`. A lone first byte of a pair and an escape sequence cut by the end are
// kept as they are.
void JisToSjis(std::string_view src, std::string& out);

// The JIS X 0208 row and cell bytes (0x21..0x7e) of a character as its Shift-JIS pair.
// Bytes outside that range go through the same arithmetic, modulo 256.
void JisPairToSjis(unsigned char j1, unsigned char j2, unsigned char out[2]);

// UTF-8 to the internal code page (identity under UTF-8). What does not decode, or
// what the code page cannot hold, keeps its UTF-8 bytes.
std::string Utf8ToAnsi(std::string_view src);

} // namespace vel
