#pragma once
// Helpers of the loader and encoding tests: a temporary folder with real files, strict
// iconv conversions to prepare inputs, and the internal code page for one test.

#include "core/text/CodePage.h"
#include "core/text/FileLoader.h"
#include "support/Iconv.h"
#include "support/ScopedCodePage.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vel::testing {

using vel::test::Iconv;
using vel::test::ScopedCodePage;
using vel::test::Sjis;
using vel::test::Utf16Be;
using vel::test::Utf16Le;

inline const char* CodePageName(CodePageId id) {
    return id == CodePageId::Utf8 ? "Utf8" : "Cp932";
}

// A line as the tests expect it: its bytes (empty for an absent text) and breakKind.
struct Line {
    std::string text;
    int kind;
    bool operator==(const Line& o) const { return text == o.text && kind == o.kind; }
};

inline std::ostream& operator<<(std::ostream& os, const Line& l) {
    os << '"';
    for (unsigned char c : l.text) {
        if (c >= 0x20 && c < 0x7f)
            os << c;
        else
            os << "\\x"
               << "0123456789ABCDEF"[c >> 4] << "0123456789ABCDEF"[c & 15];
    }
    return os << "\"/" << l.kind;
}

inline std::vector<Line> LinesOf(const LineList& list) {
    std::vector<Line> lines;
    for (const LineRecord& r : list.records())
        lines.push_back({std::string(r.view()), r.breakKind});
    return lines;
}

// A fresh folder per test, removed with everything in it afterwards.
class TempFolderTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_FALSE(dir_.path().empty()); }

    std::string write(const std::string& name, const std::string& bytes) {
        return dir_.write(name, bytes);
    }
    std::string path(const std::string& name) const { return dir_.at(name); }

    // Loads a file as text and returns its lines; the outcome must be Ok.
    std::vector<Line> load(const std::string& bytes, int mode, int returnMode = 0,
                           int lastLine = 0) {
        std::string file = write("input", bytes);
        SetLineBreakMode(returnMode);
        LineList list;
        std::uint64_t size = 1;
        EXPECT_EQ(ReadFileLines(file, mode, false, size, lastLine, list), LoadOutcome::Ok);
        EXPECT_EQ(size, bytes.size());
        CheckRecords(list);
        return LinesOf(list);
    }

    // What every loaded text list holds: line numbers follow the index, texts are
    // present exactly when not empty and NUL-terminated after their length (a NUL inside
    // is a byte of the line), nothing is paired or hashed yet.
    static void CheckRecords(const LineList& list) {
        for (const LineRecord& r : list.records()) {
            ASSERT_EQ(r.text == nullptr, r.length == 0);
            if (r.text) {
                ASSERT_EQ(r.text[r.length], '\0');
            }
            ASSERT_EQ(r.partner, kNoLine);
            ASSERT_EQ(r.hashReady, 0);
            ASSERT_EQ(r.chosen, 0);
            ASSERT_LE(r.breakKind, 3);
        }
    }

    vel::test::TempFolder dir_{"vel-text"};
};

} // namespace vel::testing
