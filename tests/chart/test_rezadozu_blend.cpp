#include <gtest/gtest.h>

#include <climits>

#include "Sources/ReZadozu.h"
#include "platform/graphics/Metafile.h"

namespace {

// Buffered, the canvas composes in its own bitmap and blends there; unbuffered, it draws
// straight into Bmp and blends through a copy of the area.
struct Surface {
    TBitmap Bmp;
    TTeeCanvas3D Canvas;
    Surface(int w, int h, bool buffered = false) : Bmp(w, h) {
        Canvas.SetUseBuffer(buffered);
        Canvas.InitWindow(Bmp.Canvas(), nullptr, clWhite, false, {0, 0, w, h});
        Canvas.ResetState();
        Fill({0, 0, w, h}, clWhite);
    }
    void Fill(const TRect& r, TColor c) {
        Canvas.Brush()->SetStyle(bsSolid);
        Canvas.Brush()->SetColor(c);
        Canvas.FillRect(r);
    }
    TColor At(int x, int y) { return (Canvas.GetUseBuffer() ? *Canvas.Bitmap() : Bmp).PixelColor(x, y); }
};

TColor Grey(int v) { return RGB(uint8_t(v), uint8_t(v), uint8_t(v)); }

TEST(Blend, BlackOverWhiteByTransparency) {
    struct Case { int transparency; int grey; };
    const Case cases[] = {{0, 0}, {50, 127}, {100, 255}, {25, 63}, {75, 191}};
    for (bool buffered : {true, false}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << c.transparency << (buffered ? " buffered" : " through the canvas"));
            Surface s(10, 8, buffered);
            ASSERT_EQ(s.Canvas.Bitmap() != nullptr && s.Canvas.Bitmap() != &s.Bmp, buffered);
            TTeeBlend* blend = s.Canvas.BeginBlending({2, 2, 6, 5}, c.transparency);
            s.Fill({0, 0, 10, 8}, clBlack);
            s.Canvas.EndBlending(blend);
            EXPECT_EQ(s.At(2, 2), Grey(c.grey));
            EXPECT_EQ(s.At(5, 4), Grey(c.grey));
            EXPECT_EQ(s.At(1, 2), clBlack);  // outside the saved area: as drawn
            EXPECT_EQ(s.At(6, 4), clBlack);
            EXPECT_EQ(s.At(5, 5), clBlack);
        }
    }
}

TEST(Blend, RectangleIsNormalisedAndClippedToTheCanvas) {
    Surface s(10, 8);
    struct Case { TRect r; TRect saved; bool valid; };
    const Case cases[] = {
        {{6, 5, 2, 2}, {2, 2, 6, 5}, true},       // right < left: normalised
        {{-4, -3, 3, 2}, {0, 0, 3, 2}, true},     // negative coordinates become 0
        {{-9, -9, -5, -5}, {0, 0, 1, 1}, true},   // entirely above-left: one pixel at the corner
        {{4, 4, 4, 4}, {4, 4, 5, 5}, true},       // empty: at least one pixel
        {{7, 6, 30, 30}, {7, 6, 10, 8}, true},    // cut at the canvas bounds
        {{12, 1, 15, 3}, {12, 1, 10, 3}, false},  // entirely to the right
        {{INT_MAX, 3, INT_MAX, 3}, {INT_MAX, 3, 10, 4}, false},
    };
    for (const Case& c : cases) {
        TTeeBlend blend(&s.Canvas, c.r);
        EXPECT_EQ(blend.Rectangle(), c.saved) << c.r.Left << "," << c.r.Top << "," << c.r.Right << "," << c.r.Bottom;
        EXPECT_EQ(blend.Valid(), c.valid);
        if (c.valid) {
            ASSERT_NE(blend.Saved(), nullptr);
            EXPECT_EQ(blend.Saved()->GetWidth(), c.saved.Width());
            EXPECT_EQ(blend.Saved()->GetHeight(), c.saved.Height());
        }
        blend.DoBlend(50);  // an invalid blend does nothing
    }
}

TEST(Blend, SavedPixelsComeBackExactly) {
    Surface s(6, 4);
    for (int x = 0; x < 6; ++x) s.Fill({x, 0, x + 1, 4}, RGB(uint8_t(x * 40), uint8_t(200 - x * 30), 17));
    TTeeBlend* blend = s.Canvas.BeginBlending({0, 0, 6, 4}, 100);
    s.Fill({0, 0, 6, 4}, clNavy);
    s.Canvas.EndBlending(blend);
    for (int x = 0; x < 6; ++x) EXPECT_EQ(s.At(x, 2), RGB(uint8_t(x * 40), uint8_t(200 - x * 30), 17)) << x;
}

TEST(Blend, WhiteFollowedByAZeroByteBlendsAs254Red) {
    struct Case { int width; TColor next; TColor result; };
    const Case cases[] = {
        {2, clBlack, RGB(254, 255, 255)},  // the next pixel's blue byte is 0
        {2, clRed, RGB(254, 255, 255)},    // red has a zero blue byte as well
        {2, clBlue, clWhite},              // blue byte 255
        {1, clNone, clWhite},              // nothing follows a row's last pixel: rows have no padding
        {4, clNone, clWhite},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.width);
        TBitmap target(c.width, 1), saved(c.width, 1);
        const int x = c.next == clNone ? c.width - 1 : 0;
        for (int i = 0; i < c.width; ++i) target.Canvas()->SetPixel(i, 0, clWhite);
        if (c.next != clNone) target.Canvas()->SetPixel(1, 0, c.next);
        TeeBlendBitmaps(100, &saved, &target, {0, 0});  // the drawn pixels keep their weight
        EXPECT_EQ(target.PixelColor(x, 0), c.result);
    }
}

TEST(Blend, BitmapsMixAtTheOriginAndStayInside) {
    TBitmap target(5, 1), saved(4, 3);  // one row: no second row is read
    saved.Canvas()->Brush()->SetColor(clBlack);
    saved.Canvas()->FillRect({0, 0, 4, 3});
    for (int x = 0; x < 5; ++x) target.Canvas()->SetPixel(x, 0, clBlue);
    TeeBlendBitmaps(40, &saved, &target, {3, -7});  // negative origin becomes 0
    EXPECT_EQ(target.PixelColor(2, 0), clBlue);
    EXPECT_EQ(target.PixelColor(3, 0), RGB(0, 0, 102));  // 255 + (0 - 255) * 60 div 100
    EXPECT_EQ(target.PixelColor(4, 0), RGB(0, 0, 102));

    TBitmap small(2, 2);
    TeeBlendBitmaps(40, &saved, &small, {5, 5});  // nothing overlaps
    EXPECT_EQ(small.PixelColor(1, 1), clWhite);

    // Percentages outside 0..100 saturate instead of leaving the byte range.
    TBitmap t2(1, 2), s2(1, 2);
    t2.Canvas()->SetPixel(0, 0, RGB(200, 200, 200));
    s2.Canvas()->SetPixel(0, 0, RGB(100, 100, 100));
    TeeBlendBitmaps(-50, &s2, &t2, {0, 0});
    EXPECT_EQ(t2.PixelColor(0, 0), RGB(100, 100, 100));
}

struct AlphaCall {
    int x = 0, y = 0, w = 0, h = 0;
    int alpha = -1;
} LastAlpha;

void RecordAlphaBlend(TCanvas*, int x, int y, int w, int h, TCanvas*, int, int, int, int, uint8_t alpha) {
    LastAlpha = {x, y, w, h, alpha};
}

TEST(Blend, SystemBlendGetsConstantAlphaWhenAvailable) {
    const TTeeAlphaBlendFunc keep = TeeAlphaBlend;
    const bool keepAvailable = TeeAlphaBlendAvailable;
    TeeAlphaBlend = RecordAlphaBlend;
    TeeAlphaBlendAvailable = true;
    TBitmap target(10, 10), saved(4, 20);
    TeeBlendBitmaps(50, &saved, &target, {7, 1});
    TeeAlphaBlend = keep;
    TeeAlphaBlendAvailable = keepAvailable;
    EXPECT_EQ(LastAlpha.alpha, 127);  // 255 - round(127.5), ties to even
    EXPECT_EQ(LastAlpha.x, 7);
    EXPECT_EQ(LastAlpha.y, 1);
    EXPECT_EQ(LastAlpha.w, 3);
    EXPECT_EQ(LastAlpha.h, 9);
}

TEST(Blend, NothingIsBlendedIntoAMetafile) {
    TMetafile metafile;
    {
        TMetafileCanvas recording(&metafile);
        TTeeCanvas3D canvas;
        canvas.SetUseBuffer(false);
        canvas.InitWindow(&recording, nullptr, clWhite, false, {0, 0, 20, 20});
        TTeeBlend* blend = canvas.BeginBlending({2, 2, 8, 8}, 50);
        canvas.EndBlending(blend);
    }
    EXPECT_EQ(metafile.RecordCount(), 0);
}

}  // namespace
