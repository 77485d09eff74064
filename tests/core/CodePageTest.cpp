#include "text/CodePage.h"

#include <gtest/gtest.h>

using namespace vel;

TEST(CodePageTest, Cp932LeadAndTrail) {
    const CodePage& cp = Cp932CodePage();
    // 0x95 0x5C is one character whose trail byte has the value of a backslash.
    const char s[] = "\x95\x5C" "a";
    EXPECT_EQ(cp.charLength(s, s + 3), 2);
    EXPECT_EQ(cp.charLength(s + 2, s + 3), 1);
}
