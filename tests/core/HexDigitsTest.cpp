#include "core/text/HexDigits.h"

#include <gtest/gtest.h>

#include <cstdio>

namespace vel {
namespace {

// Every caller once formatted with printf or a table of its own: the helper writes what
// "%0*X" and "%0*x" write, for values at the edges of each digit count.
TEST(HexDigitsTest, AppendHexWritesAsPrintf) {
    const std::uint32_t values[] = {0,       1,        0xA,        0xF,        0x10,
                                    0xFF,    0x100,    0x2028,     0xFFFF,     0x10000,
                                    0x1F600, 0x10FFFF, 0x0FFFFFFF, 0x10000000, 0xFFFFFFFF};
    for (std::uint32_t value : values) {
        for (int minDigits : {1, 2, 4, 8, 9}) {
            for (HexCase letters : {HexCase::Upper, HexCase::Lower}) {
                char expected[16];
                std::snprintf(expected, sizeof expected,
                              letters == HexCase::Upper ? "%0*X" : "%0*x", minDigits,
                              static_cast<unsigned>(value));
                std::string out = "<";
                AppendHex(value, minDigits, out, letters);
                EXPECT_EQ(out, std::string("<") + expected) << value << ' ' << minDigits;
            }
        }
    }
}

TEST(HexDigitsTest, BytesAndDigits) {
    struct Case {
        unsigned char byte;
        HexCase letters;
        const char* text;
    } const cases[] = {
        {0x00, HexCase::Upper, "00"}, {0x0B, HexCase::Upper, "0B"}, {0xA5, HexCase::Upper, "A5"},
        {0xFF, HexCase::Lower, "ff"}, {0x5c, HexCase::Lower, "5c"},
    };
    for (const Case& c : cases) {
        char row[3] = {'-', '-', '|'};
        PutHexByte(c.byte, row, c.letters);
        EXPECT_EQ(std::string(row, 3), std::string(c.text) + "|");
        std::string appended;
        AppendHexByte(c.byte, appended, c.letters);
        EXPECT_EQ(appended, c.text);
    }
    EXPECT_EQ(HexDigit(0x1C), 'C');
    EXPECT_EQ(HexDigit(0xE, HexCase::Lower), 'e');
}

} // namespace
} // namespace vel
