// The difference flags of Compare Lines: which columns of two lines differ, in text
// mode under both internal code pages and in binary mode on hex dump rows.

#include "core/text/LineDiffFlags.h"

#include "support/ScopedCodePage.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

namespace vel {
namespace {

using test::ScopedCodePage;

// The flags as a string of '0' and '1', one per column.
std::string Pattern(const LineDiffFlags& f) {
    std::string out;
    for (std::uint16_t v : f.flags)
        out += v ? '1' : '0';
    return out;
}

std::vector<int> FlaggedColumns(const LineDiffFlags& f) {
    std::vector<int> out;
    for (std::size_t i = 0; i < f.flags.size(); ++i)
        if (f.flags[i])
            out.push_back(static_cast<int>(i));
    return out;
}

constexpr int kCrLf = 1, kCr = 2, kLf = 3;

struct TextCase {
    const char* what;
    const char* line1;
    const char* line2;
    int break1, break2;
    const char* flags; // one digit per column: the longer line's width plus two
};

void CheckTextCases(const TextCase* begin, const TextCase* end) {
    for (const TextCase* c = begin; c != end; ++c) {
        const LineDiffFlags f = TextLineDiffFlags(c->line1, c->line2, c->break1, c->break2, 4);
        EXPECT_EQ(Pattern(f), c->flags) << c->what;
    }
}

TEST(LineDiffFlagsTest, TextModeColumnsUnderEitherCodePage) {
    // ASCII lines: the same under both code pages.
    const TextCase cases[] = {
        {"CR LF against LF flags only the picture columns", "abc", "abc", kCrLf, kLf, "00011"},
        {"CR against none", "abc", "abc", kCr, 0, "00011"},
        {"equal line ends flag nothing", "abc", "abc", kLf, kLf, "00000"},
        {"line ends of lines of unequal width are not compared", "abc", "abcde", kCrLf, kLf,
         "0001100"},
        {"empty lines with different ends", "", "", 0, kLf, "11"},
        {"a tab against the blanks it expands to", "\tx", "    x", kLf, kLf, "1111000"},
        {"a tab after two letters", "ab\tx", "ab  x", kLf, kLf, "0011000"},
        {"one differing letter", "abcd", "abXd", kLf, kLf, "001000"},
    };
    CheckTextCases(std::begin(cases), std::end(cases));
    ScopedCodePage cp932(CodePageId::Cp932);
    CheckTextCases(std::begin(cases), std::end(cases));
}

TEST(LineDiffFlagsTest, DoubleByteCharactersUnderCp932) {
    ScopedCodePage cp932(CodePageId::Cp932);
    // 0x82A0 is HIRAGANA A, 0x82A2 HIRAGANA I; 0x8341 is KATAKANA A, whose trail byte
    // is the letter 'A'.
    const TextCase cases[] = {
        {"a double-byte character against two single-byte ones", "\x82\xA0", "ab", kLf, kLf,
         "1100"},
        {"two single-byte ones against a double-byte character", "ab", "\x82\xA0", kLf, kLf,
         "1100"},
        {"equal double-byte characters", "x\x82\xA0y", "x\x82\xA0z", kLf, kLf, "000100"},
        {"different double-byte characters", "\x82\xA0", "\x82\xA2", kLf, kLf, "1100"},
        {"a trail byte equal to a letter is not that letter", "a\x83\x41", "\x82\xA0\x41", kLf, kLf,
         "11100"},
        {"a tab after a double-byte character", "\x82\xA0\tx", "\x82\xA0  x", kLf, kLf, "0011000"},
    };
    CheckTextCases(std::begin(cases), std::end(cases));
}

TEST(LineDiffFlagsTest, MultibyteCharactersUnderUtf8CountDisplayColumns) {
    ScopedCodePage utf8(CodePageId::Utf8);
    // "あ" (E3 81 82) and "い" (E3 81 84) are two columns wide, "é" (C3 A9) one.
    const TextCase cases[] = {
        {"a wide character against two single-byte ones", "\xE3\x81\x82", "ab", kLf, kLf, "1100"},
        {"equal wide characters", "x\xE3\x81\x82y", "x\xE3\x81\x82z", kLf, kLf, "000100"},
        {"different wide characters", "\xE3\x81\x82", "\xE3\x81\x84", kLf, kLf, "1100"},
        {"a narrow multibyte character against a letter", "\xC3\xA9x", "ex", kLf, kLf, "1000"},
        {"equal narrow multibyte characters", "\xC3\xA9x", "\xC3\xA9y", kLf, kLf, "0100"},
        {"a wide character out of step with the other line",
         "a\xE3\x81\x82"
         "b",
         "\xE3\x81\x82"
         "ab",
         kLf, kLf, "111000"},
        {"CR LF against LF after a wide character", "\xE3\x81\x82", "\xE3\x81\x82", kCrLf, kLf,
         "0011"},
    };
    CheckTextCases(std::begin(cases), std::end(cases));
    // The widths are display columns: the line-end pictures stand after them.
    const LineDiffFlags f = TextLineDiffFlags("\xE3\x81\x82\t", "ab", kLf, kLf, 4);
    EXPECT_EQ(f.length1, 4);
    EXPECT_EQ(f.length2, 2);
}

// A hex dump row as the binary analysis folds it: 48 columns of hex digits, one
// blank, 16 columns of characters.
std::string HexRow(const std::string& bytes) {
    std::string hex, chars;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        char digits[4];
        std::snprintf(digits, sizeof digits, "%02X", static_cast<unsigned char>(bytes[i]));
        if (i > 0)
            hex += i == 8 ? '-' : ' ';
        hex += digits;
        const unsigned char c = static_cast<unsigned char>(bytes[i]);
        chars += c >= 0x20 && c <= 0x7D ? static_cast<char>(c) : '.';
    }
    hex.resize(48, ' ');
    chars.resize(16, ' ');
    return hex + " " + chars;
}

TEST(LineDiffFlagsTest, BinaryModeFlagsAByteWithItsBlanksAndItsCharacter) {
    const struct {
        const char* what;
        std::string row1, row2;
        std::vector<int> flagged;
    } cases[] = {
        {"equal rows", HexRow("ABCD"), HexRow("ABCD"), {}},
        {"the first byte", HexRow("ABCD"), HexRow("XBCD"), {0, 1, 49}},
        {"a middle byte", HexRow("ABCD"), HexRow("AXCD"), {2, 3, 4, 50}},
        {"only the low digit", HexRow("\x41\x42"), HexRow("\x41\x43"), {2, 3, 4, 50}},
        {"a byte the other row lacks", HexRow("ABCD"), HexRow("ABC"), {8, 9, 10, 52}},
        {"the ninth byte, after the separator",
         HexRow("0123456789"),
         HexRow("01234567X9"),
         {23, 24, 25, 57}},
        {"the last byte of a full row",
         HexRow("0123456789abcdef"),
         HexRow("0123456789abcdeX"),
         {44, 45, 46, 64}},
    };
    for (const auto& c : cases) {
        const LineDiffFlags f = BinaryLineDiffFlags(c.row1, c.row2);
        EXPECT_EQ(f.flags.size(), 67u) << c.what;
        EXPECT_EQ(FlaggedColumns(f), c.flagged) << c.what;
    }
}

TEST(LineDiffFlagsTest, BinaryRowsOfDifferentLengths) {
    // A row text cut short: the columns beyond it differ, as far as the longer row goes.
    const LineDiffFlags f = BinaryLineDiffFlags("41 42", "41 42 43");
    EXPECT_EQ(Pattern(f), "0000011100");
    EXPECT_EQ(Pattern(BinaryLineDiffFlags("", "41")), "1100");
}

} // namespace
} // namespace vel
