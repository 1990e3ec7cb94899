// Solid polygons under a thin solid pen take a shorter road; their pixels must stay those of
// the polygon region under the closed polyline of the same points.
#include <gtest/gtest.h>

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

TEST(PolygonSolidPath, SamePixelsAsRegionAndPolyline) {
    Lcg r;
    for (int round = 0; round < 400; ++round) {
        const std::vector<TPoint> p = RandomPolygon(r, round % 7 + 2);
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

}  // namespace
