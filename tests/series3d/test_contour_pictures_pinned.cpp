// Filled contour pictures pinned by checksums, flat and 3-D: grids from a few cells to 300 x 300,
// automatic and user levels (unsorted, one, exactly at a terrace, without colour), palette colours,
// levels at their own heights, holes, a point of its own colour, transparency and a hatch.
// How the bands are traced and drawn may change; their pixels may not.
#include "Series3DTestSupport.h"

#include <cmath>
#include <cstdio>
#include <functional>
#include <limits>
#include <string>

#include "tests/graphics/PixelHelpers.h"

namespace {

std::string Listed(uint64_t v) {
    char buf[32];
    snprintf(buf, sizeof buf, "0x%016llxull", static_cast<unsigned long long>(v));
    return buf;
}

// Two humps, a saddle between them and a ripple, over 0..1 in both directions.
double Hills(double u, double w) {
    return std::exp(-30 * ((u - 0.35) * (u - 0.35) + (w - 0.5) * (w - 0.5))) +
           0.8 * std::exp(-25 * ((u - 0.7) * (u - 0.7) + (w - 0.45) * (w - 0.45))) + 0.05 * std::sin(12 * u);
}

class ContourPictures : public Series3DTest {
protected:
    TContourSeries* Filled(int numX, int numZ, double (*height)(double, double)) {
        auto* s = NewSurface<TContourSeries>();
        FillGrid(s, numX, numZ, [&](int x, int z) { return height(double(x) / numX, double(z) / numZ); });
        s->GetBrush()->SetStyle(bsSolid);
        return s;
    }
};

}  // namespace

TEST_F(ContourPictures, FilledBandsKeepTheirPixels) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // Heights in steps of 0.25: whole cells and corners lie exactly on the levels.
    auto terraces = [](double u, double w) { return std::round(Hills(u, w) * 4) / 4; };
    struct TCase {
        const char* Name;
        int NumX, NumZ;
        bool View3D;
        double (*Height)(double, double);
        std::function<void(TContourSeries*)> Adjust;
        uint64_t Pinned;
        int Rotation = 345;
    };
    const auto none = [](TContourSeries*) {};
    const TCase cases[] = {
        {"small flat", 6, 5, false, Hills, none, 0xa3bd1a84c853b11bull},
        {"flat", 21, 21, false, Hills, none, 0xf957c67942623c4aull},
        {"3-D", 21, 21, true, Hills, none, 0x24bad582f4dfeedcull},
        {"palette colours", 75, 60, false, Hills,
         [](TContourSeries* s) {
             s->SetColorEachPoint(false);
             s->SetPaletteStyle(psRainbow);
         },
         0xaca705d31fc8a6f7ull},
        {"levels at their heights", 75, 60, true, Hills,
         [](TContourSeries* s) {
             s->SetNumLevels(6);
             s->SetYPositionLevel(true);
         },
         0xd1fee36d9ae0e868ull},
        {"large flat", 300, 300, false, Hills, none, 0x5cfb7762655d2529ull},
        {"large 3-D", 300, 300, true, Hills, none, 0x66bc2a93e1a52afeull},
        {"terraces, user levels unsorted, one without colour", 30, 30, false, terraces,
         [](TContourSeries* s) {
             s->SetAutomaticLevels(false);
             s->Levels()->AddLevel(0.5, 0x3080E0);
             s->Levels()->AddLevel(0.25, 0x20A040);
             s->Levels()->AddLevel(0.75, clNone);
             s->Levels()->AddLevel(1.0, 0xA02060);
         },
         0x94f6670e473b767full},
        {"terraces 3-D", 30, 30, true, terraces,
         [](TContourSeries* s) { s->SetNumLevels(5); }, 0x3550e5ee24728392ull},
        {"one level", 21, 21, false, Hills, [](TContourSeries* s) { s->SetNumLevels(1); }, 0x0605325b8c91e443ull},
        {"holes and a point of its own colour", 21, 21, true, Hills,
         [nan](TContourSeries* s) {
             s->YValues()->Value[40] = nan;
             s->YValues()->Value[41] = nan;
             s->SetValueColor(200, 0x00C0C0);
             s->SetAutomaticLevels(false);
             for (int k = 0; k < 6; ++k) s->Levels()->AddLevel(0.1 + 0.15 * k, TColor(0x203040 * (k + 1)));
         },
         0xf2545fe4cb5869fbull},
        {"transparent", 21, 21, false, Hills, [](TContourSeries* s) { s->SetTransparency(40); }, 0x5c028c0c2b32b160ull},
        {"hatched", 21, 21, false, Hills,
         [](TContourSeries* s) { s->GetBrush()->SetStyle(bsDiagCross); }, 0xe31b9de3d006ad6dull},
        {"turned the other way", 40, 30, true, Hills, [](TContourSeries* s) { s->SetYPosition(0.4); }, 0x77c72d783c3f06b1ull, 210},
    };
    std::string all;
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        Surface->SetView3D(c.View3D);
        SetView(c.Rotation, c.Rotation == 345 ? 310 : 330, c.Rotation == 345 ? 15 : 30);
        auto* s = Filled(c.NumX, c.NumZ, c.Height);
        c.Adjust(s);
        const uint64_t got = PictureChecksum(*Paint());
        // A second paint of the same data draws the same picture.
        EXPECT_EQ(PictureChecksum(*Paint()), got);
        EXPECT_EQ(got, c.Pinned) << Listed(got);
        all += std::string(c.Name) + " " + Listed(got) + "\n";
        s->Free();
    }
    if (HasFailure()) std::printf("%s", all.c_str());
}
