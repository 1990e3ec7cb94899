// The named palettes, applying them to a chart, and the list of their names.
#include "tests/registry/RegistryTestSupport.h"

#include <iterator>

#include "Sources/Chart/Palettes.h"
#include "Sources/Teeconst.h"

namespace {

struct PaletteCase {
    int Index;
    const TColor* Colors;
    int Length;
    TColor First;
    TColor Last;
};

// Taking the array by reference lets the compiler supply its real length N, which is checked
// against the length in the table; a plain pointer would not compile. The check runs while the
// table is being built, before any SCOPED_TRACE, so the message has to name the palette itself.
// Only a pointer is stored, so the array must outlive the case.
template <size_t N> PaletteCase Case(int index, const TColor (&colours)[N], int length, TColor first, TColor last) {
    EXPECT_EQ(int(N), length) << "palette " << index;
    return {index, colours, length, first, last};
}

}  // namespace

TEST(Palettes, FifteenPalettesAsTheTable) {
    const PaletteCase cases[] = {
        Case(1, ExcelPalette, 22, 0xFF9999, 0xCC99FF),
        Case(2, VictorianPalette, 11, 0xA1A55D, 0x846401),
        Case(3, PastelsPalette, 14, 0xFFFFCC, 0xCCFFCC),
        Case(4, SolidPalette, 8, 0xFF0000, 0xFFFFFF),
        Case(5, ClassicPalette, 12, 0xFF0000, 0x008080),
        Case(6, WebPalette, 9, 0x00A5FF, 0x408080),
        Case(7, ModernPalette, 14, 0x6699FF, 0xFFCCCC),
        Case(8, RainbowPalette, 25, 0x000099, 0xFF00CC),
        Case(9, WindowsXPPalette, 13, 0xFE9B82, 0x7B715F),
        Case(10, MacOSPalette, 16, 0xFFFFFF, 0x000000),
        Case(11, WindowsVistaPalette, 15, 0xD21F00, 0xD99596),
        Case(12, GrayScalePalette, 15, 0xF0F0F0, 0x101010),
        Case(13, OperaPalette, 12, 0xA36644, 0xB4B4B4),
        Case(14, WarmPalette, 8, 0x8DEAF3, 0x0E08B3),
        Case(15, CoolPalette, 8, 0x6B402B, 0x637B1D),
    };
    for (const PaletteCase& c : cases) {
        SCOPED_TRACE(c.Index);
        EXPECT_EQ(c.Colors[0], c.First);
        EXPECT_EQ(c.Colors[c.Length - 1], c.Last);
        int count = -1;
        // Compares addresses, not contents: the palette's own array is expected back, not a copy.
        EXPECT_EQ(TColorPalettes::PaletteColors(c.Index, count), c.Colors);
        EXPECT_EQ(count, c.Length);
    }
    // A few inner colours, where a slip in the table would hide.
    EXPECT_EQ(RainbowPalette[9], 0x08F4E3u);
    EXPECT_EQ(WindowsXPPalette[4], 0xFCFEFDu);
    EXPECT_EQ(MacOSPalette[10], 0x052C56u);
    // Valid indexes run from 1 to 15, so 0 and 16 are the nearest misses on either side.
    for (int index : {-1, 0, 16, 1000}) {
        // Starts at -1 so that the 0 expected below has to be written by the call.
        int count = -1;
        EXPECT_EQ(TColorPalettes::PaletteColors(index, count), nullptr);
        EXPECT_EQ(count, 0);
    }
}

TEST_F(RegistryTest, RainbowGivesItsFirstColoursToDefaultColouredSeries) {
    TChartSeries* a = NewSeries();
    TChartSeries* b = NewSeries();
    TChartSeries* fixed = NewSeries();
    // An explicit colour keeps this series out of the palette: it stays green while the series
    // before and after it are recoloured.
    fixed->SetSeriesColor(clGreen);
    TChartSeries* c = NewSeries();
    TColorPalettes::ApplyPalette(Chart, 8);
    EXPECT_EQ(a->GetSeriesColor(), 0x000099u);
    EXPECT_EQ(b->GetSeriesColor(), 0x0000C3u);
    EXPECT_EQ(fixed->GetSeriesColor(), clGreen);
    EXPECT_EQ(c->GetSeriesColor(), 0x0000EEu);
    ASSERT_EQ(Chart->ColorPalette.size(), 25u);
    // A series added later takes the next free colour of the palette.
    EXPECT_EQ(NewSeries()->GetSeriesColor(), 0x001AFFu);
}

TEST_F(RegistryTest, PaletteZeroOrOutOfRangeRestoresTheDefaultColours) {
    TChartSeries* a = NewSeries();
    TChartSeries* b = NewSeries();
    const TColor defaultA = a->GetSeriesColor(), defaultB = b->GetSeriesColor();
    // If the default were already the palette's first colour, the loop could not tell restoring
    // from doing nothing.
    ASSERT_NE(defaultA, 0x000099u);
    for (int index : {0, 16, -1}) {
        SCOPED_TRACE(index);
        // Each round starts from an applied palette, as the reset before it has emptied the list.
        TColorPalettes::ApplyPalette(Chart, 8);
        ASSERT_EQ(a->GetSeriesColor(), 0x000099u);
        TColorPalettes::ApplyPalette(Chart, index);
        EXPECT_TRUE(Chart->ColorPalette.empty());
        EXPECT_EQ(a->GetSeriesColor(), defaultA);
        EXPECT_EQ(b->GetSeriesColor(), defaultB);
    }
}

TEST_F(RegistryTest, ApplyingAnArrayOfColours) {
    TChartSeries* a = NewSeries();
    TChartSeries* b = NewSeries();
    const TColor two[] = {clRed, clBlue};
    // The last argument is the highest index, not the number of colours: 1 takes both entries of
    // the array.
    TColorPalettes::ApplyPalette(Chart, two, 1);
    EXPECT_EQ(Chart->ColorPalette, (std::vector<TColor>{clRed, clBlue}));
    EXPECT_EQ(a->GetSeriesColor(), clRed);
    EXPECT_EQ(b->GetSeriesColor(), clBlue);
    // By the same rule -1 means no colours at all, which clears the palette and gives each series
    // the default colour of its position.
    TColorPalettes::ApplyPalette(Chart, two, -1);
    EXPECT_TRUE(Chart->ColorPalette.empty());
    EXPECT_EQ(a->GetSeriesColor(), GetDefaultColor(0));
    EXPECT_EQ(b->GetSeriesColor(), GetDefaultColor(1));
}

TEST(Palettes, AddToListsTheNamesWithTheirIndexes) {
    ASSERT_NE(ColorPalettes, nullptr);
    TStringList items;
    TColorPalettes::AddTo(&items, true);
    // Passing true puts one extra row for the default in front of the sixteen names, so each name
    // stands one row below its palette index: "Excel", palette 1, is in row 2.
    ASSERT_EQ(items.Count(), 17);
    EXPECT_EQ(items.Strings(0), TeeMsg_Default);
    EXPECT_EQ(items.Strings(2), "Excel");
    EXPECT_EQ(items.Strings(16), "Cool");
    // The object slot holds the palette index as a plain integer cast to a pointer, so it must not
    // be dereferenced or freed. Row 0 is left out because it is the extra row.
    for (int i = 1; i < 17; ++i) EXPECT_EQ(reinterpret_cast<intptr_t>(items.Objects(i)), i - 1);

    TStringList plain;
    TColorPalettes::AddTo(&plain, false);
    ASSERT_EQ(plain.Count(), 16);
    EXPECT_EQ(plain.Strings(9), "Win. XP");
    // Without the extra row the row number and the palette index agree, here 9 for both.
    EXPECT_EQ(reinterpret_cast<intptr_t>(plain.Objects(9)), 9);
}
