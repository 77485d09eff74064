#include "TextTestSupport.h"

#include "core/text/Encoding.h"
#include "core/text/LineDecoder.h"

#include <gtest/gtest.h>

using namespace vel;
using namespace vel::testing;

namespace {

std::string Bytes(std::initializer_list<int> b) {
    std::string s;
    for (int c : b)
        s.push_back(static_cast<char>(c));
    return s;
}

struct DetectCase {
    const char* name;
    std::string block;
    int underUtf8;
    int underCp932;
};

TEST(EncodingDetect, FirstBlocks) {
    const DetectCase cases[] = {
        {"ascii", "plain text\nsecond line\n", -1, -1},
        {"one byte", "a", -1, -1},
        {"sjis hiragana", "abc \x82\xa0\x82\xa2", 0, 0},
        {"euc hiragana", "abc \xa4\xa2\xa4\xa4", 1, 1},
        {"jis escape", "abc \x1b$B$\"\x1b(B", 2, 2},
        {"jis old escape", "\x1b$@0!", 2, 2},
        {"shift out", "ab\x0e\x31\x0f", 2, 2},
        {"byte a0", "ab\xa0zz", 2, 2},
        {"ambiguous pair goes to sjis", "\xe0\xa1\xe0\xa1", 0, 0},
        {"euc katakana", "x\x8e\xb1\x8e\xb2 y", 1, 1},
        {"ss2 before sjis trail", "x\x8e\x41z", 0, 0},
        {"first byte nul", std::string("\0ab\x82\xa0", 5), -1, -1},
        {"nul ends the scan", std::string("ab\0\x82\xa0z", 6), -1, -1},
        {"utf-16le without mark", Utf16Le("ab\r\n"), 3, 3},
        {"utf-16be without mark", Utf16Be("ab\r\n"), -1, -1},
        {"utf-8 japanese", "\xe6\x97\xa5\xe6\x9c\xac\n", 4, 0},
        {"utf-8 cut by the block", "ab\xe6\x97\xa5\xe6\x97", 4, 0},
        {"declared utf-8", "<meta charset=utf-8>", 4, 4},
        {"quoted declaration", "<?xml version=\"1.0\" encoding=\"UTF-8\"?>", -1, -1},
    };
    for (CodePageId id : {CodePageId::Utf8, CodePageId::Cp932}) {
        ScopedCodePage cp(id);
        for (const DetectCase& c : cases)
            EXPECT_EQ(DetectEncoding(c.block.data(), c.block.size()),
                      id == CodePageId::Utf8 ? c.underUtf8 : c.underCp932)
                << c.name << " under " << CodePageName(id);
    }
    EXPECT_EQ(DetectEncoding(nullptr, 10), -1);
}

TEST(EncodingDetect, Utf8Declarations) {
    const struct {
        std::string block;
        bool expected;
    } cases[] = {
        {" charset=utf-8", true},
        {"charset=utf-8", false}, // the name starts at offset 8
        {"encoding = UTF-8", true},
        {"Content-Type: text/html; charset=\tUtf-8", true},
        {"encoding=\"UTF-8\"", false},
        {"name is UTF-8 here", false},
        {std::string(600, ' ') + "charset=utf-8", false},
        {std::string("padding\0 charset=utf-8", 23), false},
        {"", false},
    };
    for (CodePageId id : {CodePageId::Utf8, CodePageId::Cp932}) {
        ScopedCodePage cp(id);
        for (const auto& c : cases)
            EXPECT_EQ(IsUtf8Text(c.block.data(), c.block.size()), c.expected)
                << c.block << " under " << CodePageName(id);
    }
}

TEST(EncodingDetect, Utf16Plausibility) {
    const std::string japanese = Utf16Le("日本語");
    const struct {
        const char* name;
        std::string block;
        bool expected;
    } cases[] = {
        {"ascii", Utf16Le("hello\r\n"), true},
        {"japanese with a break", Utf16Le("日本語\n"), true},
        {"japanese without a break", japanese, false},
        {"odd byte cut by the block", Utf16Le("ab\n") + "x", true},
        {"surrogate pair", Utf16Le("a\xf0\x9f\x98\x80\n"), true},
        {"high surrogate cut by the block", Utf16Le("ab") + Bytes({0x3d, 0xd8}), true},
        {"lone high surrogate", Utf16Le("a") + Bytes({0x3d, 0xd8}) + Utf16Le("b"), false},
        {"lone low surrogate", Utf16Le("a") + Bytes({0x00, 0xde}) + Utf16Le("b"), false},
        {"nul unit", Utf16Le("a") + Bytes({0, 0}) + Utf16Le("b"), false},
        {"control unit", Utf16Le("a\x01z"), false},
        {"big-endian", Utf16Be("ab\n"), false},
        {"eight-bit text", "plain text\n", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(LooksLikeUtf16Le(c.block.data(), c.block.size()), c.expected) << c.name;
}

struct ConvertCase {
    const char* name;
    std::string in;
    std::string out;
};

TEST(EncodingConvert, EucToSjis) {
    const ConvertCase cases[] = {
        {"kanji", "\xb0\xa1", "\x88\x9f"},
        {"half-width katakana", "\x8e\xb1", "\xb1"},
        {"ascii", "a b\t", "a b\t"},
        {"mixed", "a\xa4\xa2z", "a\x82\xa0z"},
        {"ss3 copied", "\x8f\xb0\xa1", "\x8f\x88\x9f"},
        {"fd fe copied", "\xfd\xfe", "\xfd\xfe"},
        {"ss2 with other byte", "\x8e\x41", "\x8e\x41"},
        {"lead cut by the end", "a\xb0", "a\xb0"},
        {"ss2 cut by the end", "a\x8e", "a\x8e"},
        {"lead before ascii", "\xb0\x41", "\xb0\x41"},
        {"lead before ss2 kana", "\xb0\x8e\xb1", "\xb0\xb1"},
    };
    std::string out;
    for (const ConvertCase& c : cases) {
        EucToSjis(c.in, out);
        EXPECT_EQ(out, c.out) << c.name;
        EXPECT_LE(out.size(), c.in.size()) << c.name;
    }
}

TEST(EncodingConvert, JisToSjis) {
    const ConvertCase cases[] = {
        {"kanji", "\x1b$B0!\x1b(B", "\x88\x9f"},
        {"old kanji escape", "\x1b$@0!", "\x88\x9f"},
        {"roman escape", "\x1b(Jabc", "abc"},
        {"ascii after kanji", "\x1b$B$\"\x1b(Bz", "\x82\xa0z"},
        {"shift out",
         "\x0e\x31\x32\x0f"
         "a",
         "\xb1\xb2"
         "a"},
        {"shift out to the end", "\x0e\x31", "\xb1"},
        {"stray escape", "a\x1bxb", "a\x1bxb"},
        {"unknown designation", "\x1b$A0!", "\x1b$A0!"},
        {"escape cut by the end", "a\x1b", "a\x1b"},
        {"designation cut by the end", "a\x1b$", "a\x1b$"},
        {"lone first byte at the end", "\x1b$B0!0",
         "\x88\x9f"
         "0"},
        {"lone first byte before an escape", "\x1b$B0\x1b(Bz", "0z"},
        {"space inside kanji", "\x1b$B0! 0!", "\x88\x9f \x88\x9f"},
    };
    std::string out;
    for (const ConvertCase& c : cases) {
        JisToSjis(c.in, out);
        EXPECT_EQ(out, c.out) << c.name;
        EXPECT_LE(out.size(), c.in.size()) << c.name;
    }
}

// The arithmetic against the C library's table over the whole JIS X 0208 grid.
TEST(EncodingConvert, JisGridMatchesTheTable) {
    int compared = 0;
    iconv_t cd = iconv_open("SHIFT_JIS", "EUC-JP");
    ASSERT_NE(cd, reinterpret_cast<iconv_t>(-1));
    std::string out;
    for (int j1 = 0x21; j1 <= 0x7e; ++j1)
        for (int j2 = 0x21; j2 <= 0x7e; ++j2) {
            char euc[2] = {static_cast<char>(j1 | 0x80), static_cast<char>(j2 | 0x80)};
            char sjis[8];
            char* src = euc;
            char* dst = sjis;
            size_t srcLeft = 2, dstLeft = sizeof sjis;
            iconv(cd, nullptr, nullptr, nullptr, nullptr);
            if (iconv(cd, &src, &srcLeft, &dst, &dstLeft) == static_cast<size_t>(-1) ||
                dst - sjis != 2)
                continue; // a cell the table leaves empty
            EucToSjis(std::string_view(euc, 2), out);
            ASSERT_EQ(out, std::string(sjis, 2)) << std::hex << j1 << ' ' << j2;
            std::string jis = std::string("\x1b$B") + static_cast<char>(j1) + static_cast<char>(j2);
            JisToSjis(jis, out);
            ASSERT_EQ(out, std::string(sjis, 2)) << std::hex << j1 << ' ' << j2;
            ++compared;
        }
    iconv_close(cd);
    EXPECT_GT(compared, 6800);
}

TEST(EncodingConvert, Utf8ToAnsi) {
    {
        ScopedCodePage cp(CodePageId::Cp932);
        EXPECT_EQ(Utf8ToAnsi("a\xe3\x81\x82"), "a\x82\xa0");
        // What CP932 cannot hold, and what is not UTF-8, keeps its bytes.
        EXPECT_EQ(Utf8ToAnsi("\xc3\xa9"), "\xc3\xa9");
        EXPECT_EQ(Utf8ToAnsi("x\xff\xe3\x81"), "x\xff\xe3\x81");
    }
    EXPECT_EQ(Utf8ToAnsi("\xc3\xa9\xff"), "\xc3\xa9\xff");
}

TEST(EncodingConvert, Utf16ToUtf8) {
    const struct {
        const char* name;
        std::u16string in;
        std::string out;
    } cases[] = {
        {"ascii", u"ab", "ab"},
        {"bmp", u"\u3042\u00e9", "\xe3\x81\x82\xc3\xa9"},
        {"pair", u"\U0001F600", "\xf0\x9f\x98\x80"},
        {"lone high", std::u16string(1, char16_t(0xd83d)) + u"a",
         "\xed\xa0\xbd"
         "a"},
        {"lone low", std::u16string(1, char16_t(0xde00)), "\xed\xb8\x80"},
        {"high at the end", u"a" + std::u16string(1, char16_t(0xd800)), "a\xed\xa0\x80"},
    };
    std::string out;
    for (const auto& c : cases) {
        Utf16ToUtf8(c.in.data(), c.in.size(), out);
        EXPECT_EQ(out, c.out) << c.name;
    }
}

} // namespace
