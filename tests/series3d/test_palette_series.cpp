// Colours by height: the range with and without mid colour, precedence, the palette lookup,
// the six palette styles, palette editing and the "CustomPalette" stream property.
#include <cmath>
#include <functional>
#include <map>
#include <vector>

#include "Series3DTestSupport.h"
#include "Sources/Chart.h"
#include "platform/rtl/Rounding.h"

namespace {

// Most tests here take a fresh series from the fixture, add heights, change a setting and read the
// colours or the palette back. A height becomes a colour in one of two ways: as a share of the
// value range, mixed from the end colour at 0 to the start colour at 1, or by comparing it with
// the palette's ascending thresholds. The range has to be calculated after the points are added,
// since it turns heights into shares. TPointColors gives the same colours for a whole pass and is
// held against GetValueColor point by point. The stream test calls the captured read and write
// callbacks directly, and the last test draws into a bitmap.
class TPaletteSeries : public TCustom3DPaletteSeries {
public:
    using TCustom3DPaletteSeries::TCustom3DPaletteSeries;
};

// Captures the binary properties a persistent defines.
class TCaptureFiler : public TFiler {
public:
    // No stream stands behind this filer: it only records what is defined, and the tests call the
    // recorded callbacks with streams of their own.
    TCaptureFiler() : TFiler(nullptr) {}
    struct Binary {
        TStreamProc Read, Write;
        bool HasData;
    };
    std::map<String, Binary> Binaries;
    void DefineProperty(const String&, TReaderProc, TWriterProc, bool) override {}
    void DefineBinaryProperty(const String& name, TStreamProc read, TStreamProc write, bool hasData) override {
        // A second definition under the same name replaces the first. The callbacks stay bound to
        // the series that defined them, so that series has to outlive their use.
        Binaries[name] = {std::move(read), std::move(write), hasData};
    }
};

// The low byte of a TColor is red and the third byte is blue, so 0x800000 is blue 128 and 0x000080
// further down is red 128.
constexpr TColor Navy = static_cast<TColor>(0x800000);
constexpr TColor Lime = static_cast<TColor>(0x00FF00);
constexpr TColor Maroon = static_cast<TColor>(0x000080);

using PaletteTest = Series3DTest;

// Later tests lean on these defaults without setting them: the lowest height is white, the highest
// is navy, there is no mid colour, and a generated palette has 32 entries.
TEST_F(PaletteTest, Defaults) {
    auto* s = NewSeries<TPaletteSeries>();
    EXPECT_EQ(s->GetStartColor(), Navy);
    EXPECT_EQ(s->GetMidColor(), clNone);
    EXPECT_EQ(s->GetEndColor(), clWhite);
    EXPECT_TRUE(s->GetUseColorRange());
    EXPECT_FALSE(s->GetUsePalette());
    EXPECT_EQ(s->GetPaletteStyle(), psPale);
    EXPECT_EQ(s->GetPaletteSteps(), 32);
    EXPECT_EQ(s->GetLegendEvery(), 1);
    EXPECT_TRUE(s->Palette().empty());
    EXPECT_EQ(s->GetEditorClass(), "TGrid3DSeriesEditor");
}

// Each channel is end + round(percent * (start - end)). For navy to white at 0.5, red is 255 +
// round(-127.5) = 255 - 128 = 127 and blue is 255 + round(-63.5) = 255 - 64 = 191. With a mid
// colour each half of the range is stretched to 0..1: at 0.25 the mix is halfway from lime to red,
// and at 0.75 halfway from red to maroon.
TEST_F(PaletteTest, RangePercentPerChannelRoundedToEven) {
    auto* s = NewSeries<TPaletteSeries>();
    struct Case {
        TColor start, mid, end;
        double percent;
        TColor expected;
    };
    const Case cases[] = {
        {Navy, clNone, clWhite, 0, clWhite},
        {Navy, clNone, clWhite, 0.5, RGB(127, 127, 191)},
        {Navy, clNone, clWhite, 1, Navy},
        {Maroon, clRed, Lime, 0, Lime},
        {Maroon, clRed, Lime, 0.25, RGB(128, 127, 0)},
        {Maroon, clRed, Lime, 0.5, clRed},
        {Maroon, clRed, Lime, 0.75, RGB(191, 0, 0)},
        {Maroon, clRed, Lime, 1, Maroon},
        // 10 + round(2.5) = 12: the tie goes to the even neighbour.
        {RGB(15, 15, 15), clNone, RGB(10, 10, 10), 0.5, RGB(12, 12, 12)},
        // Beyond the range each channel wraps to a byte: 255 - 510 = -255 -> 1.
        {Navy, clNone, clWhite, 2, RGB(1, 1, 1)},
    };
    for (const Case& c : cases) {
        s->SetStartColor(c.start);
        s->SetMidColor(c.mid);
        s->SetEndColor(c.end);
        EXPECT_EQ(s->RangePercent(c.percent), c.expected) << c.percent;
    }
}

// The rule written out per channel, RoundNearest and all, against the inline rounding: percents
// on and beside every channel's ties, far outside the range, at the million where the inline way
// ends, and NaN and the infinities.
TEST_F(PaletteTest, RangePercentKeepsTheRoundingRuleEverywhere) {
    auto* s = NewSeries<TPaletteSeries>();
    struct Colours {
        TColor Start, Mid, End;
    };
    const Colours setups[] = {
        {Navy, clNone, clWhite},
        {RGB(15, 200, 255), clNone, RGB(10, 0, 1)},
        {Maroon, RGB(10, 200, 77), Lime},
        {RGB(255, 0, 3), RGB(128, 128, 128), RGB(0, 255, 4)},
    };
    // The neighbours of 0.5 matter twice: they sit on either side of the switch between the two
    // halves of a mid colour range, and beside the rounding tie of every odd channel difference.
    std::vector<double> percents{0, 1, 0.5, -0.5, 1.5, 2, -3, 999999.5, 1e6, -1e6, 1e6 + 0.5, 3e9, -7e20,
                                 NAN, INFINITY, -INFINITY, std::nextafter(0.5, 0.0), std::nextafter(0.5, 1.0)};
    // Where a channel difference d puts a product on a half: (2k + 1) / (2d), and one step off.
    for (int d : {1, 2, 3, 64, 127, 128, 255, 510})
        for (int k = -2; k <= d + 1; ++k) {
            // Solves p * d = k + 1/2 for p: d = 2 and k = 0 give 0.25, and 0.25 * 2 = 0.5. With k
            // running from -2 to d + 1 there are ties below 0 and above 1 as well. The tie / 2 and
            // tie / 2 + 0.5 added next land on the same tie once a mid colour range has doubled
            // its half.
            const double tie = (2.0 * k + 1) / (2.0 * d);
            percents.insert(percents.end(), {tie, std::nextafter(tie, -1.0), std::nextafter(tie, 2.0), tie / 2, tie / 2 + 0.5});
        }
    // The sum is taken in 64 bits and only then cut to its low byte, so a large product wraps
    // instead of being limited to 0..255. For example 255 - 510 = -255 leaves 1.
    const auto rule = [](int base, int delta, double p) { return uint8_t((int64_t(base) + RoundNearest(p * delta)) & 0xFF); };
    for (const Colours& c : setups) {
        s->SetStartColor(c.Start);
        s->SetMidColor(c.Mid);
        s->SetEndColor(c.End);
        for (double p : percents) {
            TColor want;
            const int sr = GetRValue(c.Start), sg = GetGValue(c.Start), sb = GetBValue(c.Start);
            const int er = GetRValue(c.End), eg = GetGValue(c.End), eb = GetBValue(c.End);
            if (c.Mid == clNone) {
                want = RGB(rule(er, sr - er, p), rule(eg, sg - eg, p), rule(eb, sb - eb, p));
            } else {
                const int mr = GetRValue(c.Mid), mg = GetGValue(c.Mid), mb = GetBValue(c.Mid);
                // Exactly 0.5 belongs to the upper half, where its share is 0 and the result is
                // the mid colour itself. NaN fails the comparison and takes the upper half too, so
                // the series has to branch the same way.
                if (p < 0.5)
                    want = RGB(rule(er, mr - er, 2 * p), rule(eg, mg - eg, 2 * p), rule(eb, mb - eb, 2 * p));
                else
                    want = RGB(rule(mr, sr - mr, 2 * (p - 0.5)), rule(mg, sg - mg, 2 * (p - 0.5)), rule(mb, sb - mb, 2 * (p - 0.5)));
            }
            ASSERT_EQ(s->RangePercent(p), want) << std::hex << c.Start << " " << c.Mid << " " << c.End << " at " << p;
        }
    }
}

// A pass's colours are GetValueColor's exactly: range percents on and just below every bucket
// edge, channel ties, a mid colour, palettes in and out of order, own colours and the event.
TEST_F(PaletteTest, PassColoursAreGetValueColors) {
    // The heights 0 and 1 fix the range at 0..1, so every other height added here is its own share
    // of the range. Without them the edges and ties below would be scaled to other shares and miss
    // their mark.
    std::vector<double> values{0, 1};
    for (int k = 0; k <= 4096; ++k) {
        values.push_back(k / 4096.0);
        values.push_back(std::nextafter(k / 4096.0, 0.0));
    }
    // Ties of a channel difference of 128 or 64, and a random spread.
    for (int m = 0; m < 256; ++m) values.push_back((2 * m + 1) / 256.0);
    // A fixed seed keeps the spread the same in every run, so a failure can be repeated. The
    // unsigned arithmetic wraps by definition, and the top 24 bits divided by 2^24 give a value
    // from 0 up to but not including 1.
    uint32_t seed = 7;
    for (int i = 0; i < 4000; ++i) {
        seed = seed * 1664525u + 1013904223u;
        values.push_back((seed >> 8) / double(1u << 24));
    }
    struct Case {
        const char* Name;
        std::function<void(TPaletteSeries*)> Set;
    };
    // The two entries at 0.5 leave a band of no width between them, which a quick lookup could
    // resolve differently from the plain one.
    const TCustom3DPalette ascending{{0.25, clRed}, {0.5, clGreen}, {0.5, clBlue}, {0.75, clYellow}};
    const Case cases[] = {
        {"default range", [](TPaletteSeries*) {}},
        {"ties", [](TPaletteSeries* s) { s->SetStartColor(clBlack); s->SetEndColor(RGB(128, 64, 255)); }},
        {"mid colour", [](TPaletteSeries* s) { s->SetMidColor(RGB(10, 200, 77)); }},
        {"system end colour", [](TPaletteSeries* s) { s->SetEndColor(clBtnFace); }},
        {"palette", [&](TPaletteSeries* s) { s->SetUseColorRange(false); s->SetUsePalette(true); s->SetPalette(ascending); }},
        {"palette out of order", [](TPaletteSeries* s) {
             s->SetUseColorRange(false);
             s->SetUsePalette(true);
             // The second threshold is lower than the first and the third is NaN, so a lookup that
             // relies on ascending entries would go astray. The pass still has to give what
             // GetValueColor gives.
             s->SetPalette({{0.5, clRed}, {0.25, clGreen}, {NAN, clBlue}, {0.9, clYellow}});
         }},
        {"empty palette", [](TPaletteSeries* s) { s->SetUseColorRange(false); s->SetUsePalette(true); s->SetSeriesColor(clTeal); }},
        {"neither", [](TPaletteSeries* s) { s->SetUseColorRange(false); s->SetSeriesColor(clTeal); }},
        {"colour each point", [](TPaletteSeries* s) { s->SetColorEachPoint(true); }},
        {"own colours", [](TPaletteSeries* s) {
             // A clNone set on the point itself is a colour of its own and must come through as
             // clNone, not be replaced by the range colour.
             s->SetValueColor(3, clNone);
             s->SetValueColor(7, clFuchsia);
         }},
        {"event", [](TPaletteSeries* s) {
             s->OnGetColor = [](TChartSeries*, int i, TColor& c) { if (i % 5 == 0) c = clLime; };
         }},
        {"one value", [](TPaletteSeries* s) { s->Clear(); for (int i = 0; i < 10; ++i) s->AddXYZ(i, 0.5, 0); }},
        {"far values", [](TPaletteSeries* s) { s->AddXYZ(0, NAN, 0); s->AddXYZ(0, -1e300, 0); s->AddXYZ(0, 1e300, 0); }},
    };
    for (const Case& c : cases) {
        // Every case gets its own series, because the settings of one would otherwise carry over
        // into the next.
        auto* s = NewSeries<TPaletteSeries>();
        for (double v : values) s->AddXYZ(0, v, 0);
        c.Set(s);
        // This comes after the case's changes because some of them add or remove heights.
        // TPointColors is built only once the range is up to date, so both ways start from the
        // same range.
        s->CalcColorRange();
        TPointColors colors(*s);
        for (int i = 0; i < s->Count(); ++i)
            ASSERT_EQ(colors(i), s->GetValueColor(i)) << c.Name << " " << s->YValues()->Value[size_t(i)];
        // A row of them, holes (-1) and all.
        std::vector<int> row;
        // Each step adds index i, or -1 when i % 7 is 3, and then the mirrored index. Ten points
        // begin 0, 9, 1, 8, 2, 7, -1, 6, so the row jumps about, names points twice and has holes
        // between real indexes.
        for (int i = 0; i < s->Count(); ++i) row.insert(row.end(), {i % 7 == 3 ? -1 : i, s->Count() - 1 - i});
        std::vector<TColor> got(row.size());
        // The output buffer has to hold one colour per row entry, holes included, since a hole is
        // answered with clNone in its own place.
        colors.Colors(row.data(), int(row.size()), got.data());
        for (size_t k = 0; k < row.size(); ++k)
            ASSERT_EQ(got[k], row[k] == -1 ? clNone : s->GetValueColor(row[k])) << c.Name << " " << k;
        s->Free();
    }
}

// From strongest to weakest: the event, the point's own colour, the range, and last the series
// colour. The first two heights span 0..10, so the inverse range is 1 / 10 and point 1 at height
// 10 has share 1, the start colour.
TEST_F(PaletteTest, ColourPrecedence) {
    auto* s = NewSeries<TPaletteSeries>();
    s->SetSeriesColor(clTeal);
    s->AddXYZ(0, 0, 0);
    s->AddXYZ(0, 10, 0);
    s->AddXYZ(0, 5, 0, "", clNone);
    s->AddXYZ(0, 5, 0, "", clFuchsia);
    s->CalcValueRange();
    EXPECT_DOUBLE_EQ(s->InvRange(), 0.1);
    EXPECT_EQ(s->GetValueColor(0), clWhite);
    EXPECT_EQ(s->GetValueColor(1), Navy);
    EXPECT_EQ(s->GetValueColor(2), clNone) << "a point's own colour, even clNone, beats the range";
    EXPECT_EQ(s->GetValueColor(3), clFuchsia);
    // Heights outside the range take the colour of the nearer end. Height 11 would be share 1.1,
    // which RangePercent alone would carry on past the start colour, so the limit has to be
    // applied before it is called.
    EXPECT_EQ(s->GetValueColorValue(-1), clWhite);
    EXPECT_EQ(s->GetValueColorValue(11), Navy);
    EXPECT_EQ(s->GetValueColorValue(NAN), clWhite) << "no colour from nothing";

    s->OnGetColor = [](TChartSeries*, int index, TColor& c) {
        if (index == 2) c = clLime;
    };
    EXPECT_EQ(s->GetValueColor(2), clLime) << "OnGetColor has the last word";
    s->OnGetColor = nullptr;

    // Neither range nor palette: the series colour.
    s->SetUseColorRange(false);
    EXPECT_EQ(s->GetValueColor(0), clTeal);
    // A palette without entries falls back to the series colour too.
    s->SetPaletteStyle(psRainbow);
    // The chart is taken away before UsePalette is switched on, because switching it on fills an
    // empty palette and the rainbow style needs a chart for that. In the other order the palette
    // would have entries and the fallback would not be reached.
    s->SetParentChart(nullptr);
    s->SetUsePalette(true);
    EXPECT_TRUE(s->Palette().empty());
    EXPECT_EQ(s->GetValueColor(0), clTeal);
}

// The range is 3 - 3 = 0, and its inverse is kept at 0 instead of dividing by it. Every share is
// then 0, which is the end colour.
TEST_F(PaletteTest, EqualHeightsGiveEndColour) {
    auto* s = NewSeries<TPaletteSeries>();
    s->AddXYZ(0, 3, 0);
    s->AddXYZ(1, 3, 0);
    s->CalcValueRange();
    EXPECT_EQ(s->InvRange(), 0);
    EXPECT_EQ(s->GetValueColor(1), clWhite);
}

TEST_F(PaletteTest, ColorEachPointLeavesTheRange) {
    auto* s = NewSeries<TPaletteSeries>();
    s->AddXYZ(0, 0, 0);
    s->AddXYZ(0, 10, 0);
    s->SetColorEachPoint(true);
    EXPECT_EQ(s->GetValueColor(1), Chart->GetDefaultColor(1));
    // UseColorRange is already true by default, so it goes off first to make the second call a
    // real change. After the pair the range is in charge again and ColorEachPoint is off.
    s->SetUseColorRange(false);
    s->SetUseColorRange(true);
    EXPECT_FALSE(s->GetColorEachPoint());
}

// The returned number is the index the entry was inserted at. The list grows as 20, then 10 20,
// then 10 20 30, then 10 20 20 30, with yellow at index 2 behind green.
TEST_F(PaletteTest, PaletteLookupAndOrderedInsertion) {
    auto* s = NewSeries<TPaletteSeries>();
    EXPECT_EQ(s->AddPalette(20, clGreen), 0);
    EXPECT_EQ(s->AddPalette(10, clRed), 0);
    EXPECT_EQ(s->AddPalette(30, clBlue), 2);
    EXPECT_EQ(s->AddPalette(20, clYellow), 2) << "an equal value goes after its equals";
    EXPECT_EQ(s->Palette()[1].Color, clGreen);
    EXPECT_EQ(s->Palette()[2].Color, clYellow);
    EXPECT_EQ(s->GetSurfacePaletteColor(5), clRed);
    EXPECT_EQ(s->GetSurfacePaletteColor(10), clGreen) << "a value at a threshold takes the next entry";
    EXPECT_EQ(s->GetSurfacePaletteColor(29.9), clBlue);
    EXPECT_EQ(s->GetSurfacePaletteColor(30), clBlue) << "at or past the last threshold: the last colour";
    EXPECT_EQ(s->GetSurfacePaletteColor(1e300), clBlue);

    // Only the colours are reversed: red, green, yellow, blue becomes blue, yellow, green, red
    // over the same 10, 20, 20, 30. The thresholds therefore stay ascending for the lookup.
    s->InvertPalette();
    EXPECT_EQ(s->Palette()[0].Color, clBlue);
    EXPECT_EQ(s->Palette()[3].Color, clRed);
    EXPECT_EQ(s->Palette()[0].UpToValue, 10) << "thresholds stay";
}

// Steps 4 on heights 0..30: thresholds 0, 10, 20, 30.
TEST_F(PaletteTest, DefaultPaletteStyles) {
    auto* s = NewSeries<TPaletteSeries>();
    s->AddXYZ(0, 0, 0);
    s->AddXYZ(0, 30, 0);
    struct Case {
        TTeePaletteStyle style;
        std::vector<TColor> colours;
    };
    const Case cases[] = {
        {psGrayScale, {RGB(0, 0, 0), RGB(64, 64, 64), RGB(128, 128, 128), RGB(191, 191, 191)}},
        {psInvGray, {RGB(255, 255, 255), RGB(191, 191, 191), RGB(127, 127, 127), RGB(64, 64, 64)}},
        {psPale, {RGB(127, 127, 254), RGB(175, 216, 216), RGB(216, 254, 127), RGB(244, 216, 37)}},
        // cos(3 pi / 2) is a hair below 0 in doubles: 126.99... truncates to 126.
        {psStrong, {RGB(127, 127, 254), RGB(216, 254, 127), RGB(254, 127, 0), RGB(216, 0, 126)}},
        {psRainbow, {0x000099, 0x0000C3, 0x0000EE, 0x001AFF}},
    };
    for (const Case& c : cases) {
        s->SetPaletteStyle(c.style);
        s->CreateDefaultPalette(4);
        // The size is asserted, not just expected, because the loop below indexes four entries and
        // reading past the end of the vector is undefined.
        ASSERT_EQ(s->Palette().size(), 4u) << int(c.style);
        for (size_t i = 0; i < 4; ++i) {
            EXPECT_EQ(s->Palette()[i].UpToValue, 10.0 * i) << int(c.style);
            EXPECT_EQ(s->Palette()[i].Color, c.colours[i]) << int(c.style) << " entry " << i;
        }
    }
    // Without a chart the rainbow has nothing to come from.
    s->SetParentChart(nullptr);
    // The loop above ended on psRainbow, so that style is still set. The four entries left from it
    // must go as well, not stay behind as a stale palette.
    s->CreateDefaultPalette(4);
    EXPECT_TRUE(s->Palette().empty());
}

TEST_F(PaletteTest, StepMinimumAndStepsSettings) {
    auto* s = NewSeries<TPaletteSeries>();
    s->AddXYZ(0, 2, 0);
    s->AddXYZ(0, 8, 0);
    // With one step the divisor steps - 1 would be 0, so a single entry has to come out without
    // that division.
    s->SetPaletteSteps(1);
    ASSERT_EQ(s->Palette().size(), 1u);
    s->SetPaletteSteps(3);
    EXPECT_EQ(s->Palette()[1].UpToValue, 5) << "range / (steps - 1)";
    // An explicit step replaces the one derived from the range. From the lowest height 2 the
    // thresholds become 2, 2.5 and 3, where three steps over 2..8 gave 2, 5 and 8.
    s->SetPaletteStep(0.5);
    EXPECT_EQ(s->Palette()[2].UpToValue, 3);
    s->SetPaletteMin(-1);
    EXPECT_EQ(s->Palette()[0].UpToValue, 2) << "the minimum only counts with UsePaletteMin";
    s->SetUsePaletteMin(true);
    EXPECT_EQ(s->Palette()[0].UpToValue, -1);
    s->SetPaletteSteps(-4);
    EXPECT_TRUE(s->Palette().empty()) << "negative steps count as none";
    s->SetLegendEvery(0);
    EXPECT_EQ(s->GetLegendEvery(), 1);
}

// A custom palette keeps its colours when it is resized: entry i takes colour i modulo the two
// that were there. The thresholds are laid out anew over 0..4 with step 4 / (5 - 1) = 1.
TEST_F(PaletteTest, CustomPaletteGrowsByCyclingColours) {
    auto* s = NewSeries<TPaletteSeries>();
    s->AddXYZ(0, 0, 0);
    s->AddXYZ(0, 4, 0);
    s->SetPaletteStyle(psCustom);
    s->AddPalette(0, clRed);
    s->AddPalette(1, clGreen);
    s->SetPaletteSteps(5);
    ASSERT_EQ(s->Palette().size(), 5u);
    const TColor expected[] = {clRed, clGreen, clRed, clGreen, clRed};
    for (size_t i = 0; i < 5; ++i) {
        EXPECT_EQ(s->Palette()[i].Color, expected[i]);
        EXPECT_EQ(s->Palette()[i].UpToValue, double(i));
    }
    // From nothing, new entries are black.
    s->ClearPalette();
    s->CreateDefaultPalette(2);
    EXPECT_EQ(s->Palette()[1].Color, clBlack);
}

TEST_F(PaletteTest, AddPaletteOfColoursRecolours) {
    auto* s = NewSeries<TPaletteSeries>();
    s->AddXYZ(0, 0, 0);
    s->AddXYZ(0, 4, 0);
    s->SetPaletteSteps(5);
    // The colours are dealt out over the five existing entries in turn, so the odd entries are
    // lime and the even ones red. The number of entries does not change.
    s->AddPalette(std::vector<TColor>{clRed, clLime});
    ASSERT_EQ(s->Palette().size(), 5u);
    EXPECT_EQ(s->Palette()[3].Color, clLime);
    EXPECT_EQ(s->Palette()[4].Color, clRed);
    s->AddPalette(std::vector<TColor>{});
    EXPECT_EQ(s->Palette()[4].Color, clRed) << "an empty list changes nothing";
}

TEST_F(PaletteTest, RangeAndGeneratedPalettes) {
    auto* s = NewSeries<TPaletteSeries>();
    s->AddXYZ(0, 0, 0);
    s->AddXYZ(0, 10, 0);
    s->SetPaletteSteps(2);
    // Here each entry ends a band: two steps over 0..10 give thresholds 5 and 10, coloured with
    // shares 0.5 and 1. CreateDefaultPalette would have put its first threshold at the lowest
    // height instead.
    s->CreateRangePalette();
    ASSERT_EQ(s->Palette().size(), 2u);
    EXPECT_EQ(s->Palette()[0].UpToValue, 5);
    EXPECT_EQ(s->Palette()[0].Color, RGB(127, 127, 191));
    EXPECT_EQ(s->Palette()[1].Color, Navy);

    s->CalcValueRange();
    // The red entry at 0 sorts in front of 5. GeneratePalette then colours entries from the range,
    // and height 0 has share 0, so the red gives way to the white end colour.
    s->AddPalette(0, clRed);
    s->GeneratePalette();
    EXPECT_EQ(s->Palette()[0].Color, clWhite);
}

TEST_F(PaletteTest, StyleChangeAndClearEmptyAGeneratedPalette) {
    auto* s = NewSeries<TPaletteSeries>();
    s->AddXYZ(0, 0, 0);
    s->AddXYZ(0, 1, 0);
    s->SetUsePalette(true);
    EXPECT_EQ(s->Palette().size(), 32u) << "UsePalette fills an empty palette";
    s->SetPaletteStyle(psGrayScale);
    EXPECT_TRUE(s->Palette().empty());
    // Called directly to stand for the step before a paint. The style change only emptied the
    // palette; its entries are made again here, while UsePalette is still on.
    s->DoBeforeDrawChart();
    EXPECT_EQ(s->Palette().size(), 32u) << "rebuilt before the paint";
    s->Clear();
    EXPECT_TRUE(s->Palette().empty());

    s->SetPaletteStyle(psCustom);
    // These entries were given by hand and could not be worked out again from heights, which is
    // why Clear has to leave them alone.
    s->AddPalette(1, clRed);
    s->Clear();
    EXPECT_EQ(s->Palette().size(), 1u) << "a custom palette survives Clear";
}

// Row r shows entry 4 - r * every, counted from the highest threshold. With every second entry the
// rows are 4, 2 and 0, so five entries make three rows, and row 3 would be entry -2 and has no
// text.
TEST_F(PaletteTest, LegendListsThePaletteFromTheTop) {
    auto* s = NewSeries<TPaletteSeries>();
    s->AddXYZ(0, 0, 0);
    s->AddXYZ(0, 1, 0);
    s->SetUseColorRange(false);
    s->SetPaletteStyle(psCustom);
    for (int i = 0; i < 5; ++i) s->AddPalette(i, RGB(uint8_t(i), 0, 0));
    s->SetUsePalette(true);
    EXPECT_EQ(s->CountLegendItems(), 5);
    EXPECT_EQ(s->PaletteLegendText(0), "4");
    EXPECT_EQ(s->LegendItemColor(0), RGB(4, 0, 0));
    s->SetLegendEvery(2);
    EXPECT_EQ(s->CountLegendItems(), 3);
    EXPECT_EQ(s->PaletteLegendText(2), "0");
    EXPECT_EQ(s->PaletteLegendText(3), "");
}

TEST_F(PaletteTest, CustomPaletteStreamProperty) {
    auto* s = NewSeries<TPaletteSeries>();
    {
        TCaptureFiler f;
        s->DefineProperties(&f);
        // Checked first because indexing the map with a missing name would add an empty entry, and
        // its HasData of false would let the next check pass.
        ASSERT_TRUE(f.Binaries.count("CustomPalette"));
        EXPECT_FALSE(f.Binaries["CustomPalette"].HasData) << "psPale writes no palette";
    }
    s->SetPaletteStyle(psCustom);
    s->AddPalette(1.5, clRed);
    s->AddPalette(-2, clBlue);
    s->AddPalette(7, static_cast<TColor>(0x123456));
    TCaptureFiler f;
    s->DefineProperties(&f);
    ASSERT_TRUE(f.Binaries["CustomPalette"].HasData);
    TMemoryStream data;
    f.Binaries["CustomPalette"].Write(&data);
    // A 4-byte count is followed by 12 bytes per entry, 8 for the threshold and 4 for the colour:
    // 4 + 3 * 12 = 40.
    EXPECT_EQ(data.Size(), 40);

    auto* t = NewSeries<TPaletteSeries>();
    // Writing left the position at the end of the stream, so reading without this would find no
    // bytes.
    data.SetPosition(0);
    TCaptureFiler g;
    // The read callback has to come from t itself, as the one held by f would load into s. It is
    // defined even though t is still psPale and has no data to write.
    t->DefineProperties(&g);
    g.Binaries["CustomPalette"].Read(&data);
    ASSERT_EQ(t->Palette().size(), 3u);
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(t->Palette()[i].UpToValue, s->Palette()[i].UpToValue);
        EXPECT_EQ(t->Palette()[i].Color, s->Palette()[i].Color);
    }

    // Counts that do not match the bytes are refused and leave the palette as it was.
    for (int32_t count : {-1, 4, 1 << 30}) {
        TMemoryStream bad;
        bad.WriteInt32(count);
        bad.WriteDouble(1);
        bad.WriteInt32(0);
        bad.SetPosition(0);
        EXPECT_THROW(g.Binaries["CustomPalette"].Read(&bad), EReadError) << count;
        EXPECT_EQ(t->Palette().size(), 3u);
    }
}

TEST_F(PaletteTest, AssignCopiesTheColourSettings) {
    auto* s = NewSeries<TPaletteSeries>();
    s->SetStartColor(Maroon);
    s->SetMidColor(clRed);
    s->SetEndColor(Lime);
    s->SetUsePalette(true);
    s->SetPaletteStyle(psCustom);
    s->SetPaletteSteps(1);
    s->AddPalette(std::vector<TColor>{clBlue});
    s->SetLegendEvery(4);
    s->SetPaletteMin(2);
    auto* t = NewSeries<TPaletteSeries>();
    t->Assign(s);
    EXPECT_EQ(t->GetMidColor(), clRed);
    EXPECT_EQ(t->GetPaletteStyle(), psCustom);
    ASSERT_EQ(t->Palette().size(), 1u);
    EXPECT_EQ(t->Palette()[0].Color, clBlue);
    EXPECT_EQ(t->GetLegendEvery(), 4);
    EXPECT_EQ(t->GetPaletteMin(), 2);
    // Halfway from lime to red again. A cache still holding t's own navy and white would give
    // RGB(191, 191, 223) here.
    EXPECT_EQ(t->RangePercent(0.25), RGB(128, 127, 0)) << "the range cache follows";
}

// Rows of a continuous legend touch: their symbols carry no frame between them.
TEST_F(PaletteTest, ContinuousLegendSymbolsHaveNoFrame) {
    auto* chart = PlaceChart<TChart>(Form, {.Chart = {200, 100}, .View3D = false});
    auto* s = new TPaletteSeries(Form);
    s->SetParentChart(chart);
    s->GetPen()->SetColor(clBlack);
    s->SetStartColor(clRed);
    s->SetEndColor(clLime);
    s->AddXYZ(0, 1, 0);
    s->AddXYZ(1, 5, 1);
    const TRect symbol{10, 10, 40, 20};
    for (const bool continuous : {false, true}) {
        chart->GetLegend()->GetSymbol()->SetContinuous(continuous);
        TBitmap bitmap(60, 30);
        TCanvas* screen = chart->Canvas()->ReferenceCanvas();
        chart->Canvas()->SetCanvas(bitmap.Canvas());
        s->DrawLegend(0, symbol);
        // The screen canvas goes back before the bitmap is destroyed at the end of this turn;
        // otherwise the chart would keep drawing on a canvas that is gone.
        chart->Canvas()->SetCanvas(screen);
        const TColor fill = s->LegendItemColor(0);
        // The fill must differ from the black pen and from white, or the pixel checks below could
        // not tell a filled symbol from a frame or from blank ground.
        ASSERT_NE(fill, clBlack);
        ASSERT_NE(fill, clWhite);
        EXPECT_EQ(bitmap.PixelColor(25, 15), fill) << continuous;
        EXPECT_EQ(bitmap.PixelColor(symbol.Left, 15), continuous ? fill : clBlack) << continuous;
        EXPECT_EQ(bitmap.PixelColor(25, symbol.Top), continuous ? fill : clBlack) << continuous;
    }
}

}  // namespace
