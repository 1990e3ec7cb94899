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

namespace {

constexpr int W = 37, H = 23;

void Pattern(TBitmap& b) {
    for (int y = 0; y < b.GetHeight(); ++y)
        for (int x = 0; x < b.GetWidth(); ++x)
            b.Canvas()->SetPixel(x, y, RGB(uint8_t(x * 7), uint8_t(255 - y * 11), uint8_t((x ^ y) * 13)));
}

std::string NotOpaque(const TBitmap& b) {
    for (int y = 0; y < b.GetHeight(); ++y)
        for (int x = 0; x < b.GetWidth(); ++x)
            if (b.ScanLine(y)[x * kPixelBytes + 3] != 255) return std::to_string(x) + "," + std::to_string(y);
    return "";
}

TEST(PixelWords, EveryFilterKeepsTheFourthByte) {
    for (TClass cls : TeeFilterClasses()) {
        SCOPED_TRACE(cls->Name);
        TBitmap b(W, H);
        Pattern(b);
        TTeeFilter::ApplyTo(cls, &b);
        EXPECT_EQ(NotOpaque(b), "");
    }
}

TEST(PixelWords, DrawingLayerWritersKeepTheFourthByte) {
    struct Case {
        const char* Name;
        std::function<void(TBitmap&)> Draw;
    };
    const std::vector<Case> cases = {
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
             Pattern(small);
             SmoothStretch(&small, &b, ssBestQuality);
             SmoothStretch(&small, &b, ssBestPerformance);
         }},
        {"anti-aliased lines and polygons", [](TBitmap& b) {
             TAntiAliasCanvas c;
             c.InitWindow(nullptr, nullptr, clWhite, false, {0, 0, W, H});
             c.ResetState();
             Pattern(*c.Bitmap());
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
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        TBitmap b(W, H);
        Pattern(b);
        c.Draw(b);
        EXPECT_EQ(NotOpaque(b), "");
    }
}

}  // namespace
