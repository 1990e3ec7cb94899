/*
 * Pins down the string helpers on short literals: trimming, ASCII-only case handling, replacement
 * and formatting.
 */
#include <gtest/gtest.h>

#include "platform/rtl/SysUtils.h"

TEST(Strings, TrimDropsBlanksAndControlCharacters) {
    EXPECT_EQ(Trim("  a b\t\r\n"), "a b");
    EXPECT_EQ(Trim(" \t "), "");
    EXPECT_EQ(TrimLeft("  x "), "x ");
    EXPECT_EQ(TrimRight("  x "), "  x");
    EXPECT_EQ(Trim("\xC3\xA9 "), "\xC3\xA9");  // bytes of UTF-8 text stay
}

TEST(Strings, CaseInsensitiveComparisonIsAsciiOnly) {
    EXPECT_TRUE(SameText("Slite Width", "slite width"));
    EXPECT_FALSE(SameText("abc", "abcd"));
    EXPECT_LT(CompareText("abc", "ABD"), 0);
    EXPECT_GT(CompareText("b", "A"), 0);
    // Apart from case, the first text is the start of the second, so the shorter one sorts first.
    EXPECT_LT(CompareText("ab", "AB "), 0);
    EXPECT_EQ(UpperCase("x-scale \xC3\xA9"), "X-SCALE \xC3\xA9");
    EXPECT_EQ(LowerCase("P-Scale"), "p-scale");
}

TEST(Strings, ReplaceAll) {
    EXPECT_EQ(StringReplaceAll("a,b,,c", ",", ";"), "a;b;;c");
    // Matches do not overlap: the first two letters become b and the third stays.
    EXPECT_EQ(StringReplaceAll("aaa", "aa", "b"), "ba");
    EXPECT_EQ(StringReplaceAll("abc", "", "x"), "abc");
    // Inserted text is not searched again; otherwise this replacement would never end.
    EXPECT_EQ(StringReplaceAll("abab", "ab", "abab"), "abababab");
}

TEST(Strings, FormatTakesStringArguments) {
    EXPECT_EQ(Format("%s = %d (%.3e)", String("nx"), 300, 1.5e-8), "nx = 300 (1.500e-08)");
}
