/*
 * Covers text fields, unique component names, the default palette, number formats and TeeSort,
 * mostly against fixed results and for sorting also against std::sort. The palette and the format
 * settings are global, so the tests that change them put them back before they end. TeeSort sees
 * no data: it works on positions through a compare and a swap callback.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "Sources/VezUdivo.h"

TEST(Fields, CountAndExtract) {
    EXPECT_EQ(TeeNumFields(""), 0);
    EXPECT_EQ(TeeNumFields("a"), 1);
    EXPECT_EQ(TeeNumFields("a;;b"), 3);
    struct Case { const char* text; int index; const char* expected; };
    const Case cases[] = {
        {"a;b;c", 2, "b"}, {"a;b;c", 5, "c"}, {"a;b;c", 0, ""}, {"a;b;c", -3, ""}, {"", 1, ""},
        {"a;;b", 2, ""}, {"a;b;", 3, ""}, {"abc", 1, "abc"}, {"abc", 2, "abc"},
    };
    // Indexes count from 1. Past the end the last field comes back, so 5 on a;b;c gives c, while 0
    // and below give an empty text.
    for (const Case& c : cases) EXPECT_EQ(TeeExtractField(c.text, c.index), c.expected) << c.text << " " << c.index;
    EXPECT_EQ(TeeExtractField("x=>y=>z", 2, "=>"), "y");
    EXPECT_EQ(TeeNumFields("x=>y=>z", "=>"), 3);
    EXPECT_EQ(TeeFieldsSeparator, ";");  // restored after a call with another separator
}

TEST(Helpers, UniqueName) {
    TComponent owner(nullptr);
    EXPECT_EQ(TeeGetUniqueName(nullptr, "Series"), "Series1");
    auto* a = new TComponent(&owner);
    a->SetName("Series1");
    auto* b = new TComponent(&owner);
    b->SetName("Series2");
    EXPECT_EQ(TeeGetUniqueName(&owner, "Series"), "Series3");
    EXPECT_EQ(TeeGetUniqueName(&owner, "Tool"), "Tool1");
}

TEST(Helpers, Palette) {
    EXPECT_EQ(ColorPalette.size(), 20u);
    EXPECT_EQ(GetDefaultColor(0), clRed);
    EXPECT_EQ(GetDefaultColor(20), clRed);
    EXPECT_EQ(GetDefaultColor(15), clBlack);
    EXPECT_EQ(GetDefaultColor(-1), 0xA4A0A0u);  // counts from the end instead of reading outside
    const TColor mine[] = {clLime, clNavy};
    // The second argument is the highest index, so this makes two colours and index 3 wraps to 1,
    // clNavy.
    SetDefaultColorPalette(mine, 1);
    EXPECT_EQ(GetDefaultColor(3), clNavy);
    // A highest index of 0 brings back the standard twenty colours.
    SetDefaultColorPalette(mine, 0);
    EXPECT_EQ(ColorPalette.size(), 20u);
}

TEST(Helpers, NumberFormatsExchangeSeparators) {
    TFormatSettings saved = FormatSettings();
    FormatSettings().DecimalSeparator = ',';
    FormatSettings().ThousandSeparator = ".";
    // Both characters are exchanged in one go; one replacement after the other would turn them
    // into the same sign.
    EXPECT_EQ(DelphiToLocalFormat("#,##0.00"), "#.##0,00");
    EXPECT_EQ(LocalToDelphiFormat("#.##0,00"), "#,##0.00");
    FormatSettings().ThousandSeparator = "\xC2\xA0";  // a two-byte no-break space
    EXPECT_EQ(DelphiToLocalFormat("#,##0.0"), "#\xC2\xA0##0,0");
    EXPECT_EQ(LocalToDelphiFormat("#\xC2\xA0##0,0"), "#,##0.0");
    FormatSettings().ThousandSeparator = ",";
    EXPECT_EQ(DelphiToLocalFormat("#,##0.00"), "#,##0.00");  // same separators: unchanged
    FormatSettings() = saved;
    EXPECT_EQ(ReplaceChar("a.b.c", '.', '-'), "a-b-c");
    // Character 0 as the replacement removes the match.
    EXPECT_EQ(ReplaceChar("a.b.c", '.', 0), "abc");
}

TEST(TeeSortTest, MatchesStdSort) {
    std::mt19937 random(7);
    for (int n : {0, 1, 2, 3, 10, 257, 5000}) {
        // Two distinct values give long runs of equal elements.
        for (int distinct : {2, 1000000}) {
            std::vector<int> v(n);
            for (int& x : v) x = int(random() % distinct);
            std::vector<int> expected = v;
            std::sort(expected.begin(), expected.end());
            // The bounds are inclusive, so an empty vector is passed as 0 to -1.
            TeeSort(0, n - 1, [&](int a, int b) { return v[a] < v[b] ? -1 : (v[a] > v[b] ? 1 : 0); },
                    [&](int a, int b) { std::swap(v[a], v[b]); });
            EXPECT_EQ(v, expected) << n << " " << distinct;
        }
    }
    // Sorted, reversed and a part of the range only.
    std::vector<int> v(100000);
    for (int i = 0; i < 100000; ++i) v[i] = 100000 - i;
    TeeSort(0, 99999, [&](int a, int b) { return v[a] - v[b]; }, [&](int a, int b) { std::swap(v[a], v[b]); });
    EXPECT_TRUE(std::is_sorted(v.begin(), v.end()));
    std::vector<int> w{5, 4, 3, 2, 1};
    TeeSort(1, 3, [&](int a, int b) { return w[a] - w[b]; }, [&](int a, int b) { std::swap(w[a], w[b]); });
    EXPECT_EQ(w, (std::vector<int>{5, 2, 3, 4, 1}));
}

// A comparison that contradicts itself must not lead the sort outside the range.
TEST(TeeSortTest, InconsistentCompareStaysInRange) {
    std::vector<int> v{3, 1, 2, 5, 4};
    TeeSort(0, 4,
            [&](int a, int b) {
                EXPECT_TRUE(a >= 0 && a <= 4 && b >= 0 && b <= 4);
                // Says that each element precedes the others and even itself, so a scan that waits
                // for the comparison to stop it would run on. The resulting order is not checked.
                return -1;
            },
            [&](int a, int b) { std::swap(v[a], v[b]); });
}
