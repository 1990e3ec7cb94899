// The drawing layer's own pixel writers (filters, anti-aliased lines, smooth shadows, blends,
// resampling) keep each pixel's fourth byte at 255, as the platform's do: the screen takes
// the bitmap as it is, and a byte lost there is a pixel it shows see-through.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "Sources/ReZadozu.h"
#include "Sources/TeeAntiAlias.h"
#include "Sources/ZuzAzuvazi.h"
#include "platform/graphics/Bitmap.h"
#include "tests/support/OpaquePixels.h"

namespace {

constexpr int W = 37, H = 23;

TEST(PixelWords, EveryFilterKeepsTheFourthByte) {
    for (TClass cls : TeeFilterClasses()) {
        SCOPED_TRACE(cls->Name);
        TBitmap b(W, H);
        FillPattern(b);
        TTeeFilter::ApplyTo(cls, &b);
        EXPECT_EQ(NotOpaque(b), "");
    }
}

TEST(PixelWords, DrawingLayerWritersKeepTheFourthByte) {
    const std::vector<TOpaqueCase> cases = {
        {"smooth shadow into a back picture", [](TBitmap& b) {
             TBitmap shape(15, 11);
             shape.Canvas()->Brush()->SetColor(clNavy);
             shape.Canvas()->Ellipse(2, 2, 13, 9);
             TeeShadowSmooth(&shape, &b, 5, 4, 15, 11, 3, 2, 1.8, true, nullptr, false);
         }},
        {"smooth shadow in place", [](TBitmap& b) { TeeShadowSmooth(&b, nullptr, 0, 0, W, H, 4, 4, 1.8, true, nullptr, false); }},
        {"blend", [](TBitmap& b) {
             TBitmap saved(20, 20);
             TeeBlendBitmaps(40, &saved, &b, {3, 2});
         }},
        {"resampled both ways", [](TBitmap& b) {
             TBitmap small(9, 7);
             FillPattern(small);
             SmoothStretch(&small, &b, ssBestQuality);
             SmoothStretch(&small, &b, ssBestPerformance);
         }},
        {"anti-aliased lines and polygons", [](TBitmap& b) {
             TAntiAliasCanvas c;
             c.InitWindow(nullptr, nullptr, clWhite, false, {0, 0, W, H});
             c.ResetState();
             FillPattern(*c.Bitmap());
             c.Pen()->SetColor(clRed);
             c.Line(0, 0, W - 1, H - 3);
             c.Line(W - 1, 0, 2, H - 1);
             c.Line(5, 0, 9, H - 1);
             c.Brush()->SetColor(clLime);
             const TPoint quad[4] = {{2, 3}, {30, 5}, {25, 20}, {4, 18}};
             c.Polygon(quad, 3);
             b.Assign(c.Bitmap());
         }},
    };
    ExpectEachKeepsOpaque(cases, W, H);
}

}  // namespace
