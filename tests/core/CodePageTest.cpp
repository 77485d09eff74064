#include "core/text/CodePage.h"
#include "support/ScopedCodePage.h"
#include "support/ScopedEnv.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

using namespace vel;
using vel::test::ScopedEnv;

namespace {

int Len(const CodePage& cp, const std::string& s, std::size_t at = 0) {
    return cp.charLength(s.data() + at, s.data() + s.size());
}
int Wid(const CodePage& cp, const std::string& s) {
    return cp.charWidth(s.data(), s.data() + s.size());
}
std::string Upper(const CodePage& cp, std::string s) {
    cp.upperInPlace(&s[0], s.size());
    return s;
}

} // namespace

TEST(CodePageTest, Cp932LeadAndTrail) {
    const CodePage& cp = Cp932CodePage();
    // 0x95 0x5C is one character whose trail byte has the value of a backslash.
    const char s[] = "\x95\x5C"
                     "a";
    EXPECT_EQ(cp.charLength(s, s + 3), 2);
    EXPECT_EQ(cp.charLength(s + 2, s + 3), 1);
}

TEST(CodePageCp932, LeadBytesAreExactlyTheTwoRanges) {
    const CodePage& cp = Cp932CodePage();
    for (int b = 0; b < 256; ++b) {
        const bool lead = (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC);
        const std::string two = {static_cast<char>(b), 'x'};
        EXPECT_EQ(cp.isLeadByte(static_cast<unsigned char>(b)), lead) << b;
        EXPECT_EQ(Len(cp, two), lead ? 2 : 1) << b;
        // Never past the end: a lead byte that ends the text stands alone.
        EXPECT_EQ(Len(cp, two.substr(0, 1)), 1) << b;
    }
}

TEST(CodePageCp932, TrailBytesAreStepppedOver) {
    const CodePage& cp = Cp932CodePage();
    // "表" 0x95 0x5C, "ソ" 0x83 0x5C, then a real backslash.
    const std::string s = "\x95\x5C\x83\x5C\\";
    EXPECT_EQ(Len(cp, s, 0), 2);
    EXPECT_EQ(Len(cp, s, 2), 2);
    EXPECT_EQ(Len(cp, s, 4), 1);
    EXPECT_TRUE(cp.isCharBoundary(s, 4));
    EXPECT_FALSE(cp.isCharBoundary(s, 1));
    EXPECT_FALSE(cp.isCharBoundary(s, 3));
    EXPECT_TRUE(cp.isCharBoundary(s, 5));
    EXPECT_FALSE(cp.isCharBoundary(s, 6));
    // A byte is a column.
    EXPECT_EQ(cp.textWidth(s), 5);
    EXPECT_EQ(Wid(cp, "\xB1"), 1) << "half-width katakana";
    EXPECT_EQ(cp.prefixForWidth(s, 3), 2u) << "never half a character";
    EXPECT_EQ(cp.prefixForWidth(s, 4), 4u);
}

TEST(CodePageUtf8, SequenceLengths) {
    const CodePage& cp = Utf8CodePage();
    const struct {
        const char* name;
        std::string bytes;
        int length;
    } cases[] = {
        {"ASCII", "a", 1},
        {"2 bytes", "\xC3\xA9", 2},             // é
        {"3 bytes", "\xE8\xA1\xA8", 3},         // 表
        {"4 bytes", "\xF0\xA0\x80\x8B", 4},     // U+2000B
        {"cut 2", "\xC3", 1},                   // cut at the end
        {"cut 3", "\xE8\xA1", 1},               //
        {"cut 4", "\xF0\xA0\x80", 1},           //
        {"overlong C0", "\xC0\x80", 1},         //
        {"overlong E0", "\xE0\x80\x80", 1},     //
        {"overlong F0", "\xF0\x80\x80\x80", 1}, //
        {"surrogate", "\xED\xA0\x80", 1},       //
        {"beyond U+10FFFF", "\xF4\x90\x80\x80", 1},
        {"F5", "\xF5\x80\x80\x80", 1},
        {"lone continuation", "\x80", 1},
        {"bad third byte", "\xE8\xA1x", 1},
        {"highest", "\xF4\x8F\xBF\xBF", 4},
    };
    for (auto& c : cases)
        EXPECT_EQ(Len(cp, c.bytes), c.length) << c.name;
}

TEST(CodePageUtf8, WidthsInColumns) {
    const CodePage& cp = Utf8CodePage();
    const struct {
        const char* name;
        std::string bytes;
        int width;
    } cases[] = {
        {"ASCII", "a", 1},
        {"Latin", "\xC3\xA9", 1},
        {"CJK", "\xE8\xA1\xA8", 2},
        {"hiragana", "\xE3\x81\x82", 2},
        {"full-width A", "\xEF\xBC\xA1", 2},
        {"half-width katakana", "\xEF\xBD\xB1", 1},
        {"plane 2", "\xF0\xA0\x80\x8B", 2},
        {"emoji", "\xF0\x9F\x98\x80", 2},
        {"invalid byte", "\xFF", 1},
        {"cut sequence", "\xE8\xA1", 1},
        // Beyond the BMP, East Asian Wide and Neutral neighbours: every plane has its
        // width from Unicode's data, not from a short list of blocks.
        {"U+1F69B tractor (W)", "\U0001F69B", 2},
        {"U+1F6D1 stop sign (W)", "\U0001F6D1", 2},
        {"U+1F004 mahjong red dragon (W)", "\U0001F004", 2},
        {"U+1F18E AB button (W)", "\U0001F18E", 2},
        {"U+1F7E0 orange circle (W)", "\U0001F7E0", 2},
        {"U+1FA70 ballet shoes (W)", "\U0001FA70", 2},
        {"U+1F321 thermometer (N)", "\U0001F321", 1},
        {"U+1F3F3 white flag (N)", "\U0001F3F3", 1},
        {"U+1F54F bowl of hygieia (N)", "\U0001F54F", 1},
        {"U+1F93B modern pentathlon (N)", "\U0001F93B", 1},
        {"U+2400 symbol for null (N)", "\u2400", 1},
        {"U+E000 private use (A)", "\uE000", 1},
        // Nothing of its own on screen: no column.
        {"U+0301 combining acute", "\u0301", 0},
        {"U+20DD combining enclosing circle", "\u20DD", 0},
        {"U+3099 combining voiced mark", "\u3099", 0},
        {"U+200B zero-width space", "\u200B", 0},
        {"U+200D zero-width joiner", "\u200D", 0},
        {"U+2060 word joiner", "\u2060", 0},
        {"U+FEFF zero-width no-break space", "\uFEFF", 0},
        {"U+2028 line separator", "\u2028", 0},
        {"U+2029 paragraph separator", "\u2029", 0},
        // Shown as a mark: one column.
        {"U+202E right-to-left override", "\u202E", 1},
        {"U+2066 left-to-right isolate", "\u2066", 1},
        {"U+200F right-to-left mark", "\u200F", 1},
        {"U+0085 next line", "\u0085", 1},
    };
    for (auto& c : cases)
        EXPECT_EQ(Wid(cp, c.bytes), c.width) << c.name;
    const std::string mixed = "a\xE8\xA1\xA8"
                              "b\xE8\xA1";
    EXPECT_EQ(cp.textWidth(mixed), 1 + 2 + 1 + 1 + 1);
    EXPECT_EQ(cp.prefixForWidth(mixed, 2), 1u);
    EXPECT_EQ(cp.prefixForWidth(mixed, 3), 4u);
    EXPECT_TRUE(cp.isCharBoundary(mixed, 4));
    EXPECT_FALSE(cp.isCharBoundary(mixed, 2));
    EXPECT_TRUE(cp.isCharBoundary(mixed, 6)) << "each byte of a cut sequence stands alone";
    // A mark stays with the character it sits on when a text is cut to a width.
    const std::string marked = "e\u0301x";
    EXPECT_EQ(cp.textWidth(marked), 2);
    EXPECT_EQ(cp.prefixForWidth(marked, 1), 3u);
}

TEST(CodePageCase, UpperCasesAsciiAndFullWidthLatin) {
    const struct {
        const char* name;
        const CodePage& cp;
        std::string in, out;
    } cases[] = {
        {"UTF-8 ASCII", Utf8CodePage(), "az AZ 09 {`", "AZ AZ 09 {`"},
        // ａ ｚ ｛ ｀ Ａ: the letters change, the neighbours in the table do not.
        {"UTF-8 full-width", Utf8CodePage(),
         "\xEF\xBD\x81\xEF\xBD\x9A\xEF\xBD\x9B\xEF\xBD\x80\xEF\xBC\xA1",
         "\xEF\xBC\xA1\xEF\xBC\xBA\xEF\xBD\x9B\xEF\xBD\x80\xEF\xBC\xA1"},
        {"UTF-8 other letters", Utf8CodePage(), "\xC3\xA9\xCE\xB1", "\xC3\xA9\xCE\xB1"},
        {"UTF-8 invalid bytes", Utf8CodePage(),
         "\xFF"
         "a\xEF\xBD",
         "\xFF"
         "A\xEF\xBD"},
        {"CP932 ASCII", Cp932CodePage(), "az AZ", "AZ AZ"},
        // ａ (82 81) ｚ (82 9A) become Ａ (82 60) Ｚ (82 79); ｛ is 81 6F and stays.
        {"CP932 full-width", Cp932CodePage(), "\x82\x81\x82\x9A\x81\x6F\x82\x60",
         "\x82\x60\x82\x79\x81\x6F\x82\x60"},
        // Trail bytes in 'a'..'z' belong to their character: ャ (83 61), 表z.
        {"CP932 trail bytes", Cp932CodePage(),
         "\x83\x61\x83\x7A"
         "a",
         "\x83\x61\x83\x7A"
         "A"},
        {"CP932 lead byte at the end", Cp932CodePage(), "a\x82", "A\x82"},
    };
    for (auto& c : cases) {
        const std::string up = Upper(c.cp, c.in);
        EXPECT_EQ(up, c.out) << c.name;
        EXPECT_EQ(up.size(), c.in.size()) << c.name;
    }
}

TEST(CodePageCase, FolderKeysLowerAsciiOnly) {
    EXPECT_EQ(LowerAscii("Readme.TXT"), "readme.txt");
    EXPECT_EQ(LowerAscii("\xEF\xBC\xA1"
                         "B"),
              "\xEF\xBC\xA1"
              "b")
        << "full-width Ａ stays";
    EXPECT_EQ(LowerAscii("\xC3\x89"), "\xC3\x89") << "É stays";
    EXPECT_EQ(LowerAscii(""), "");
    // ア is 0x83 0x41: its trail byte is an 'A' that must stay, or ア would pair with ャ.
    vel::test::ScopedCodePage sjis(CodePageId::Cp932);
    EXPECT_EQ(LowerAscii("\x82\x60\x83\x41Z\x83"), "\x82\x60\x83\x41z\x83");
}

TEST(CodePageConvert, Cp932RoundTripsThroughUtf8) {
    const CodePage& cp = Cp932CodePage();
    const struct {
        const char* name;
        std::string sjis, utf8;
    } cases[] = {
        {"kanji with a 5C trail", "\x95\x5C\x8E\xA6", "\xE8\xA1\xA8\xE7\xA4\xBA"}, // 表示
        {"backslash and tilde", "\\~", "\\~"},
        {"half-width katakana", "\xB1", "\xEF\xBD\xB1"},
        {"0x817C is U+FF0D", "\x81\x7C", "\xEF\xBC\x8D"},
        {"0x8160 is U+FF5E", "\x81\x60", "\xEF\xBD\x9E"},
        {"NEC special", "\x87\x40", "\xE2\x91\xA0"}, // ①
        {"ASCII", "plain", "plain"},
        {"empty", "", ""},
    };
    for (auto& c : cases) {
        EXPECT_EQ(cp.toUtf8(c.sjis), c.utf8) << c.name;
        EXPECT_EQ(cp.fromUtf8(c.utf8), c.sjis) << c.name;
    }
    // UTF-8 is its own interchange form.
    const std::string any = "\xE8\xA1\xA8\xFF";
    EXPECT_EQ(Utf8CodePage().toUtf8(any), any);
    EXPECT_EQ(Utf8CodePage().fromUtf8(any), any);
}

TEST(CodePageConvert, BytesThatDoNotDecodeAreKept) {
    const CodePage& cp = Cp932CodePage();
    // Unassigned single bytes, a lead byte with a bad trail, a lead byte cut by the end.
    EXPECT_EQ(cp.toUtf8("\x80\xA0\xFD"), "\x80\xA0\xFD");
    EXPECT_EQ(cp.toUtf8("a\x81 b"), "a\x81 b");
    EXPECT_EQ(cp.toUtf8("\x95\x5C\x82"), "\xE8\xA1\xA8\x82");
    // Invalid UTF-8 is kept on the way in.
    EXPECT_EQ(cp.fromUtf8("\xFF\xE8\xA1\xA8\xE8"), "\xFF\x95\x5C\xE8");
    // Two different texts never become equal.
    EXPECT_NE(cp.fromUtf8("\xC3\xA9"), cp.fromUtf8("\xC3\xA8"));
}

TEST(CodePageChoice, ExplicitThenEnvironmentThenLocale) {
    const struct {
        const char* name;
        const char* explicitValue;
        const char* env;
        const char* locale;
        CodePageId chosen;
        bool error;
    } cases[] = {
        {"explicit 932", "932", nullptr, "C.UTF-8", CodePageId::Cp932, false},
        {"explicit utf-8 beats env", "utf-8", "932", "C.UTF-8", CodePageId::Utf8, false},
        {"explicit beats locale", "UTF8", nullptr, "ja_JP.SJIS", CodePageId::Utf8, false},
        {"explicit bad", "latin1", "932", "C.UTF-8", CodePageId::Utf8, true},
        {"env", "", "sjis", "C.UTF-8", CodePageId::Cp932, false},
        {"env bad", "", "koi8", "ja_JP.SJIS", CodePageId::Utf8, true},
        {"env empty", "", "", "ja_JP.SJIS", CodePageId::Cp932, false},
        {"locale SJIS", "", nullptr, "ja_JP.SJIS", CodePageId::Cp932, false},
        {"locale with modifier", "", nullptr, "ja_JP.Shift_JIS@x", CodePageId::Cp932, false},
        {"locale UTF-8", "", nullptr, "C.UTF-8", CodePageId::Utf8, false},
        {"locale C", "", nullptr, "C", CodePageId::Utf8, false},
        {"locale EUC", "", nullptr, "ja_JP.eucJP", CodePageId::Utf8, false},
    };
    for (auto& c : cases) {
        ScopedEnv env({{"VEL_CODEPAGE", c.env}, {"LC_ALL", c.locale}});
        std::string error;
        EXPECT_EQ(ChooseCodePage(c.explicitValue, &error), c.chosen) << c.name;
        EXPECT_EQ(!error.empty(), c.error) << c.name << ": " << error;
    }
}

TEST(CodePageChoice, Names) {
    const struct {
        const char* name;
        bool ok;
        CodePageId id;
    } cases[] = {{"932", true, CodePageId::Cp932},
                 {"CP932", true, CodePageId::Cp932},
                 {"Shift_JIS", true, CodePageId::Cp932},
                 {"sjis", true, CodePageId::Cp932},
                 {"Windows-31J", true, CodePageId::Cp932},
                 {"UTF-8", true, CodePageId::Utf8},
                 {"utf8", true, CodePageId::Utf8},
                 {"65001", true, CodePageId::Utf8},
                 {"", false, CodePageId::Utf8},
                 {"9320", false, CodePageId::Utf8},
                 {"euc-jp", false, CodePageId::Utf8}};
    for (auto& c : cases) {
        CodePageId id = CodePageId::Utf8;
        EXPECT_EQ(ParseCodePageName(c.name, id), c.ok) << c.name;
        if (c.ok) {
            EXPECT_EQ(id, c.id) << c.name;
        }
    }
    EXPECT_EQ(CodePageFor(CodePageId::Cp932).xmlEncoding(), std::string("shift_jis"));
    EXPECT_EQ(CodePageFor(CodePageId::Utf8).nativeReadMode(), 4);
    EXPECT_EQ(CodePageFor(CodePageId::Cp932).nativeReadMode(), 0);
}
