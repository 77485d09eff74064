#include "JobRecorders.h"
#include "TextTestSupport.h"

#include "core/text/Encoding.h"

#include <gtest/gtest.h>

#include <climits>
#include <stdexcept>

#include <sys/stat.h>
#include <unistd.h>

using namespace vel;
using namespace vel::testing;

namespace {

constexpr std::size_t kBlock = 16384;

struct BreakCase {
    const char* name;
    std::string bytes;
    int returnMode;
    std::vector<Line> lines;
};

class LoaderBreaks : public TempFolderTest {};

TEST_F(LoaderBreaks, ReturnModes) {
    const BreakCase cases[] = {
        {"empty file", "", 0, {}},
        {"crlf then last line", "a\r\nb", 0, {{"a", 1}, {"b", 0}}},
        {"empty line between", "a\r\n\r\nb", 0, {{"a", 1}, {"", 1}, {"b", 1 - 1}}},
        {"cr, lf and crlf", "a\rb\nc\r\n", 0, {{"a", 2}, {"b", 3}, {"c", 1}}},
        {"lf cr is two breaks", "a\n\rb", 0, {{"a", 3}, {"", 2}, {"b", 0}}},
        {"final cr", "a\r", 0, {{"a", 2}}},
        {"two lf", "a\n\n", 0, {{"a", 3}, {"", 3}}},
        {"lf mode keeps cr", "a\r\nb\r\n", 3, {{"a\r", 3}, {"b\r", 3}}},
        {"cr mode keeps lf", "a\r\nb\r\n", 2, {{"a", 2}, {"\nb", 2}, {"\n", 0}}},
        {"crlf mode keeps lone lf", "a\nb\r\nc", 1, {{"a\nb", 1}, {"c", 0}}},
        {"crlf mode keeps lone cr", "a\rb\r", 1, {{"a\rb\r", 0}}},
        {"crlf mode after cr", "a\r\r\nb", 1, {{"a\r", 1}, {"b", 0}}},
    };
    for (const BreakCase& c : cases)
        EXPECT_EQ(load(c.bytes, kReadSjis, c.returnMode), c.lines) << c.name;
}

TEST_F(LoaderBreaks, EmptyLineHasNoText) {
    std::string file = write("e", "\n\nx");
    SetLineBreakMode(0);
    LineList list;
    std::uint64_t size = 0;
    ASSERT_EQ(ReadFileLines(file, kReadSjis, false, size, 0, list), LoadOutcome::Ok);
    ASSERT_EQ(list.count(), 3);
    EXPECT_TRUE(list[0].absent());
    EXPECT_FALSE(list[2].absent());
    EXPECT_STREQ(list[2].text, "x");
}

// Files whose first block ends in `tail`: the filler line takes the rest of the block.
// "F" in the expected texts stands for the filler.
struct BoundaryCase {
    const char* name;
    std::string tail; // the last bytes of the first block
    std::string next; // what follows the first block
    int returnMode;
    std::vector<Line> lines;
};

TEST_F(LoaderBreaks, BlockBoundaries) {
    const BoundaryCase cases[] = {
        {"crlf split", "\r", "\nb", 0, {{"F", 1}, {"b", 0}}},
        {"crlf split in crlf mode", "\r", "\nb", 1, {{"F", 1}, {"b", 0}}},
        {"crlf split in lf mode", "\r", "\nb", 3, {{"F\r", 3}, {"b", 0}}},
        {"crlf split in cr mode", "\r", "\nb", 2, {{"F", 2}, {"\nb", 0}}},
        {"two lf split", "\n", "\nb", 0, {{"F", 3}, {"", 3}, {"b", 0}}},
        {"cr then cr", "\r", "\rb", 0, {{"F", 2}, {"", 2}, {"b", 0}}},
        {"crlf inside", "\r\n", "b", 0, {{"F", 1}, {"b", 0}}},
        {"crlf ends the file", "\r\n", "", 0, {{"F", 1}}},
        {"cr ends the file", "\r", "", 0, {{"F", 2}}},
        {"cr alone ends the file in crlf mode", "\r", "", 1, {{"F\r", 0}}},
        {"line spans blocks", "y", "z\nw", 0, {{"Fyz", 3}, {"w", 0}}},
    };
    for (const BoundaryCase& c : cases) {
        std::string filler(kBlock - c.tail.size(), 'x');
        std::vector<Line> expected = c.lines;
        for (Line& l : expected)
            if (!l.text.empty() && l.text[0] == 'F')
                l.text = filler + l.text.substr(1);
        std::string bytes = filler + c.tail + c.next;
        EXPECT_EQ(load(bytes, kReadSjis, c.returnMode), expected) << c.name;
    }
}

TEST_F(LoaderBreaks, NulIsAByteOfItsLine) {
    // In the first block, the last block, a line that spans two blocks, and a line of
    // NULs alone: every byte is kept, and the lines after a NUL are still found.
    std::string first = std::string(100, 'a') + '\0' + "kept\nkept\r\n";
    const std::string spanning = std::string("s\0", 2) + std::string(20, 'z');
    const std::string filler(kBlock - first.size() - 10, 'f');
    std::string bytes = first + filler + "\n" + spanning + "\n" + std::string(3, '\0') + "\nb";
    std::vector<Line> expected = {{std::string(100, 'a') + '\0' + "kept", 3},
                                  {"kept", 1},
                                  {filler, 3},
                                  {spanning, 3},
                                  {std::string(3, '\0'), 3},
                                  {"b", 0}};
    for (int mode : {kReadSjis, kReadEuc, kReadJis, kReadUtf8})
        EXPECT_EQ(load(bytes, mode), expected) << "mode " << mode;
    EXPECT_EQ(load(std::string("ab\0cd\nef", 8), kReadSjis),
              (std::vector<Line>{{std::string("ab\0cd", 5), 3}, {"ef", 0}}));
}

TEST_F(LoaderBreaks, LastLine) {
    std::string ten;
    for (int i = 1; i <= 10; ++i)
        ten += "line " + std::to_string(i) + "\n";
    const struct {
        int lastLine;
        std::size_t count;
    } cases[] = {{3, 3}, {1, 1}, {0, 10}, {10, 10}, {11, 10}, {-1, 10}};
    for (const auto& c : cases) {
        std::vector<Line> lines = load(ten, kReadSjis, 0, c.lastLine);
        ASSERT_EQ(lines.size(), c.count) << c.lastLine;
        EXPECT_EQ(lines.back().text, "line " + std::to_string(c.count));
    }
    // The limit also holds for a line cut by a block boundary and for UTF-16.
    std::string longLines = std::string(kBlock + 10, 'q') + "\nr\ns\n";
    EXPECT_EQ(load(longLines, kReadSjis, 0, 2).size(), 2u);
    EXPECT_EQ(load("\xFF\xFE" + Utf16Le(ten), kReadUnicode, 0, 3).size(), 3u);
}

TEST(LoaderLineList, TextsStayWhereTheyWereStored) {
    // Result rows keep pointers to the texts: growing the list must never move them.
    LineList list;
    const std::string big(200 * 1024, 'b'); // larger than a chunk's quarter: a chunk of its own
    list.appendLine("first", 1);
    const char* first = list[0].text;
    for (int i = 0; i < 100000; ++i)
        list.appendLine(i == 500 ? std::string_view(big) : std::string_view("line"), 3);
    EXPECT_EQ(list[0].text, first);
    EXPECT_STREQ(first, "first");
    EXPECT_EQ(list[501].view(), big);
    EXPECT_EQ(list[501].text[big.size()], '\0');
    EXPECT_EQ(list[502].view(), "line");
    EXPECT_EQ(list[100000].view(), "line");
    list.appendLine("", 1);
    EXPECT_TRUE(list[list.count() - 1].absent());
    list.clear();
    EXPECT_TRUE(list.empty());
}

TEST(LoaderLineList, RefusesATextBeyondThirtyTwoBits) {
    // The length is refused before a byte is read, so a short buffer is enough here.
    LineList list;
    list.appendLine("kept", 3);
    const char buffer[8] = "xxxxxxx";
    const std::size_t tooLong = static_cast<std::size_t>(INT32_MAX) + 1;
    EXPECT_THROW(list.appendLine(buffer, tooLong, 3), std::length_error);
    ASSERT_EQ(list.count(), 1);
    EXPECT_EQ(list[0].view(), "kept");
}

class LoaderUnicode : public TempFolderTest {};

TEST_F(LoaderUnicode, ByteOrderMarks) {
    const std::vector<Line> ab = {{"a", 1}, {"b", 0}};
    const struct {
        const char* name;
        std::string bytes;
        int mode;
        std::vector<Line> lines;
    } cases[] = {
        {"auto little-endian", "\xFF\xFE" + Utf16Le("a\r\nb"), kReadAuto, ab},
        {"auto big-endian", "\xFE\xFF" + Utf16Be("a\r\nb"), kReadAuto, ab},
        {"auto without mark", Utf16Le("a\r\nb"), kReadAuto, ab},
        {"unicode little-endian", "\xFF\xFE" + Utf16Le("a\r\nb"), kReadUnicode, ab},
        {"unicode big-endian", "\xFE\xFF" + Utf16Be("a\r\nb"), kReadUnicode, ab},
        {"unicode without mark", Utf16Le("a\r\nb"), kReadUnicode, ab},
        {"auto utf-8 mark skipped", "\xEF\xBB\xBF\xE3\x81\x82\n", kReadAuto, {{"\xE3\x81\x82", 3}}},
        {"utf-8 mark kept", "\xEF\xBB\xBFz\n", kReadUtf8, {{"\xEF\xBB\xBFz", 3}}},
        {"mark alone is no mark", "\xFF\xFE", kReadAuto, {{"\xFF\xFE", 0}}},
        {"lone surrogate kept",
         "\xFF\xFE" + std::string("\x3d\xd8") + Utf16Le("a"),
         kReadUnicode,
         {{"\xed\xa0\xbd"
           "a",
           0}}},
        {"odd last byte kept", "\xFF\xFE" + Utf16Le("ab") + "c", kReadUnicode, {{"abc", 0}}},
        {"nul unit kept",
         "\xFF\xFE" + Utf16Le("ab") + std::string(2, '\0') + Utf16Le("cd\n\xE3\x81\x82") +
             std::string(2, '\0'),
         kReadUnicode,
         {{std::string("ab\0cd", 5), 3}, {std::string("\xE3\x81\x82\0", 4), 0}}},
        {"nul unit kept big-endian",
         "\xFE\xFF" + Utf16Be(std::string("x\0y", 3)),
         kReadUnicode,
         {{std::string("x\0y", 3), 0}}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(load(c.bytes, c.mode), c.lines) << c.name;
}

TEST_F(LoaderUnicode, ReturnModesCutUnits) {
    // The separators of each return-code mode apply to 16-bit units in both byte orders.
    const std::string text = "a\r\nb\rc\nd";
    const struct {
        int returnMode;
        std::vector<Line> lines;
    } cases[] = {
        {0, {{"a", 1}, {"b", 2}, {"c", 3}, {"d", 0}}},
        {1, {{"a", 1}, {"b\rc\nd", 0}}},
        {2, {{"a", 2}, {"\nb", 2}, {"c\nd", 0}}},
        {3, {{"a\r", 3}, {"b\rc", 3}, {"d", 0}}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(load("\xFF\xFE" + Utf16Le(text), kReadUnicode, c.returnMode), c.lines)
            << c.returnMode;
        EXPECT_EQ(load("\xFE\xFF" + Utf16Be(text), kReadAuto, c.returnMode), c.lines)
            << c.returnMode << " big-endian";
    }
}

TEST_F(LoaderUnicode, BlockBoundaries) {
    // Blocks start after the mark: the boundary falls after 8191 units.
    const std::string filler(kBlock / 2 - 1, 'x');
    const std::string smile = "\xf0\x9f\x98\x80";
    EXPECT_EQ(load("\xFF\xFE" + Utf16Le(filler + "\r\nb"), kReadUnicode),
              (std::vector<Line>{{filler, 1}, {"b", 0}}));
    EXPECT_EQ(load("\xFE\xFF" + Utf16Be(filler + "\n\nb"), kReadUnicode),
              (std::vector<Line>{{filler, 3}, {"", 3}, {"b", 0}}));
    // A surrogate pair cut by the boundary stays one character.
    EXPECT_EQ(load("\xFF\xFE" + Utf16Le(filler + smile + "\n"), kReadUnicode),
              (std::vector<Line>{{filler + smile, 3}}));
    {
        ScopedCodePage cp(CodePageId::Cp932);
        EXPECT_EQ(load("\xFF\xFE" + Utf16Le(filler + "\xe3\x81\x82" + "\n"), kReadUnicode),
                  (std::vector<Line>{{filler + "\x82\xa0", 3}}));
    }
}

TEST_F(LoaderUnicode, MultibyteCharacterAcrossBlocks) {
    const std::string filler(kBlock - 1, 'x');
    EXPECT_EQ(load(filler + "\x82\xa0\n", kReadSjis),
              (std::vector<Line>{{filler + "\xe3\x81\x82", 3}}));
    EXPECT_EQ(load(filler + "\xb0\xa1\n", kReadEuc),
              (std::vector<Line>{{filler + "\xe4\xba\x9c", 3}}));
}

// One Japanese text in every encoding must load to the same lines.
const char* const kJapanese = "日本語のテキスト\n"
                              "全角ＡＢＣ１２３と半角abc\r\n"
                              "\n"
                              "漢字　かな　カナ、記号「」・ー\n"
                              "最後の行";

struct FormCase {
    const char* name;
    int mode;
    std::string (*make)(const std::string& utf8);
    bool detectedUnderCp932; // <Auto> finds it under CP932 too
};

std::string AsUtf8(const std::string& s) {
    return s;
}
std::string AsEuc(const std::string& s) {
    return Iconv("UTF-8", "EUC-JP-MS", s);
}
std::string AsJis(const std::string& s) {
    return Iconv("UTF-8", "ISO-2022-JP", s);
}
std::string AsLe(const std::string& s) {
    return "\xFF\xFE" + Utf16Le(s);
}
std::string AsBe(const std::string& s) {
    return "\xFE\xFF" + Utf16Be(s);
}
std::string AsLeBare(const std::string& s) {
    return Utf16Le(s);
}

const FormCase kForms[] = {
    {"sjis", kReadSjis, Sjis, true},        {"euc", kReadEuc, AsEuc, true},
    {"jis", kReadJis, AsJis, true},         {"utf-16le", kReadUnicode, AsLe, true},
    {"utf-16be", kReadUnicode, AsBe, true}, {"utf-16le without mark", kReadUnicode, AsLeBare, true},
    {"utf-8", kReadUtf8, AsUtf8, false},
};

class LoaderForms : public TempFolderTest, public ::testing::WithParamInterface<CodePageId> {};

TEST_P(LoaderForms, EveryReadModeGivesTheSameLines) {
    ScopedCodePage cp(GetParam());
    std::vector<Line> expected;
    {
        ScopedCodePage utf8(CodePageId::Utf8);
        expected = load(kJapanese, kReadUtf8);
    }
    ASSERT_EQ(expected.size(), 5u);
    if (GetParam() == CodePageId::Cp932)
        for (Line& l : expected)
            l.text = Sjis(l.text);
    for (const FormCase& f : kForms) {
        std::string bytes = f.make(kJapanese);
        EXPECT_EQ(load(bytes, f.mode), expected) << f.name;
        if (f.detectedUnderCp932 || GetParam() == CodePageId::Utf8) {
            EXPECT_EQ(load(bytes, kReadAuto), expected) << f.name << " <Auto>";
        }
    }
}

INSTANTIATE_TEST_SUITE_P(CodePages, LoaderForms,
                         ::testing::Values(CodePageId::Utf8, CodePageId::Cp932),
                         [](const auto& info) { return std::string(CodePageName(info.param)); });

class LoaderBinary : public TempFolderTest {
protected:
    LineList loadBinary(const std::string& bytes, int binSize) {
        std::string file = write("bin", bytes);
        LineList list;
        std::uint64_t size = 0;
        EXPECT_EQ(ReadFileLines(file, binSize, true, size, 2, list), LoadOutcome::Ok);
        EXPECT_EQ(size, bytes.size());
        return list;
    }
};

TEST_F(LoaderBinary, HashesOfEveryMatchSize) {
    const struct {
        int binSize;
        std::string bytes;
        std::vector<std::int32_t> hashes;
    } cases[] = {
        {1, "AB", {65, 16641}},
        {0, "\x01\x02\x03\x04", {1, 2, 3, 4}},
        {1, "\x01\x02\x03\x04", {1, 257, 513, 769}},
        {2, "\x01\x02\x03\x04", {1, 65537, 131328, 197119}},
        {3, "\x01\x02\x03\x04", {1, 16777217, 33619968, 50462974}},
        {3, "\xff\xff\xff\xff", {255, -16777216, -65791, -766}},
    };
    for (const auto& c : cases) {
        LineList list = loadBinary(c.bytes, c.binSize);
        ASSERT_EQ(list.count(), 0);
        ASSERT_EQ(list.bytes().count(), static_cast<int>(c.bytes.size()));
        for (int i = 0; i < list.bytes().count(); ++i)
            EXPECT_EQ(list.bytes().hash(i), c.hashes[static_cast<std::size_t>(i)])
                << c.binSize << " byte " << i;
    }
}

TEST_F(LoaderBinary, RecordsAcrossBlocks) {
    std::string bytes;
    for (std::size_t i = 0; i < kBlock + 3; ++i)
        bytes.push_back(static_cast<char>(i * 7 + 1));
    LineList list = loadBinary(bytes, 3);
    const ByteList& read = list.bytes();
    ASSERT_EQ(read.count(), static_cast<int>(bytes.size())); // lastLine has no effect
    for (int i = 0; i < read.count(); ++i) {
        auto at = [&](int k) -> std::uint32_t {
            return k >= 0 ? static_cast<unsigned char>(bytes[static_cast<std::size_t>(k)]) : 0;
        };
        std::uint32_t h = at(i) + 16777215u * at(i - 1) + 65535u * at(i - 2) + 255u * at(i - 3);
        ASSERT_EQ(read.hash(i), static_cast<std::int32_t>(h)) << i;
        ASSERT_EQ(read[i].byte, at(i));
        ASSERT_EQ(read[i].chosen, 0);
        ASSERT_EQ(read[i].partner, kNoLine);
    }
}

class LoaderFailures : public TempFolderTest {
protected:
    LoadOutcome outcome(const std::string& file, int mode = kReadAuto, bool binary = false,
                        const JobContext& job = JobContext()) {
        LineList list;
        list.appendLine("stale", 3);
        std::uint64_t size = 99;
        LoadOutcome o = ReadFileLines(file, mode, binary, size, 0, list, job);
        EXPECT_EQ(list.empty(), o != LoadOutcome::Ok);
        if (o == LoadOutcome::CannotOpen) {
            EXPECT_EQ(size, 0u);
        }
        return o;
    }
};

TEST_F(LoaderFailures, NotAReadableFile) {
    std::string fifo = path("fifo");
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    for (bool binary : {false, true}) {
        EXPECT_EQ(outcome(path("missing"), kReadAuto, binary), LoadOutcome::CannotOpen);
        EXPECT_EQ(outcome(dir_.path(), kReadAuto, binary), LoadOutcome::CannotOpen);
        EXPECT_EQ(outcome(fifo, kReadAuto, binary), LoadOutcome::CannotOpen);
        EXPECT_EQ(outcome("/dev/zero", kReadSjis, binary), LoadOutcome::CannotOpen);
    }
    if (geteuid() != 0) { // root reads every file
        std::string locked = write("locked", "secret\n");
        ASSERT_EQ(chmod(locked.c_str(), 0), 0);
        EXPECT_EQ(outcome(locked), LoadOutcome::CannotOpen);
    }
}

TEST_F(LoaderFailures, ReadErrorAfterOpening) {
    // This process's memory file opens as a regular file, but address 0 cannot be read.
    for (bool binary : {false, true})
        EXPECT_EQ(outcome("/proc/self/mem", kReadSjis, binary), LoadOutcome::ReadError);
}

TEST_F(LoaderFailures, AbortEmptiesTheListAndReportsNothing) {
    std::string file = write("big", std::string(3 * kBlock, 'a') + "\n");
    jobtest::RecordedJob job;
    job.abort = true;
    for (int mode : {kReadSjis, kReadUnicode, kReadAuto})
        EXPECT_EQ(outcome(file, mode, false, job.context()), LoadOutcome::Aborted) << mode;
    EXPECT_EQ(outcome(file, 0, true, job.context()), LoadOutcome::Aborted);
    // The end is the job's to report, once.
    EXPECT_TRUE(job.progress.ends().empty());
    EXPECT_TRUE(job.progress.percents().empty());
    job.abort = false;
    EXPECT_EQ(outcome(file, kReadSjis, false, job.context()), LoadOutcome::Ok);
}

class LoaderBadInput : public TempFolderTest, public ::testing::WithParamInterface<CodePageId> {};

TEST_P(LoaderBadInput, BrokenSequencesAreKept) {
    ScopedCodePage cp(GetParam());
    bool utf8 = GetParam() == CodePageId::Utf8;
    const struct {
        const char* name;
        std::string bytes;
        int mode;
        std::string underUtf8, underCp932; // the one line expected
    } cases[] = {
        {"sjis lead at the end", "ab\x82", kReadSjis, "ab\x82", "ab\x82"},
        {"sjis undefined byte", "a\x80z", kReadSjis, "a\x80z", "a\x80z"},
        {"euc lead at the end", "ab\xe0", kReadEuc, "ab\xe0", "ab\xe0"},
        {"jis stray escape", "a\x1b", kReadJis, "a\x1b", "a\x1b"},
        {"jis cut pair", "\x1b$B0", kReadJis, "0", "0"},
        {"utf-8 cut", "a\xe3\x81", kReadUtf8, "a\xe3\x81", "a\xe3\x81"},
        {"utf-8 not in cp932", "\xc3\xa9", kReadUtf8, "\xc3\xa9", "\xc3\xa9"},
        {"utf-16 lone low", std::string("\xFF\xFE\x00\xdc", 4), kReadUnicode, "\xed\xb0\x80",
         "\xed\xb0\x80"},
    };
    for (const auto& c : cases) {
        std::vector<Line> lines = load(c.bytes, c.mode);
        ASSERT_EQ(lines.size(), 1u) << c.name;
        EXPECT_EQ(lines[0].text, utf8 ? c.underUtf8 : c.underCp932) << c.name;
    }
}

TEST_P(LoaderBadInput, AnyBytesInAnyModeGiveLines) {
    ScopedCodePage cp(GetParam());
    std::string noise;
    std::uint32_t seed = 12345;
    for (int i = 0; i < 3 * 16384 + 77; ++i) {
        seed = seed * 1103515245u + 12345u;
        noise.push_back(static_cast<char>(seed >> 16));
    }
    const std::string inputs[] = {
        noise,
        "\x1b$B\x1b$\x1b(\x0e\x0f\x8e\x8f\xa1\n\xfe\xff\r\x1b",
        std::string("\xFF\xFE\x3d\xd8\r\x00\n\x00\x00\xdc", 10),
        "\xFE\xFF\xd8\x3d",
        std::string(10 * 1000 * 1000, 'w'), // one 10 MB line without a break
    };
    for (const std::string& in : inputs)
        for (int mode = 0; mode <= 5; ++mode)
            for (int returnMode = 0; returnMode <= 3; ++returnMode)
                load(in, mode, returnMode);
    std::vector<Line> big = load(inputs[4], kReadSjis);
    ASSERT_EQ(big.size(), 1u);
    EXPECT_EQ(big[0], (Line{inputs[4], 0}));
}

INSTANTIATE_TEST_SUITE_P(CodePages, LoaderBadInput,
                         ::testing::Values(CodePageId::Utf8, CodePageId::Cp932),
                         [](const auto& info) { return std::string(CodePageName(info.param)); });

} // namespace
