// File names between the file system's encoding and the internal code page: converted
// where both hold the character, escaped (and restored) where one does not, and never
// changed when both are the same.

#include "core/paths/SystemNames.h"
#include "TextTestSupport.h"
#include "core/paths/PathHelpers.h"
#include "core/text/CodePage.h"
#include "support/TempFiles.h"

#include <gtest/gtest.h>

#include <string>

namespace vel {
namespace {

// The file system's encoding for one test.
class ScopedSystemNames {
public:
    explicit ScopedSystemNames(CodePageId id) : old_(SystemNameCodePage()) {
        SetSystemNameCodePage(id);
    }
    ~ScopedSystemNames() { SetSystemNameCodePage(old_); }

private:
    CodePageId old_;
};

TEST(SystemNames, ConvertedWhereBothHoldTheCharacterEscapedWhereNot) {
    constexpr CodePageId kUtf8 = CodePageId::Utf8, kCp932 = CodePageId::Cp932;
    const struct {
        const char* name;
        CodePageId system, internal;
        std::string systemName, internalName;
    } cases[] = {
        // A UTF-8 file system under CP932.
        {"ASCII", kUtf8, kCp932, "/tmp/a b.txt", "/tmp/a b.txt"},
        // あ: its CP932 trail byte is no longer a lead byte of a UTF-8 form.
        {"hiragana", kUtf8, kCp932, "/x/\xE3\x81\x82", "/x/\x82\xA0"},
        {"NEC row 13", kUtf8, kCp932, "\xE2\x91\xA0", "\x87\x40"},
        // Characters CP932 lacks, and bytes that are no UTF-8, are escaped.
        {"hangul", kUtf8, kCp932, "\xED\x95\x9C/",
         "\xFF"
         "ED\xFF"
         "95\xFF"
         "9C/"},
        {"emoji", kUtf8, kCp932, "\xF0\x9F\x98\x80",
         "\xFF"
         "F0\xFF"
         "9F\xFF"
         "98\xFF"
         "80"},
        {"bad bytes", kUtf8, kCp932, "a\xFF\xC3",
         "a\xFF"
         "FF\xFF"
         "C3"},
        // U+2016 and U+2225 share one CP932 code: one of them cannot come back.
        {"many to one", kUtf8, kCp932, "\xE2\x80\x96",
         "\xFF"
         "E2\xFF"
         "80\xFF"
         "96"},
        // A Shift-JIS file system under UTF-8.
        {"kanji", kCp932, kUtf8, "\x93\xFA\x96\x7B", "\xE6\x97\xA5\xE6\x9C\xAC"},
        {"half-width katakana", kCp932, kUtf8, "\xB1", "\xEF\xBD\xB1"},
        {"backslash trail", kCp932, kUtf8, "\x95\x5C", "\xE8\xA1\xA8"},
        {"undecodable", kCp932, kUtf8, "\x80\xA0",
         "\xFF"
         "80\xFF"
         "A0"},
        {"lead before a slash", kCp932, kUtf8, "\x81/",
         "\xFF"
         "81/"},
    };
    for (auto& c : cases) {
        ScopedSystemNames fs(c.system);
        testing::ScopedCodePage cp(c.internal);
        EXPECT_EQ(NameFromSystem(c.systemName), c.internalName) << c.name;
        EXPECT_EQ(NameToSystem(c.internalName), c.systemName) << c.name;
        // Whatever an internal path holds, "/" is where it was.
        EXPECT_EQ(GetParentFolder(NameFromSystem(c.systemName + "/f")),
                  NameFromSystem(c.systemName))
            << c.name;
    }
}

TEST(SystemNames, SameEncodingPassesUnchanged) {
    for (CodePageId id : {CodePageId::Utf8, CodePageId::Cp932}) {
        ScopedSystemNames fs(id);
        testing::ScopedCodePage cp(id);
        const std::string bytes = "\xFF"
                                  "FF\x82\xA0\xE3\x81";
        EXPECT_EQ(NameFromSystem(bytes), bytes);
        EXPECT_EQ(NameToSystem(bytes), bytes);
    }
}

TEST(SystemNames, EveryFileCanStillBeOpened) {
    // Real files whose names CP932 holds, lacks, or that are no UTF-8 at all.
    ScopedSystemNames fs(CodePageId::Utf8);
    testing::ScopedCodePage cp(CodePageId::Cp932);
    const std::string dir = test::MakeTempDir("names");
    for (const std::string name : {"\xE3\x81\x82", "\xED\x95\x9C", "x\xFF", "\xE2\x91\xA0"}) {
        test::WriteFile(dir + "/" + name, "1");
        const std::string internal = NameFromSystem(dir + "/" + name);
        EXPECT_TRUE(IsExistingFile(internal)) << name;
        EXPECT_EQ(NameToSystem(internal), dir + "/" + name);
    }
}

} // namespace
} // namespace vel
