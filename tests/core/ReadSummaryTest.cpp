// What a side was read as: the character set, the line ends, the mark, and bytes that did
// not decode, from real files through the loader under both internal code pages.

#include "core/text/ReadSummary.h"

#include "TextTestSupport.h"

#include "core/text/Encoding.h"

#include <gtest/gtest.h>

namespace vel::testing {
namespace {

class ReadSummaryTest : public TempFolderTest {
protected:
    std::string Describe(const std::string& bytes, int mode) {
        const std::string file = write("input", bytes);
        SetLineBreakMode(0);
        LineList list;
        std::uint64_t size = 0;
        EXPECT_EQ(ReadFileLines(file, mode, false, size, 0, list), LoadOutcome::Ok);
        return DescribeRead(SummariseRead(list), mode == kReadAuto,
                            [](const char* text) { return std::string(text); });
    }
};

TEST_F(ReadSummaryTest, CharsetLineEndsMarkAndUndecodableBytes) {
    const std::string sjis = "abc\r\n\x82\xa0\x82\xa2\r\n"; // "あい"
    const std::string utf8 = "abc\n\xE3\x81\x82\n";         // "あ"
    struct Case {
        const char* what;
        std::string bytes;
        int mode;
        const char* utf8Page;  // under the internal code page UTF-8
        const char* cp932Page; // under CP932
    } const cases[] = {
        {"Shift-JIS read as UTF-8", sjis, kReadUtf8,
         "UTF-8, CR LF, undecodable bytes: read with <Auto>", "UTF-8, CR LF"},
        {"Shift-JIS found by <Auto>", sjis, kReadAuto, "Shift-JIS, CR LF", "Shift-JIS, CR LF"},
        {"UTF-8 read as Shift-JIS", utf8, kReadSjis,
         "Shift-JIS, LF, undecodable bytes: read with <Auto>",
         "Shift-JIS, LF, undecodable bytes: read with <Auto>"},
        {"a UTF-8 mark",
         "\xEF\xBB\xBF"
         "a\r\nb\n",
         kReadUtf8, "UTF-8, mixed line ends, BOM", "UTF-8, mixed line ends, BOM"},
        // <Auto> would not read it either.
        {"a NUL byte and bytes that do not decode",
         std::string("\x7F"
                     "ELF\0\xE9\xFE\n",
                     8),
         kReadUtf8, "UTF-8, LF, undecodable bytes", "UTF-8, LF, undecodable bytes"},
        {"no line end", "abc", kReadUtf8, "UTF-8, no line end", "UTF-8, no line end"},
        {"UTF-16 with its mark",
         std::string("\xFF\xFE"
                     "a\0\r\0\0",
                     7),
         kReadAuto, "UTF-16LE, CR, BOM", "UTF-16LE, CR, BOM"},
    };
    for (CodePageId id : {CodePageId::Utf8, CodePageId::Cp932}) {
        ScopedCodePage page(id);
        for (const Case& c : cases)
            EXPECT_EQ(Describe(c.bytes, c.mode), id == CodePageId::Utf8 ? c.utf8Page : c.cp932Page)
                << c.what << " (" << CodePageName(id) << ")";
    }
}

TEST_F(ReadSummaryTest, ALongFileIsSeenWholeWhereverItsOddLineStands) {
    // A long file's lines are looked at in stretches: the one line that differs is found
    // at the start, at the ends of the stretches and at the end alike.
    ScopedCodePage page(CodePageId::Utf8);
    const int lines = 600000;
    for (int odd : {0, 1, 131071, 131072, 149999, 150000, 300000, 450000, lines - 1}) {
        for (bool bad : {false, true}) {
            std::string bytes;
            bytes.reserve(static_cast<std::size_t>(lines) * 4);
            for (int i = 0; i < lines; ++i)
                bytes += i != odd ? "ab\n" : bad ? "a\xFF\n" : "ab\r\n";
            EXPECT_EQ(Describe(bytes, kReadUtf8),
                      bad ? "UTF-8, LF, undecodable bytes: read with <Auto>"
                          : "UTF-8, mixed line ends")
                << "line " << odd;
        }
    }
}

} // namespace
} // namespace vel::testing
