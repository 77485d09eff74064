// The raw lines of a file must be the loader's lines, as bytes: as many, in the same
// places, together the whole file. The patch relies on both.

#include "core/text/RawLines.h"
#include "core/text/Encoding.h"
#include "core/text/FileLoader.h"
#include "support/TempFiles.h"

#include <gtest/gtest.h>

#include <string>
#include <unistd.h>
#include <vector>

using namespace vel;

namespace {

TEST(RawLines, CutWhereTheLoaderCuts) {
    const std::string block(16384, 'x'); // a break across the loader's blocks
    const struct {
        const char* what;
        std::string bytes;
        int readMode;
        std::vector<std::string> lines; // with their breaks
    } cases[] = {
        {"empty", "", kReadUtf8, {}},
        {"mixed breaks, open end", "a\rb\nc\r\nd", kReadUtf8, {"a\r", "b\n", "c\r\n", "d"}},
        {"lf then cr", "a\n\rb", kReadSjis, {"a\n", "\r", "b"}},
        {"cr lf across blocks",
         block.substr(1) + "\r\nz\n",
         kReadUtf8,
         {block.substr(1) + "\r\n", "z\n"}},
        {"byte-order mark in line 1",
         "\xEF\xBB\xBF"
         "a\nb\n",
         kReadAuto,
         {"\xEF\xBB\xBF"
          "a\n",
          "b\n"}},
        {"utf-16le",
         std::string("\xFF\xFE"
                     "a\0\r\0\n\0b\0",
                     10),
         kReadUnicode,
         {std::string("\xFF\xFE"
                      "a\0\r\0\n\0",
                      8),
          std::string("b\0", 2)}},
        {"utf-16be, odd last byte",
         std::string("\xFE\xFF\0a\0\n\0", 7),
         kReadAuto,
         {std::string("\xFE\xFF\0a\0\n", 6), std::string("\0", 1)}},
        {"a 0x0A byte inside a utf-16 unit is no break",
         std::string("\xFF\xFE\x0A\x4E\n\0", 6),
         kReadUnicode,
         {std::string("\xFF\xFE\x0A\x4E\n\0", 6)}},
    };
    const std::string dir = test::MakeTempDir("rawlines");
    for (const auto& c : cases) {
        for (int returnMode = 0; returnMode <= 3; ++returnMode) {
            const std::string file = dir + "/f";
            test::WriteFile(file, c.bytes);
            SetLineBreakMode(returnMode);
            LineList loaded;
            std::uint64_t size = 0;
            ASSERT_EQ(ReadFileLines(file, c.readMode, false, size, 0, loaded), LoadOutcome::Ok);
            RawLines raw;
            ASSERT_EQ(ReadRawFile(file, loaded.source, returnMode, raw), RawOutcome::Ok) << c.what;
            std::string whole;
            for (int i = 0; i < raw.count(); ++i)
                whole += raw.line(i);
            EXPECT_EQ(whole, c.bytes) << c.what;
            EXPECT_EQ(raw.count(), loaded.count()) << c.what << ", line ends " << returnMode;
            if (returnMode == 0) {
                std::vector<std::string> lines;
                for (int i = 0; i < raw.count(); ++i)
                    lines.emplace_back(raw.line(i));
                EXPECT_EQ(lines, c.lines) << c.what;
            }
        }
    }
    SetLineBreakMode(0);
}

TEST(RawLines, AFileChangedSinceItWasReadIsNoLongerTheOne) {
    const std::string file = test::MakeTempDir("rawlines") + "/f";
    test::WriteFile(file, "one\ntwo\n");
    LineList loaded;
    std::uint64_t size = 0;
    ASSERT_EQ(ReadFileLines(file, kReadUtf8, false, size, 0, loaded), LoadOutcome::Ok);
    test::WriteFile(file, "one\nTWO\n"); // the same size
    RawLines raw;
    EXPECT_EQ(ReadRawFile(file, loaded.source, 0, raw), RawOutcome::Changed);
    ::unlink(file.c_str());
    EXPECT_EQ(ReadRawFile(file, loaded.source, 0, raw), RawOutcome::CannotRead);
}

} // namespace
