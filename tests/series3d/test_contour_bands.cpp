// Filled contours keep their traced bands and lines between paints: a change of the heights, of
// a level or of a colour shows at the next paint exactly as a series made afresh draws it, and
// hostile heights and levels paint in bounded work.
#include "Series3DTestSupport.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <set>
#include <utility>
#include <vector>

#include "tests/graphics/PixelHelpers.h"

namespace {

double Hump(int x, int z) { return 10 - std::hypot(x - 9.0, z - 8.0); }

class ContourBands : public Series3DTest {
protected:
    TContourSeries* Filled(bool view3D, const std::function<double(int, int)>& height = Hump) {
        Surface->SetView3D(view3D);
        auto* s = NewSurface<TContourSeries>();
        FillGrid(s, 17, 15, height);
        s->GetBrush()->SetStyle(bsSolid);
        s->SetNumLevels(6);
        return s;
    }
    uint64_t Picture() { return PictureChecksum(*Paint()); }
};

}  // namespace

// Each change is made to a series painted before; a series made with the changed state from
// the start must paint the same picture.
TEST_F(ContourBands, AChangeShowsAtTheNextPaint) {
    struct TCase {
        const char* Name;
        std::function<void(TContourSeries*)> Change;
    };
    const TCase cases[] = {
        {"a height written into the list", [](TContourSeries* s) { s->YValues()->Value[100] = 25; }},
        {"a height set through the grid", [](TContourSeries* s) { s->SetValue(5, 5, -4); }},
        {"user levels", [](TContourSeries* s) {
             s->SetAutomaticLevels(false);
             s->Levels()->AddLevel(2, 0x2060C0);
             s->Levels()->AddLevel(6.5, 0x40A020);
         }},
        {"the number of levels", [](TContourSeries* s) { s->SetNumLevels(3); }},
        {"a level's colour", [](TContourSeries* s) {
             s->SetAutomaticLevels(false);
             s->Levels()->Get(2)->SetColor(0x123456);
         }},
        {"a point's own colour", [](TContourSeries* s) { s->SetValueColor(40, 0x00C0C0); }},
        // The bands are kept by each cell's first point: these move the points the cells start at.
        {"a point taken out", [](TContourSeries* s) { s->Delete(40); }},
        {"a far point that leaves the grid sparse", [](TContourSeries* s) { s->AddXYZ(400, 3, 400); }},
    };
    for (bool view3D : {false, true})
        for (const TCase& c : cases) {
            SCOPED_TRACE(c.Name);
            SCOPED_TRACE(view3D);
            auto* kept = Filled(view3D);
            Picture();
            c.Change(kept);
            const uint64_t changed = Picture();
            kept->Free();
            auto* fresh = Filled(view3D);
            // Grid and levels made as the kept series' first paint made them, nothing drawn.
            fresh->DoBeforeDrawChart();
            c.Change(fresh);
            EXPECT_EQ(changed, PictureChecksum(*Paint()));
            fresh->Free();
        }
}

// A repaint traces the bands again only when the heights or the levels' values changed: a
// colour or nothing at all reuses what the last paint traced.
TEST_F(ContourBands, BandsAreTracedAgainOnlyForNewHeightsOrLevels) {
    struct TCase {
        const char* Name;
        std::function<void(TContourSeries*)> Change;
        bool Traces;
    };
    const TCase cases[] = {
        {"nothing", [](TContourSeries*) {}, false},
        {"a level's colour", [](TContourSeries* s) {
             s->SetAutomaticLevels(false);
             s->Levels()->Get(2)->SetColor(0x123456);
         }, false},
        {"the brush's colour", [](TContourSeries* s) { s->SetSeriesColor(0x345678); }, false},
        {"a height written into the list", [](TContourSeries* s) { s->YValues()->Value[100] += 0.5; }, true},
        {"a height set through the grid", [](TContourSeries* s) { s->SetValue(5, 5, -4); }, true},
        {"a level's value", [](TContourSeries* s) {
             s->SetAutomaticLevels(false);
             s->Levels()->Get(2)->SetUpToValue(s->Levels()->Get(2)->GetUpToValue() + 0.25);
         }, true},
        {"the number of levels", [](TContourSeries* s) { s->SetNumLevels(4); }, true},
    };
    for (bool view3D : {false, true})
        for (const TCase& c : cases) {
            SCOPED_TRACE(c.Name);
            SCOPED_TRACE(view3D);
            auto* s = Filled(view3D);
            Picture();
            const uint64_t first = TracedCells(s->FilledBands());
            ASSERT_GT(first, 0u);
            Picture();
            ASSERT_EQ(TracedCells(s->FilledBands()), first) << "a repaint of the same data";
            c.Change(s);
            Picture();
            if (c.Traces) EXPECT_GT(TracedCells(s->FilledBands()), first);
            else EXPECT_EQ(TracedCells(s->FilledBands()), first);
            s->Free();
        }
}

// The platform canvas takes short roads (whole cells drawn together, a 3-D line projected and
// drawn as one run); a canvas of another class is handed every polygon and every point of a
// line in 3-D. Both give the same pixels.
TEST_F(ContourBands, ThePlatformCanvasDrawsAsTheGeneralPath) {
    struct TCase {
        const char* Name;
        bool View3D;
        std::function<void(TContourSeries*)> Adjust;
    };
    const auto none = [](TContourSeries*) {};
    const TCase cases[] = {
        {"flat", false, none},
        {"flat lines alone, dotted", false,
         [](TContourSeries* s) {
             s->GetBrush()->SetStyle(bsClear);
             s->GetPen()->SetStyle(psDot);
         }},
        {"3-D", true, none},
        {"3-D lines alone", true, [](TContourSeries* s) { s->GetBrush()->SetStyle(bsClear); }},
        {"3-D dashed lines over the bands", true, [](TContourSeries* s) { s->GetPen()->SetStyle(psDash); }},
        {"3-D levels at their heights", true, [](TContourSeries* s) { s->SetYPositionLevel(true); }},
        {"3-D, a level's own dotted pen", true,
         [](TContourSeries* s) {
             s->SetAutomaticLevels(false);
             s->Levels()->Get(3)->GetPen()->SetStyle(psDot);
         }},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        auto* s = Filled(c.View3D);
        Picture();  // the levels made
        c.Adjust(s);
        Surface->SetInternalCanvas(new TTeeCanvas3D);
        const uint64_t platform = Picture();
        Recorder = new TCellRecordingCanvas;
        Surface->SetInternalCanvas(Recorder);
        EXPECT_EQ(Picture(), platform);
        s->Free();
    }
}

// Switching how the points are placed changes the grid even where no value changes: X values
// between whole numbers fall in as many columns either way, but not in the same ones.
TEST_F(ContourBands, SwitchingToAnIrregularGridShowsAtTheNextPaint) {
    auto make = [this](bool view3D, bool irregular) {
        Surface->SetView3D(view3D);
        auto* s = NewSurface<TContourSeries>();
        s->SetIrregularGrid(irregular);
        for (int z = 1; z <= 12; ++z)
            for (double x : {0.4, 1.6, 2.4}) s->AddXYZ(x, Hump(int(4 * x), z), z);
        s->GetBrush()->SetStyle(bsSolid);
        s->SetNumLevels(6);
        return s;
    };
    for (bool view3D : {false, true}) {
        SCOPED_TRACE(view3D);
        auto* kept = make(view3D, false);
        const uint64_t regular = Picture();
        kept->SetIrregularGrid(true);
        const uint64_t switched = Picture();
        kept->Free();
        auto* fresh = make(view3D, true);
        const uint64_t irregular = Picture();
        fresh->Free();
        ASSERT_NE(regular, irregular) << "the fixture must place its points apart in the two grids";
        EXPECT_EQ(switched, irregular);
    }
}

// Whole-number heights differ in few bits of their doubles: the key that keeps the traced bands
// still tells every pair of changed heights apart.
TEST_F(ContourBands, TheKeyTellsEveryTwoChangedHeightsApart) {
    auto* s = NewSurface<TContourSeries>();
    FillGrid(s, 10, 10, [](int x, int z) { return double((x * 37 + z * 11) % 101); });
    std::vector<double>& heights = s->YValues()->Value;  // may hold room past the points
    const std::vector<double> base = heights;
    const size_t n = size_t(s->Count());
    std::set<uint64_t> keys;
    size_t variants = 0;
    for (size_t i = 0; i < n; ++i)
        for (size_t j = i + 1; j < n; ++j)
            for (double a : {1.0, 2.0, 3.0})
                for (double b : {1.0, 2.0, 3.0}) {
                    heights = base;
                    heights[i] += a;
                    heights[j] += b;
                    keys.insert(s->ValuesKey());
                    ++variants;
                }
    EXPECT_EQ(keys.size(), variants);
    s->Free();
}

// The lines clicked after a change of the heights are those of the new heights.
TEST_F(ContourBands, LinesFollowTheHeights) {
    auto* s = Filled(false);
    s->SetAutomaticLevels(false);
    s->Levels()->Clear();
    s->Levels()->AddLevel(5, clBlack);
    Paint();
    ASSERT_GT(s->Levels()->Get(0)->SegmentCount(), 0);
    for (int i = 0; i < s->Count(); ++i) s->YValues()->Value[size_t(i)] = 1;
    Paint();
    EXPECT_EQ(s->Levels()->Get(0)->SegmentCount(), 0) << "no height reaches the level any more";
}

TEST_F(ContourBands, HostileHeightsAndLevelsPaint) {
    const double nan = std::numeric_limits<double>::quiet_NaN(), inf = std::numeric_limits<double>::infinity();
    struct TCase {
        const char* Name;
        std::function<double(int, int)> Height;
        std::function<void(TContourSeries*)> Levels;
    };
    const auto automatic = [](TContourSeries*) {};
    const TCase cases[] = {
        {"every height NaN", [nan](int, int) { return nan; }, automatic},
        {"NaN here and there", [nan](int x, int z) { return (x + z) % 3 ? Hump(x, z) : nan; }, automatic},
        {"infinite heights", [inf](int x, int z) { return (x * z) % 4 ? Hump(x, z) : (x % 2 ? inf : -inf); }, automatic},
        {"heights at the double's edge", [](int x, int z) { return (x + z) % 2 ? 1e308 : -1e308; }, automatic},
        {"one level", Hump, [](TContourSeries* s) { s->SetNumLevels(1); }},
        {"10,000 levels", Hump,
         [](TContourSeries* s) {
             s->SetAutomaticLevels(false);
             for (int k = 0; k < 10000; ++k) s->Levels()->AddLevel(k * 0.001, TColor(k * 97));
         }},
        {"levels NaN, infinite and huge", Hump,
         [nan, inf](TContourSeries* s) {
             s->SetAutomaticLevels(false);
             for (double v : {nan, -inf, 3.0, inf, 1e308, -1e308}) s->Levels()->AddLevel(v, 0x3080E0);
         }},
        {"automatic levels at INT_MAX", Hump, [](TContourSeries* s) { s->SetNumLevels(std::numeric_limits<int>::max()); }},
    };
    for (bool view3D : {false, true})
        for (const TCase& c : cases) {
            SCOPED_TRACE(c.Name);
            SCOPED_TRACE(view3D);
            auto* s = Filled(view3D, c.Height);
            c.Levels(s);
            const uint64_t first = Picture();
            EXPECT_EQ(Picture(), first) << "a second paint from what was kept draws the same";
            s->Free();
        }
    // No points at all.
    auto* empty = NewSurface<TContourSeries>();
    empty->GetBrush()->SetStyle(bsSolid);
    EXPECT_NO_THROW(Paint());
    empty->Free();
}

// Automatic levels span the finite heights: one NaN or infinity among them leaves the levels,
// and the bands away from it, those of the other heights.
TEST_F(ContourBands, AutomaticLevelsSpanTheFiniteHeights) {
    const auto levels = [](TContourSeries* s) {
        std::vector<double> v;
        for (int k = 0; k < s->Levels()->Count(); ++k) v.push_back(s->Levels()->Get(k)->GetUpToValue());
        return v;
    };
    const std::pair<int, int> spots[] = {{9, 8}, {12, 8}, {9, 12}, {14, 3}, {3, 11}};
    const auto colors = [&spots](TContourSeries* s, const TBitmap& bmp) {
        std::vector<TColor> v;
        for (const auto& [x, z] : spots) v.push_back(bmp.PixelColor(s->CalcXPosValue(x), s->CalcYPosValue(z)));
        return v;
    };
    auto* plain = Filled(false);
    const auto plainBmp = Paint();
    const std::vector<double> expected = levels(plain);
    const std::vector<TColor> expectedColors = colors(plain, *plainBmp);
    ASSERT_EQ(expected.size(), 6u);
    plain->Free();
    for (double odd : {std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity(),
                       -std::numeric_limits<double>::infinity()}) {
        SCOPED_TRACE(odd);
        auto* s = Filled(false, [odd](int x, int z) { return x == 5 && z == 5 ? odd : Hump(x, z); });
        const auto bmp = Paint();
        EXPECT_EQ(levels(s), expected);
        EXPECT_EQ(colors(s, *bmp), expectedColors);
        s->Free();
    }
    // Heights at both ends of the doubles: finite levels from one end to the other.
    auto* edges = Filled(false, [](int x, int z) { return (x + z) % 2 ? 1e308 : -1e308; });
    Paint();
    const std::vector<double> spread = levels(edges);
    ASSERT_EQ(spread.size(), 6u);
    EXPECT_EQ(spread.front(), -1e308);
    EXPECT_DOUBLE_EQ(spread.back(), 1e308);
    EXPECT_TRUE(std::is_sorted(spread.begin(), spread.end()));
    EXPECT_TRUE(std::all_of(spread.begin(), spread.end(), [](double v) { return std::isfinite(v); }));
}
