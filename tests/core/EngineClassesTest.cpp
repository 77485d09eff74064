// Similarity classes: lines of one file that read alike to a neighbour's score share a
// class, and classes are numbered in the order of their hashes.

#include "EngineTestSupport.h"
#include "core/engine/SimilarityClasses.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vel {
namespace {

using enginetest::MakeList;

// Which of the lines share a class: for each line, the first line of its class.
std::vector<int> FirstOfClass(const SimilarityClasses& c) {
    std::vector<int> first;
    for (std::size_t i = 0; i < c.ofLine.size(); ++i) {
        std::size_t j = 0;
        while (c.ofLine[j] != c.ofLine[i])
            ++j;
        first.push_back(static_cast<int>(j));
    }
    return first;
}

TEST(EngineClasses, LinesShareAClassWhenTheyReadAlikeUpToTheLastByteSimilarityReads) {
    const std::string twenty = "abcdefghijklmnopqrs"; // 19 bytes: all that a class keeps
    struct Case {
        const char* name;
        std::vector<std::string> lines;
        bool ignoreCase;
        std::vector<int> first; // FirstOfClass
    } cases[] = {
        {"same text", {"x = 1;", "y", "x = 1;"}, false, {0, 1, 0}},
        {"one hash, apart past the 19th byte",
         {twenty + "a", twenty + "A", twenty},
         true,
         {0, 0, 2}},
        {"at the 19th byte", {twenty, "abcdefghijklmnopqrZ", twenty}, false, {0, 1, 0}},
        {"a NUL byte more", {"ab", std::string("ab\0", 3), "ab"}, false, {0, 1, 0}},
        {"empty and absent", {"", "", " "}, false, {0, 0, 2}},
        {"one hash, two texts", {"ABC", "abc", "Abc", "abc"}, true, {0, 1, 2, 1}},
    };
    for (const Case& c : cases) {
        LineList list = MakeList(c.lines);
        CompareOptions o;
        o.ignoreCase = c.ignoreCase;
        const SimilarityClasses found = FindSimilarityClasses(list, o);
        EXPECT_EQ(FirstOfClass(found), c.first) << c.name;
    }
}

// Enough classes that the table grows several times while look-ups are made ahead.
TEST(EngineClasses, ManyClassesAreNumberedInHashOrderAndKeepTheirLines) {
    std::vector<std::string> lines;
    for (int i = 0; i < 3000; ++i)
        lines.push_back("stmt_" + std::to_string((i * 7919) % 1500) + "();");
    LineList list = MakeList(lines);
    const SimilarityClasses found = FindSimilarityClasses(list, CompareOptions());
    ASSERT_EQ(found.classes.size(), 1500u);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const ClassText& t = found.of(static_cast<int>(i));
        EXPECT_EQ(std::string(t.text, static_cast<std::size_t>(t.length)), lines[i].substr(0, 19))
            << i;
        EXPECT_EQ(t.hash, list[static_cast<int>(i)].hash) << i;
    }
    for (std::size_t k = 1; k < found.classes.size(); ++k)
        EXPECT_LE(static_cast<std::uint32_t>(found.classes[k - 1].hash),
                  static_cast<std::uint32_t>(found.classes[k].hash))
            << k;
}

} // namespace
} // namespace vel
