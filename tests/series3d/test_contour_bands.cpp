// Filled contours keep their traced bands and lines between paints: a change of the heights, of
// a level or of a colour shows at the next paint exactly as a series made afresh draws it, and
// hostile heights and levels paint in bounded work.
#include "Series3DTestSupport.h"

#include <cmath>
#include <functional>
#include <limits>
#include <set>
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
