#include "core/folders/ExtFilter.h"

#include <gtest/gtest.h>

using namespace vel;

namespace {

struct FilterCase {
    const char* text;
    ExtFilterList list;
};

class FolderFilterParse : public ::testing::TestWithParam<FilterCase> {};

TEST_P(FolderFilterParse, BuildsTheList) {
    ExtFilterList list = {"stale"};
    ParseExtFilter(GetParam().text, list);
    EXPECT_EQ(list, GetParam().list) << "filter text: \"" << GetParam().text << "\"";
}

INSTANTIATE_TEST_SUITE_P(
    FolderFilter, FolderFilterParse,
    ::testing::Values(FilterCase{"", {}}, FilterCase{"c;h", {"c", "h"}},
                      FilterCase{";c", {"", "c"}}, FilterCase{"c;;h", {"c", "", "h"}},
                      FilterCase{"c; h", {"c"}}, FilterCase{"*", {}}, FilterCase{"c;*", {}},
                      FilterCase{"*.*", {}}, FilterCase{"txt", {"txt"}}, FilterCase{"c;", {"c"}},
                      FilterCase{"\tc\t;h", {"c", "h"}}, FilterCase{"a/b;c\\d;e?;f.g;h", {"h"}},
                      FilterCase{"*;c", {}}));

TEST(FolderFilterMatch, ExtensionIgnoresAsciiCaseOnly) {
    ExtFilterList list = {"c", "h"};
    EXPECT_EQ(IsExtInFilter("C", list), 1);
    EXPECT_EQ(IsExtInFilter("h", list), 1);
    EXPECT_EQ(IsExtInFilter("cc", list), 0);
    EXPECT_EQ(IsExtInFilter("", list), 0);
    EXPECT_EQ(IsExtInFilter("\xC3\xA9", ExtFilterList{"\xC3\x89"}), 0);
}

struct RuleCase {
    const char* name;
    ExtFilterList list;
    bool oneLevel;
    bool recursive;
};

TEST(FolderFilterMatch, OneLevelAndRecursiveRules) {
    const RuleCase cases[] = {
        {"main.C", {"c", "h"}, true, true},     {"main.cpp", {"c", "h"}, false, false},
        {"Makefile", {"c", "h"}, false, false}, {"Makefile", {"", "c"}, true, false},
        {"archive.tar.gz", {"gz"}, true, true}, {"archive.tar.gz", {"tar"}, false, false},
        {"trailing.", {"", "c"}, true, true},   {"anything", {}, true, true},
    };
    for (const RuleCase& c : cases) {
        EXPECT_EQ(PassesExtFilter(c.name, c.list, ExtFilterRule::OneLevel), c.oneLevel) << c.name;
        EXPECT_EQ(PassesExtFilter(c.name, c.list, ExtFilterRule::Recursive), c.recursive) << c.name;
    }
}

} // namespace
