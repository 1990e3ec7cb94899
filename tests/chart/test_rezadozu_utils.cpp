/*
 * Checks geometry, bitmap stretching, change notification, property storage and unit start-up
 * through plain calls, with no fixture. The stretch tests build a source and a target bitmap, call
 * SmoothStretch and read the target back pixel by pixel; Paint and SamePixels serve the exact
 * comparison, while the other stretch tests use flat or hand-set colours. Storage tests ask the
 * property records what would be written instead of writing a stream. The start-up test touches
 * counted, process-wide state, so its StartUp and ShutDown must stay paired or later tests would
 * see a different count.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "Sources/ReZadozu.h"
#include "platform/classes/TypInfo.h"

namespace {

TEST(Utils, PointAtDistanceStepsBackFromTheEnd) {
    struct Case { TPoint from, to; int distance; TPoint expected; };
    // The result is measured back from the end point, not forward from the start. From (0, 0) to
    // (30, 40) the length is 50, so a distance of 10 is a fifth of the way back: (30 - 6, 40 - 8)
    // = (24, 32).
    const Case cases[] = {
        {{0, 0}, {0, 10}, 3, {0, 7}},      // vertical, end below the start: up
        {{0, 10}, {0, 0}, 3, {0, 3}},      // vertical, end above the start: down
        {{0, 0}, {10, 0}, 4, {6, 0}},
        {{10, 0}, {0, 0}, 4, {4, 0}},
        {{0, 0}, {30, 40}, 10, {24, 32}},  // along a 3-4-5 slope
        {{30, 40}, {0, 0}, 5, {3, 4}},
        {{0, 0}, {10, 10}, 3, {8, 8}},     // 3 * cos 45 = 2.12 rounds to 2
        {{0, 0}, {10, 0}, 15, {-5, 0}},    // past the start
        {{0, 0}, {10, 0}, -2, {12, 0}},    // a negative distance goes beyond the end
    };
    for (const Case& c : cases)
        EXPECT_EQ(PointAtDistance(c.from, c.to, c.distance), c.expected)
            << c.from.X << "," << c.from.Y << " -> " << c.to.X << "," << c.to.Y << " d " << c.distance;
}

// A deterministic, irregular picture.
void Paint(TBitmap& b) {
    for (int y = 0; y < b.GetHeight(); ++y) {
        uint8_t* p = b.ScanLine(y);
        for (int x = 0; x < b.GetWidth(); ++x) {
            // The casts wrap modulo 256, and each channel has its own formula, so shifted pixels
            // or swapped axes and channels show up. Pixel (3, 2) gets the bytes 133, 204 and (3 ^
            // 2) * 53 = 53.
            p[kPixelBytes * x] = uint8_t(x * 37 + y * 11);
            p[kPixelBytes * x + 1] = uint8_t(x * 5 + y * 91 + 7);
            p[kPixelBytes * x + 2] = uint8_t((x ^ y) * 53);
        }
    }
}

bool SamePixels(TBitmap& a, TBitmap& b) {
    // Sizes are compared first, so the loops below read no pixel outside b.
    if (a.GetWidth() != b.GetWidth() || a.GetHeight() != b.GetHeight()) return false;
    for (int y = 0; y < a.GetHeight(); ++y)
        for (int x = 0; x < a.GetWidth(); ++x)
            if (a.PixelColor(x, y) != b.PixelColor(x, y)) return false;
    return true;
}

TEST(Utils, SmoothStretchToTheSameSizeReproducesTheSource) {
    for (TSmoothStretchOption option : {ssBestQuality, ssBestPerformance}) {
        for (TSize size : {TSize{7, 5}, TSize{2, 2}, TSize{31, 3}}) {
            SCOPED_TRACE(testing::Message() << int(option) << " " << size.cx << "x" << size.cy);
            TBitmap source(size.cx, size.cy), target(size.cx, size.cy);
            Paint(source);
            SmoothStretch(&source, &target, option);
            // Exact equality, unlike the tolerances of the next test: at equal sizes the filter
            // must give each pixel back unchanged, down to a 2 x 2 bitmap.
            EXPECT_TRUE(SamePixels(source, target));
        }
    }
}

TEST(Utils, SmoothStretchKeepsAFlatColourAndStaysInsideTheSource) {
    // Lanczos at 10 -> 2 reaches 27 pixels past each edge; the taps fold back into the row.
    // The fixed-point weights of strong reductions are tiny integers: their rounding loses a
    // few percent, so the tolerance grows with the reduction.
    struct Case { TSize from, to; int tolerance; };
    const Case cases[] = {
        {{10, 10}, {2, 2}, 5}, {{10, 3}, {2, 2}, 5}, {{3, 10}, {2, 2}, 5}, {{200, 2}, {2, 2}, 15},
        {{2, 2}, {9, 13}, 3}, {{5, 4}, {23, 7}, 3},  // enlarging
    };
    for (TSmoothStretchOption option : {ssBestQuality, ssBestPerformance}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << int(option) << " " << c.from.cx << "x" << c.from.cy << " -> "
                                            << c.to.cx << "x" << c.to.cy);
            TBitmap source(c.from.cx, c.from.cy), target(c.to.cx, c.to.cy);
            // The channels lie 50 apart, far more than the largest tolerance of 15, so a mix-up of
            // channels cannot pass as rounding loss.
            source.Canvas()->Brush()->SetColor(RGB(100, 150, 200));
            source.Canvas()->FillRect({0, 0, c.from.cx, c.from.cy});
            SmoothStretch(&source, &target, option);
            EXPECT_EQ(target.GetWidth(), c.to.cx);
            EXPECT_EQ(target.GetHeight(), c.to.cy);
            for (int y = 0; y < c.to.cy; ++y)
                for (int x = 0; x < c.to.cx; ++x) {
                    const TColor p = target.PixelColor(x, y);
                    // ASSERT leaves the test at the first bad pixel, which avoids a failure
                    // message for every pixel of a wrong picture.
                    ASSERT_NEAR(GetRValue(p), 100, c.tolerance) << x << "," << y;
                    ASSERT_NEAR(GetGValue(p), 150, c.tolerance) << x << "," << y;
                    ASSERT_NEAR(GetBValue(p), 200, c.tolerance) << x << "," << y;
                }
        }
    }
}

TEST(Utils, SmoothStretchTriangleInterpolatesBetweenPixels) {
    TBitmap source(2, 2), target(3, 2);
    for (int y = 0; y < 2; ++y) {
        source.Canvas()->SetPixel(0, y, clBlack);
        source.Canvas()->SetPixel(1, y, clWhite);
    }
    SmoothStretch(&source, &target, ssBestPerformance);
    // The middle target column lies halfway between black and white: 255 / 2 = 127.5, and the
    // expected result drops the fraction. The outer columns keep the pure source colours.
    const TColor expected[3] = {clBlack, RGB(127, 127, 127), clWhite};
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x) EXPECT_EQ(target.PixelColor(x, y), expected[x]) << x << "," << y;
}

TEST(Utils, SmoothStretchBelowTwoPixelsCopiesNearest) {
    TBitmap dot(1, 1), wide(4, 3);
    dot.Canvas()->SetPixel(0, 0, clRed);
    SmoothStretch(&dot, &wide);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 4; ++x) EXPECT_EQ(wide.PixelColor(x, y), clRed);

    TBitmap row(4, 1), column(1, 2);
    // Four different colours reveal which source column was picked: the single target column takes
    // column 0, not one from the middle, and both target rows repeat the one source row.
    const TColor colours[4] = {clRed, clLime, clBlue, clYellow};
    for (int x = 0; x < 4; ++x) row.Canvas()->SetPixel(x, 0, colours[x]);
    SmoothStretch(&row, &column);
    EXPECT_EQ(column.PixelColor(0, 0), clRed);
    EXPECT_EQ(column.PixelColor(0, 1), clRed);

    // An empty source leaves the target as it was, here the white of a new bitmap. The two null
    // calls after it have no result to check; they only have to return.
    TBitmap empty, untouched(2, 2);
    SmoothStretch(&empty, &untouched);
    EXPECT_EQ(untouched.PixelColor(1, 1), clWhite);
    SmoothStretch(nullptr, &untouched);
    SmoothStretch(&dot, nullptr);
}

TEST(Utils, FloatXYZNotifiesOnlyOnChange) {
    int changes = 0;
    TFloatXYZ xyz([&](TObject*) { ++changes; });
    xyz.SetX(1.5);
    xyz.SetX(1.5);
    xyz.SetY(-2);
    xyz.SetZ(0);  // already 0
    // Two of the four calls change a value: the first SetX and the SetY. Repeating 1.5 and setting
    // Z to its initial 0 stay silent.
    EXPECT_EQ(changes, 2);
    EXPECT_EQ(xyz.Point(), (TFloatPoint3D{1.5, -2, 0}));

    TFloatXYZ copy;
    copy.Assign(&xyz);
    EXPECT_EQ(copy.Point(), xyz.Point());
    TChartPen pen;
    // A source of an unrelated class is refused with an exception, not ignored.
    EXPECT_THROW(copy.Assign(&pen), Exception);
    // No declared defaults: every coordinate is written, zero included.
    const TPropInfo* z = GetPropInfo(&copy, "Z");
    ASSERT_NE(z, nullptr);
    EXPECT_FALSE(z->IsDefault(&copy));
}

TEST(Utils, WhitePenStartsWhiteAndAlwaysStoresVisible) {
    TWhitePen pen;
    EXPECT_EQ(pen.GetColor(), clWhite);
    EXPECT_TRUE(pen.GetVisible());
    const TPropInfo* colour = GetPropInfo(&pen, "Color");
    const TPropInfo* visible = GetPropInfo(&pen, "Visible");
    ASSERT_NE(colour, nullptr);
    ASSERT_NE(visible, nullptr);
    // White is this pen's default: written only once it changes.
    EXPECT_FALSE(colour->IsStored(&pen) && !colour->IsDefault(&pen));
    pen.SetColor(clRed);
    EXPECT_TRUE(colour->IsStored(&pen) && !colour->IsDefault(&pen));
    EXPECT_TRUE(visible->IsStored(&pen));
    // Visible still has its initial value of true, yet it does not count as default, so it is
    // written for every white pen.
    EXPECT_FALSE(visible->IsDefault(&pen));
}

TEST(Utils, UnitStartUpFindsNoOptionalSystemFunctions) {
    ReZadozuUnit.StartUp();  // counted: the load-time start-up stays in force
    EXPECT_FALSE(TeeAlphaBlendAvailable);
    EXPECT_EQ(TeeAlphaBlend, nullptr);
    EXPECT_EQ(TeeSetDCBrushColor, nullptr);
    EXPECT_EQ(TeeSetDCPenColor, nullptr);
    ASSERT_NE(TeeEmptyRegion(), nullptr);
    EXPECT_TRUE(TeeEmptyRegion()->IsEmpty());
    // Ends only the start made above. The load-time start still counts, so the empty region must
    // survive this call.
    ReZadozuUnit.ShutDown();
    EXPECT_NE(TeeEmptyRegion(), nullptr);

    // A failed load is reported as null, and the lookup and release calls must accept that null,
    // so callers can chain them without a check.
    EXPECT_EQ(TeeLoadLibrary("no-such-library.dll"), nullptr);
    EXPECT_EQ(TeeLoadLibrary(""), nullptr);
    EXPECT_EQ(TeeGetProcAddress(nullptr, "AlphaBlend"), nullptr);
    TeeFreeLibrary(nullptr);
}

}  // namespace
