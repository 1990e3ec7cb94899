// Solid polygons under a thin solid pen take a shorter road; their pixels must stay those of
// the polygon region under the closed polyline of the same points.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "PixelHelpers.h"
#include "platform/graphics/Canvas.h"
#include "platform/graphics/Region.h"

namespace {

struct Lcg {
    uint32_t State = 12345;
    int Next(int lo, int hi) {
        State = State * 1664525u + 1013904223u;
        return lo + static_cast<int>((State >> 8) % uint32_t(hi - lo + 1));
    }
};

std::vector<TPoint> RandomPolygon(Lcg& r, int points) {
    std::vector<TPoint> p;
    for (int i = 0; i < points; ++i) p.push_back({r.Next(-6, 45), r.Next(-6, 37)});
    return p;
}

// A polygon wholly inside the bitmap: its points around a centre at random angles and radii,
// so that most of them go down once and up once (those take the shortest road), some
// touching the bitmap's edges.
std::vector<TPoint> PolygonInside(Lcg& r, int points) {
    const int cx = r.Next(4, 35), cy = r.Next(4, 27);
    std::vector<int> angles;
    for (int i = 0; i < points; ++i) angles.push_back(r.Next(0, 359));
    if (r.Next(0, 1)) std::sort(angles.begin(), angles.end());
    std::vector<TPoint> p;
    for (int a : angles) {
        const double radius = r.Next(1, 40), t = a * 3.14159265358979 / 180;
        p.push_back({std::clamp(cx + int(radius * std::cos(t)), 0, 39), std::clamp(cy + int(radius * std::sin(t)), 0, 31)});
    }
    return p;
}

// The fill as the polygon region, the outline as the closed polyline over it.
void ExpectPolygonPixels(const std::vector<TPoint>& p, int round) {
    const int mode = round % 2 ? WINDING : ALTERNATE;
    const bool pen = round % 3 != 0;

    TBitmap fast(40, 32);
    fast.Canvas()->SetPolyFillMode(mode);
    fast.Canvas()->Brush()->SetColor(clRed);
    fast.Canvas()->Pen()->SetColor(clBlack);
    fast.Canvas()->Pen()->SetStyle(pen ? psSolid : psClear);
    fast.Canvas()->Polygon(p.data(), static_cast<int>(p.size()));

    TBitmap expected(40, 32);
    const TRegion region = TRegion::FromPolygon(p, mode);
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 40; ++x)
            if (region.Contains(x, y)) expected.Canvas()->SetPixel(x, y, clRed);
    if (pen) {
        std::vector<TPoint> closed = p;
        closed.push_back(p[0]);
        expected.Canvas()->Pen()->SetColor(clBlack);
        expected.Canvas()->Polyline(closed);
    }
    ASSERT_EQ(Picture(fast), Picture(expected)) << "round " << round;
}

TEST(PolygonSolidPath, SamePixelsAsRegionAndPolyline) {
    Lcg r;
    for (int round = 0; round < 400; ++round) ExpectPolygonPixels(RandomPolygon(r, round % 7 + 2), round);
    for (int round = 0; round < 600; ++round) ExpectPolygonPixels(PolygonInside(r, round % 8 + 1), round);
}

// Under a clip of many bands with gaps, shapes whose rows arrive out of order (the outline
// after the fill, shapes above and below each other) keep exactly the pixels inside the clip.
TEST(PolygonSolidPath, ClippedShapesKeepThePixelsInsideTheClip) {
    Lcg r;
    const TRegion clip = TRegion::Combine(TRegion::FromPolygon({{2, 0}, {38, 3}, {5, 14}}),
                                          TRegion::FromEllipse({6, 18, 34, 31}), RGN_OR);
    for (int round = 0; round < 200; ++round) {
        TBitmap clipped(40, 32), plain(40, 32);
        clipped.Canvas()->SelectClipRgn(&clip);
        for (TBitmap* b : {&clipped, &plain}) {
            Lcg shapes = r;
            for (int k = 0; k < 3; ++k) {
                const std::vector<TPoint> p = RandomPolygon(shapes, k + 3);
                b->Canvas()->Brush()->SetColor(k == 1 ? clBlue : clRed);
                b->Canvas()->Pen()->SetColor(clBlack);
                b->Canvas()->Polygon(p.data(), static_cast<int>(p.size()));
            }
        }
        for (int k = 0; k < 3; ++k) RandomPolygon(r, k + 3);
        TBitmap expected(40, 32);
        for (int y = 0; y < 32; ++y)
            for (int x = 0; x < 40; ++x)
                if (clip.Contains(x, y)) expected.Canvas()->SetPixel(x, y, plain.Canvas()->GetPixel(x, y));
        ASSERT_EQ(Picture(clipped), Picture(expected)) << "round " << round;
    }
}

// Four-point polygons handed over together give the pixels, the brush and the back mode and
// colour of SetColor and Polygon for each one, for every pen and brush, some of which go
// polygon by polygon.
TEST(PolygonSolidPath, PolygonsTogetherAsOneByOne) {
    struct Setup {
        const char* Name;
        TPenStyle Pen;
        int PenWidth;
        TBrushStyle Brush;
        bool Colours;
    };
    const Setup setups[] = {
        {"solid cells in colours", psSolid, 1, bsSolid, true},
        {"one colour", psSolid, 0, bsSolid, false},
        {"no pen", psClear, 3, bsSolid, true},
        {"clear brush, no colours", psSolid, 1, bsClear, false},
        {"clear brush turned solid by a colour", psSolid, 1, bsClear, true},
        {"dashed pen", psDash, 1, bsSolid, true},
        {"wide pen", psSolid, 3, bsSolid, true},
        {"hatched brush", psSolid, 1, bsDiagCross, true},
    };
    const TRegion clip = TRegion::Combine(TRegion::FromPolygon({{3, -6}, {37, 4}, {41, 22}, {20, 36}, {-4, 17}}),
                                          TRegion::FromRect({0, 1, 38, 30}), RGN_AND);
    const TColor palette[] = {clRed, clBlue, clRed, clLime, clLime, clYellow};
    Lcg r;
    for (const Setup& setup : setups) {
        for (int round = 0; round < 60; ++round) {
            const int count = r.Next(1, 6);
            std::vector<TPoint> points;
            std::vector<TColor> colours;
            for (int k = 0; k < count; ++k) {
                const int x = r.Next(-8, 40), y = r.Next(-8, 32);
                for (int c = 0; c < 4; ++c) points.push_back({x + r.Next(0, 9), y + r.Next(0, 9)});
                colours.push_back(palette[r.Next(0, 5)]);
            }
            const bool clipped = round % 2 != 0;
            TBitmap together(40, 32), oneByOne(40, 32);
            for (TBitmap* b : {&together, &oneByOne}) {
                TCanvas& c = *b->Canvas();
                if (clipped) c.SelectClipRgn(&clip);
                c.SetViewportOrg({round % 3 - 1, 0});
                c.Brush()->SetColor(clGray);
                c.Brush()->SetStyle(setup.Brush);
                c.Pen()->SetColor(clBlack);
                c.Pen()->SetStyle(setup.Pen);
                c.Pen()->SetWidth(setup.PenWidth);
                c.SetBkMode(TRANSPARENT);
            }
            together.Canvas()->PolygonsFour(points.data(), setup.Colours ? colours.data() : nullptr, count);
            for (int k = 0; k < count; ++k) {
                if (setup.Colours) oneByOne.Canvas()->Brush()->SetColor(colours[size_t(k)]);
                oneByOne.Canvas()->Polygon(points.data() + 4 * k, 4);
            }
            const TCanvas &a = *together.Canvas(), &b = *oneByOne.Canvas();
            ASSERT_EQ(Picture(together), Picture(oneByOne)) << setup.Name << ", round " << round;
            ASSERT_EQ(a.Brush()->GetColor(), b.Brush()->GetColor()) << setup.Name;
            ASSERT_EQ(a.Brush()->GetStyle(), b.Brush()->GetStyle()) << setup.Name;
            ASSERT_EQ(a.GetBkMode(), b.GetBkMode()) << setup.Name;
            ASSERT_EQ(a.GetBkColor(), b.GetBkColor()) << setup.Name;
        }
    }
}

}  // namespace
