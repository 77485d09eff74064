// The read modes beyond the Japanese ones: every set read into the internal code page
// and written back to the same bytes, under both code pages; bytes that do not decode
// kept; UTF-32 in both byte orders, with and without a mark, and <Auto>'s marks.

#include "TextTestSupport.h"

#include "core/CpuFeatures.h"
#include "core/text/CodePage.h"
#include "core/text/Cp932Tables.h"
#include "core/text/Encoding.h"
#include "core/text/LineEncoder.h"
#include "core/text/RawLines.h"
#include "core/text/ReadSummary.h"
#include "core/text/Utf8.h"
#include "core/text/WorldCharsets.h"

#include <gtest/gtest.h>

using namespace vel;
using namespace vel::testing;

namespace {

struct SetCase {
    const char* name;
    int mode;
    const char* iconvName; // what the test file is made with
    std::string mark;      // the bytes before the text
    bool bigEndian;
    const char* sample; // UTF-8, lines ended by LF
};

const SetCase kSets[] = {
    {"iso-8859-1", kReadIso88591, "ISO-8859-1", "", false, "Grüße, façade ½ ÿ\nnaïve\n"},
    {"iso-8859-15", kReadIso885915, "ISO-8859-15", "", false, "Prix : 20 € œuvre\nŠ ž Ÿ\n"},
    {"windows-1250", kReadCp1250, "CP1250", "", false, "Zażółć gęślą jaźń\nő ű ť\n"},
    {"windows-1251", kReadCp1251, "CP1251", "", false, "Съешь же ещё этих\nмягких булок ђ\n"},
    {"windows-1252", kReadCp1252, "CP1252", "", false, "“Smart” — €5 • ™\nœ Ÿ\n"},
    {"koi8-r", kReadKoi8r, "KOI8-R", "", false, "Широкая электрификация\nЁё\n"},
    {"gb18030", kReadGb18030, "GB18030", "", false, "中文简体 ÷ 𠀀 €\n龘 é\n"},
    {"big5", kReadBig5, "BIG5", "", false, "繁體中文 測試\n電腦\n"},
    {"euc-kr", kReadEucKr, "EUC-KR", "", false, "한국어 테스트\n가나다\n"},
    {"utf-32le mark", kReadUtf32, "UTF-32LE", std::string("\xFF\xFE\0\0", 4), false,
     "日本語 😀 é\nĊ\n"},
    {"utf-32be mark", kReadUtf32, "UTF-32BE", std::string("\0\0\xFE\xFF", 4), true,
     "日本語 😀 é\nĊ\n"},
    {"utf-32le", kReadUtf32, "UTF-32LE", "", false, "日本語 😀 é\nĊ\n"},
    {"utf-32be", kReadUtf32, "UTF-32BE", "", true, "日本語 😀 é\nĊ\n"},
};

std::vector<Line> SampleLines(const std::string& utf8) {
    std::vector<Line> lines;
    std::size_t from = 0;
    for (std::size_t at; (at = utf8.find('\n', from)) != std::string::npos; from = at + 1)
        lines.push_back({utf8.substr(from, at - from), 3});
    return lines;
}

// The file again from its loaded lines: the mark, each line encoded, its break.
std::string WrittenBack(const SetCase& c, const std::vector<Line>& lines) {
    std::string out = c.mark;
    const Charset cs{c.mode, c.bigEndian};
    for (const Line& l : lines) {
        EncodeFault fault;
        EXPECT_TRUE(EncodeLine(l.text, cs, out, &fault)) << c.name << " at " << fault.offset;
        AppendBreak(l.kind, cs, out);
    }
    return out;
}

// True when every character of a CP932 text outside ASCII is one that does not decode:
// shown as such, and equal to no character.
bool AllUndecodable(const std::string& text) {
    const CodePage& cp = Cp932CodePage();
    const char* end = text.data() + text.size();
    for (const char* p = text.data(); p < end;) {
        const int n = cp.charLength(p, end);
        const auto* b = reinterpret_cast<const unsigned char*>(p);
        if (Cp932CodePoint(n == 2 ? (b[0] << 8) | b[1] : b[0]) != 0)
            return false;
        p += n;
    }
    return true;
}

class WorldCharsets : public TempFolderTest, public ::testing::WithParamInterface<CodePageId> {};

TEST_P(WorldCharsets, EverySetReadsItsTextAndWritesItsBytesBack) {
    ScopedCodePage cp(GetParam());
    for (const SetCase& c : kSets) {
        const std::string bytes = c.mark + Iconv("UTF-8", c.iconvName, c.sample);
        const std::vector<Line> lines = load(bytes, c.mode);
        if (GetParam() == CodePageId::Utf8)
            EXPECT_EQ(lines, SampleLines(c.sample)) << c.name;
        else
            EXPECT_EQ(lines.size(), SampleLines(c.sample).size()) << c.name;
        EXPECT_EQ(WrittenBack(c, lines), bytes) << c.name;
        // The raw lines a patch or a save copies from add up to the file.
        const std::string file = write("raw", bytes);
        LineList list;
        std::uint64_t size = 0;
        ASSERT_EQ(ReadFileLines(file, c.mode, false, size, 0, list), LoadOutcome::Ok);
        RawLines raw;
        EXPECT_EQ(ReadRawFile(file, list.source, 0, raw), RawOutcome::Ok) << c.name;
        EXPECT_EQ(raw.bytes, bytes) << c.name;
    }
}

TEST_P(WorldCharsets, WhatTheCodePageCannotHoldStaysDistinctAndUndecodable) {
    ScopedCodePage cp(GetParam());
    // é, è and ß are no CP932 characters; the Cyrillic letters are.
    const std::vector<Line> latin = load(Iconv("UTF-8", "CP1252", "é\nè\nß\n"), kReadCp1252);
    ASSERT_EQ(latin.size(), 3u);
    EXPECT_NE(latin[0].text, latin[1].text);
    EXPECT_NE(latin[1].text, latin[2].text);
    const std::vector<Line> cyrillic = load(Iconv("UTF-8", "CP1251", "Жж\n"), kReadCp1251);
    ASSERT_EQ(cyrillic.size(), 1u);
    if (GetParam() == CodePageId::Cp932) {
        for (const Line& l : latin)
            EXPECT_TRUE(AllUndecodable(l.text)) << l;
        EXPECT_EQ(cyrillic[0].text, Sjis("Жж"));
    } else {
        EXPECT_EQ(cyrillic[0].text, "Жж");
    }
}

// The characters of an internal text that decode, in UTF-8: a byte kept as it did not
// decode must add none, alone or with the kept bytes beside it.
std::string DecodedChars(const std::string& text) {
    const CodePage& cp = InternalCodePage();
    std::string out;
    const char* end = text.data() + text.size();
    for (const char* p = text.data(); p < end;) {
        const int n = cp.charLength(p, end);
        const auto* b = reinterpret_cast<const unsigned char*>(p);
        if (cp.id() == CodePageId::Utf8) {
            if (n > 1 || b[0] < 0x80)
                out.append(p, static_cast<std::size_t>(n));
        } else if (const std::uint32_t c = Cp932CodePoint(n == 2 ? (b[0] << 8) | b[1] : b[0])) {
            AppendUtf8(c, out);
        }
        p += n;
    }
    return out;
}

TEST_P(WorldCharsets, BytesThatDoNotDecodeAreKeptAndGoBack) {
    ScopedCodePage cp(GetParam());
    // ISO-8859-1, ISO-8859-15 and KOI8-R give every byte a character (see below).
    const struct {
        const char* name;
        int mode;
        std::string bytes;
        const char* decoded; // the characters that decode, in UTF-8
    } cases[] = {
        {"windows-1250 undefined", kReadCp1250, "a\x81z\x98\n", "az"},
        {"windows-1251 undefined", kReadCp1251, "\xC6\x98\n", "Ж"},
        {"windows-1252 undefined", kReadCp1252, "a\x81z\n", "az"},
        {"gb18030 lone 0xff", kReadGb18030,
         "\xD6\xD0\xFF"
         "b\n",
         "中b"},
        {"big5 lead at the end", kReadBig5, "\xA4\xA4\xA4\n", "中"},
        {"euc-kr bad trail", kReadEucKr, "\xB0\x20x\n", " x"},
        // Kept bytes that side by side spell UTF-8: "à" and "あ" must not appear.
        {"big5 kept bytes spelling a character", kReadBig5, "\xC3\xA0\n", ""},
        {"big5 three kept bytes", kReadBig5, "x\xE3\x81\x82y\n", "xy"},
        {"euc-kr kept bytes spelling a character", kReadEucKr, "\xC3\xA0!\n", "!"},
        {"utf-32 lone surrogates", kReadUtf32, std::string("\x00\xD8\0\0\x80\xDC\0\0\n\0\0\0", 12),
         ""},
    };
    for (const auto& c : cases) {
        const std::string file = write("bad", c.bytes);
        LineList list;
        std::uint64_t size = 0;
        ASSERT_EQ(ReadFileLines(file, c.mode, false, size, 0, list), LoadOutcome::Ok);
        ASSERT_EQ(list.count(), 1) << c.name;
        EXPECT_TRUE(SummariseRead(list).undecodable) << c.name;
        EXPECT_EQ(DecodedChars(std::string(list[0].view())), c.decoded) << c.name;
        std::string out;
        const Charset cs{c.mode, false};
        ASSERT_TRUE(EncodeLine(list[0].view(), cs, out, nullptr)) << c.name;
        AppendBreak(list[0].breakKind, cs, out);
        EXPECT_EQ(out, c.bytes) << c.name;
    }
}

TEST_P(WorldCharsets, CharactersAndBreaksAcrossBlocks) {
    ScopedCodePage cp(GetParam());
    // The filler ends one byte before the first block does.
    const std::string filler(16384 - 1, 'x');
    const struct {
        const char* name;
        int mode;
        std::string bytes;       // after the filler
        std::vector<Line> lines; // UTF-8; "F" stands for the filler
    } cases[] = {
        {"big5 pair cut by the boundary", kReadBig5, "\xA4\xA4\n", {{"F中", 3}}},
        {"gb18030 four bytes cut by the boundary",
         kReadGb18030,
         "\x81\x30\x81\x30\n",
         {{"F\xC2\x80", 3}}},
        {"crlf cut by the boundary", kReadEucKr, "\r\n\xB0\xA1", {{"F", 1}, {"가", 0}}},
        {"cr then lf in lf mode", kReadCp1252, "\r\n\x80", {{"F", 1}, {"€", 0}}},
        {"a line over three blocks",
         kReadGb18030,
         "\xD6\xD0" + std::string(16384, 'y') + "\nz",
         {{"F中" + std::string(16384, 'y'), 3}, {"z", 0}}},
    };
    for (const auto& c : cases) {
        std::vector<Line> expected = c.lines;
        for (Line& l : expected)
            if (!l.text.empty() && l.text[0] == 'F')
                l.text = filler + l.text.substr(1);
        const std::vector<Line> got = load(filler + c.bytes, c.mode);
        if (GetParam() == CodePageId::Utf8) {
            EXPECT_EQ(got, expected) << c.name;
            continue;
        }
        // Under CP932 what it cannot hold is escaped: the lines and their ends.
        ASSERT_EQ(got.size(), expected.size()) << c.name;
        for (std::size_t i = 0; i < got.size(); ++i)
            EXPECT_EQ(got[i].kind, expected[i].kind) << c.name << " line " << i;
    }
}

// Files of a few MiB are decoded on a thread of their own, in stretches (cut at line
// ends in the byte sets), while the lines of the stretch before are cut: the lines are those of the
// same text read as UTF-8, a row range's end stops the reading (which then counts as cut short),
// and an abort ends it.
class LargeWorldFiles : public TempFolderTest {};

TEST_F(LargeWorldFiles, DecodedAlongsideTheLineCut) {
    ScopedCodePage cp(CodePageId::Utf8);
    const struct {
        int mode;
        const char* iconv;
        std::string word;
        std::size_t unit; // the bytes of an ASCII character
    } sets[] = {
        {kReadGb18030, "GB18030", "中文\xC2\x80", 1}, // U+0080 takes four bytes
        {kReadBig5, "BIG5", "中文", 1},
        {kReadEucKr, "EUC-KR", "한국어", 1},
        {kReadKoi8r, "KOI8-R", "Русский", 1},
        {kReadUtf32, "UTF-32LE", "中文😀", 4},
        {kReadUtf32, "UTF-32BE", "中文😀", 4},
    };
    constexpr std::size_t kStretch = 256 * 1024;
    for (const auto& set : sets) {
        // Lines of every length up to a few hundred characters with LF, CR LF and CR
        // ends, one line longer than two stretches, and a CR LF whose CR ends the first
        // stretch (256 KiB) and whose LF starts the next one.
        auto lines = [&](std::size_t from, std::size_t size) {
            std::string t;
            for (std::size_t k = from; t.size() < size; ++k) {
                t += std::string(k % 7, ' ') + set.word + std::string(k * 37 % 300, 'a' + k % 26);
                t += k % 5 == 0 ? "\r\n" : k % 11 == 0 ? "\r" : "\n";
                if (k == 2000)
                    t += set.word + std::string(600 * 1024, 'z') + "\n";
            }
            return t;
        };
        const std::string head = lines(0, 50 * 1024), tail = lines(900, 3u << 20);
        const std::size_t encodedHead = Iconv("UTF-8", set.iconv, head).size();
        ASSERT_LT(encodedHead, kStretch - set.unit);
        const std::string text =
            head + std::string((kStretch - set.unit - encodedHead) / set.unit, 'p') + "\r\n" + tail;
        const std::string bytes = Iconv("UTF-8", set.iconv, text);
        ASSERT_EQ(bytes.substr(kStretch - set.unit, 2 * set.unit),
                  Iconv("UTF-8", set.iconv, "\r\n"))
            << set.iconv;
        const std::vector<Line> expected = load(text, kReadUtf8);
        EXPECT_EQ(load(bytes, set.mode), expected) << set.iconv;

        LineList list;
        std::uint64_t size = 0;
        const std::string file = write("input", bytes);
        // Stopped in the first stretch and in the last one (which the decoding read to
        // the end of the file for).
        for (const std::size_t last : {std::size_t{1000}, expected.size() - 5}) {
            ASSERT_EQ(ReadFileLines(file, set.mode, false, size, static_cast<int>(last), list),
                      LoadOutcome::Ok);
            EXPECT_EQ(LinesOf(list), std::vector<Line>(expected.begin(), expected.begin() + last))
                << set.iconv << " up to " << last;
            EXPECT_FALSE(list.source.whole) << set.iconv << " up to " << last;
        }
        ASSERT_EQ(ReadFileLines(file, set.mode, false, size, 0, list), LoadOutcome::Ok);
        EXPECT_TRUE(list.source.whole) << set.iconv;

        std::atomic<bool> abort{true};
        JobContext job;
        job.abort = &abort;
        EXPECT_EQ(ReadFileLines(file, set.mode, false, size, 0, list, job), LoadOutcome::Aborted)
            << set.iconv;
        EXPECT_EQ(list.count(), 0) << set.iconv;
    }
}

TEST_P(WorldCharsets, SetsWithoutUndefinedBytesReadEveryByte) {
    ScopedCodePage cp(GetParam());
    std::string bytes;
    for (int b = 0x20; b < 0x100; ++b)
        bytes.push_back(static_cast<char>(b));
    bytes += '\n';
    for (const int mode : {kReadIso88591, kReadIso885915, kReadKoi8r}) {
        const std::string file = write("every", bytes);
        LineList list;
        std::uint64_t size = 0;
        ASSERT_EQ(ReadFileLines(file, mode, false, size, 0, list), LoadOutcome::Ok);
        ASSERT_EQ(list.count(), 1) << mode;
        if (GetParam() == CodePageId::Utf8) {
            EXPECT_FALSE(SummariseRead(list).undecodable) << mode;
            EXPECT_EQ(std::string(list[0].view()),
                      Iconv(WorldIconvName(mode), "UTF-8", bytes.substr(0, bytes.size() - 1)))
                << mode;
        }
        std::string out;
        ASSERT_TRUE(EncodeLine(list[0].view(), Charset{mode, false}, out, nullptr)) << mode;
        EXPECT_EQ(out + '\n', bytes) << mode;
    }
}

INSTANTIATE_TEST_SUITE_P(CodePages, WorldCharsets,
                         ::testing::Values(CodePageId::Utf8, CodePageId::Cp932),
                         [](const auto& info) { return std::string(CodePageName(info.param)); });

class Utf32Forms : public TempFolderTest {};

TEST_F(Utf32Forms, UnitsBeyondUnicodeAreKeptApartAndNotWritten) {
    ScopedCodePage cp(CodePageId::Utf8);
    const std::string bytes = std::string("a\0\0\0\0\0\x11\0\n\0\0\0\1\0\x11\0\n\0\0\0", 20);
    const std::vector<Line> lines = load(bytes, kReadUtf32);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_NE(lines[0].text.substr(1), lines[1].text);
    std::string out;
    EXPECT_FALSE(EncodeLine(lines[0].text, Charset{kReadUtf32, false}, out, nullptr));
}

TEST_F(Utf32Forms, LinesAcrossBlocks) {
    // Blocks of 256 KiB start after the mark: the boundary falls after 65535 units.
    // In both byte orders: the other one is swapped as it is converted.
    const std::string filler(256 * 1024 / 4 - 1, 'x');
    for (const bool bigEndian : {false, true}) {
        const std::string mark =
            bigEndian ? std::string("\0\0\xFE\xFF", 4) : std::string("\xFF\xFE\0\0", 4);
        auto utf32 = [&](const std::string& utf8) {
            return mark + Iconv("UTF-8", bigEndian ? "UTF-32BE" : "UTF-32LE", utf8);
        };
        const struct {
            const char* name;
            std::string text; // after the filler
            int returnMode;
            std::vector<Line> lines; // "F" stands for the filler
        } cases[] = {
            {"crlf split", "\r\nb", 0, {{"F", 1}, {"b", 0}}},
            {"crlf split in crlf mode", "\r\nb", 1, {{"F", 1}, {"b", 0}}},
            {"crlf split in lf mode", "\r\nb", 3, {{"F\r", 3}, {"b", 0}}},
            {"cr then cr", "\r\rb", 0, {{"F", 2}, {"", 2}, {"b", 0}}},
            {"a character on both sides", "語語\n", 0, {{"F語語", 3}}},
            {"line spans blocks", "yz\nw", 0, {{"Fyz", 3}, {"w", 0}}},
        };
        for (const auto& c : cases) {
            std::vector<Line> expected = c.lines;
            for (Line& l : expected)
                if (!l.text.empty() && l.text[0] == 'F')
                    l.text = filler + l.text.substr(1);
            EXPECT_EQ(load(utf32(filler + c.text), kReadUtf32, c.returnMode), expected)
                << c.name << (bigEndian ? " BE" : " LE");
        }
        ScopedCodePage cp(CodePageId::Cp932);
        const std::vector<Line> lines = load(utf32(filler + "語é\n"), kReadUtf32);
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_EQ(lines[0].text.substr(0, filler.size() + 2), filler + Sjis("語"));
        EXPECT_TRUE(AllUndecodable(lines[0].text.substr(filler.size() + 2)));
    }
}

TEST(Utf32ToUtf8, EveryRangeAtEveryPlaceOfARun) {
    // Units of each length beside one another, so that every lane of a group of units
    // (sixteen, then eight, then the rest) meets every range, under every vector level
    // and in both byte orders; the fillers are the units below U+10000.
    const struct {
        char32_t unit;
        std::string utf8;
    } units[] = {
        {U'A', "A"},
        {0xe9, "\xC3\xA9"},
        {0x7ff, "\xDF\xBF"},
        {0x800, "\xE0\xA0\x80"},
        {0x8a9e, "語"},
        {0xdc80, "\xED\xB2\x80"},
        {0xffff, "\xEF\xBF\xBF"},
        {0x1f600, "\xF0\x9F\x98\x80"},
        {0x110000, "\xF8\x84\x90\x80\x80"},
    };
    constexpr std::size_t kFillers = 7, kRun = 16 + 8 + 3;
    std::string buffer;
    for (VectorLevel level : {VectorLevel::Baseline, VectorLevel::Ssse3, VectorLevel::Avx2}) {
        CapVectorLevel(level);
        for (bool swapped : {false, true}) {
            for (const auto& probe : units) {
                for (std::size_t at = 0; at < kRun; ++at) {
                    std::u32string run;
                    std::string expected;
                    for (std::size_t k = 0; k < kRun; ++k) {
                        const auto& u = k == at ? probe : units[(k * 3 + at) % kFillers];
                        run += swapped ? static_cast<char32_t>(__builtin_bswap32(u.unit)) : u.unit;
                        expected += u.utf8;
                    }
                    EXPECT_EQ(Utf32ToUtf8(run.data(), run.size(), buffer, swapped), expected)
                        << std::hex << static_cast<unsigned>(probe.unit) << " at " << std::dec << at
                        << ", level " << static_cast<int>(level) << ", swapped " << swapped;
                }
            }
        }
    }
    CapVectorLevel(VectorLevel::Avx2);
}

TEST_F(Utf32Forms, AutoTakesTheMarksAndUnmarkedUtf32) {
    ScopedCodePage cp(CodePageId::Utf8);
    const std::string text = "日本語\nabc\n";
    const struct {
        const char* name;
        std::string bytes;
        int mode;
        bool bigEndian;
    } cases[] = {
        {"utf-32le mark", std::string("\xFF\xFE\0\0", 4) + Iconv("UTF-8", "UTF-32LE", text),
         kReadUtf32, false},
        {"utf-32be mark", std::string("\0\0\xFE\xFF", 4) + Iconv("UTF-8", "UTF-32BE", text),
         kReadUtf32, true},
        {"utf-32le bare", Iconv("UTF-8", "UTF-32LE", text), kReadUtf32, false},
        {"utf-32be bare", Iconv("UTF-8", "UTF-32BE", text), kReadUtf32, true},
        {"utf-16le mark", "\xFF\xFE" + Utf16Le(text), kReadUnicode, false},
        {"utf-8 mark", "\xEF\xBB\xBF" + text, kReadUtf8, false},
        {"single-byte text stays native", Iconv("UTF-8", "ISO-8859-1", "café\n"), kReadUtf8, false},
    };
    for (const auto& c : cases) {
        const std::string file = write("auto", c.bytes);
        LineList list;
        std::uint64_t size = 0;
        ASSERT_EQ(ReadFileLines(file, kReadAuto, false, size, 0, list), LoadOutcome::Ok);
        EXPECT_EQ(list.source.mode, c.mode) << c.name;
        EXPECT_EQ(list.source.bigEndian, c.bigEndian) << c.name;
        if (c.mode != kReadUtf8 || c.bytes[0] == '\xEF') {
            EXPECT_EQ(LinesOf(list), SampleLines(text)) << c.name;
        }
    }
}

TEST_F(Utf32Forms, AutoTakesAUtf8MarkUnderCp932) {
    ScopedCodePage cp(CodePageId::Cp932);
    const std::string file = write("mark", "\xEF\xBB\xBF\xE6\x97\xA5\xE6\x9C\xAC\n");
    LineList list;
    std::uint64_t size = 0;
    ASSERT_EQ(ReadFileLines(file, kReadAuto, false, size, 0, list), LoadOutcome::Ok);
    EXPECT_EQ(list.source.mode, kReadUtf8);
    EXPECT_EQ(list.source.prefix, "\xEF\xBB\xBF");
    ASSERT_EQ(list.count(), 1);
    EXPECT_EQ(list[0].view(), Sjis("日本"));
}

} // namespace
