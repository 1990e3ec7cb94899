/*
 * Checks where a shadow lands, how dark it is and when nothing may be drawn, by painting on small
 * white canvases and reading single pixels back. MakeShadow prepares the shadow, Draw or
 * DrawEllipse puts it on a Surface, and At or GreyAt reads whichever bitmap the canvas wrote to.
 * The blurred shadow is multiplied into the canvas's own buffer, so the tests of it ask for a
 * buffered Surface, while plain shadows go straight into the bitmap. The kernel and the blur
 * routine are also called directly, without a shadow object.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cstdlib>
#include <memory>
#include <vector>

#include "Sources/ReZadozu.h"
#include "platform/graphics/Bitmap.h"

namespace {

// The integer mean of the three channels, from 0 for black to 255 for white.
int Grey(TColor c) { return (GetRValue(c) + GetGValue(c) + GetBValue(c)) / 3; }

// A white canvas drawing either straight into Bmp or into its own buffer.
struct Surface {
    // Declared before Canvas so that it is built first and destroyed last, since the canvas draws
    // through this bitmap's own canvas.
    TBitmap Bmp;
    TTeeCanvas3D Canvas;
    Surface(int w, int h, bool buffered) : Bmp(w, h) {
        // The choice of buffer is made before InitWindow so that it is already in place when the
        // window is set up.
        Canvas.SetUseBuffer(buffered);
        Canvas.InitWindow(Bmp.Canvas(), nullptr, clWhite, false, {0, 0, w, h});
        Canvas.ResetState();
    }
    // Buffered drawing is never copied to Bmp by these tests, so reading Bmp in that mode would
    // see only the blank background.
    TBitmap* Target() { return Canvas.Bitmap() ? Canvas.Bitmap() : &Bmp; }
    TColor At(int x, int y) { return Target()->PixelColor(x, y); }
    int GreyAt(int x, int y) { return Grey(At(x, y)); }
    bool AllWhite() {
        for (int y = 0; y < Target()->GetHeight(); ++y)
            for (int x = 0; x < Target()->GetWidth(); ++x)
                if (At(x, y) != clWhite) return false;
        return true;
    }
};

// Black is the default because it gives the strongest contrast with the white canvas. Visibility
// and transparency keep the shadow's own defaults.
std::unique_ptr<TTeeShadow> MakeShadow(int h, int v, bool smooth, TColor colour = clBlack) {
    auto s = std::make_unique<TTeeShadow>();
    s->SetColor(colour);
    s->SetHorizSize(h);
    s->SetVertSize(v);
    s->SetSmooth(smooth);
    return s;
}

TEST(ShadowKernel, WeightsFollowTheBlurBase) {
    // The weights fit 100000 divided by the base to the power d * d / r, for distance d and radius
    // r. With radius 3 and base 1.8, distance 1 gives 100000 / 1.8^(1/3) = 82207 and distance 3
    // gives 100000 / 1.8^3 = 17147.
    EXPECT_EQ(TeeShadowKernel(3, 1.8), (std::vector<int>{17147, 45671, 82207, 100000, 82207, 45671, 17147}));
    EXPECT_EQ(TeeShadowKernel(0, 1.8), (std::vector<int>{100000}));
    EXPECT_EQ(TeeShadowKernel(1, 2.0), (std::vector<int>{50000, 100000, 50000}));
    // A base at or below 1 (SmoothBlur -80 and less) would flatten or invert the kernel.
    for (double base : {1.0, 0.5, -1.0}) {
        // Radius 4 means 2 * 4 + 1 = 9 weights with the middle one at index 4. The loop below
        // requires a strict rise towards it, so equal weights fail too.
        const std::vector<int> k = TeeShadowKernel(4, base);
        ASSERT_EQ(k.size(), 9u);
        EXPECT_EQ(k[4], 100000);
        for (size_t i = 0; i < 4; ++i) EXPECT_LT(k[i], k[i + 1]) << base;
    }
}

TEST(Shadow, SettingsSizeAssignAndNotifications) {
    int changes = 0;
    TTeeShadow s([&](TObject*) { ++changes; });
    EXPECT_EQ(s.GetColor(), TColor(0xC0C0C0));
    EXPECT_TRUE(s.GetSmooth());
    EXPECT_TRUE(s.GetVisible());
    EXPECT_EQ(s.GetSize(), 0);
    s.SetHorizSize(-5);
    s.SetVertSize(3);
    // The size is the larger of the two magnitudes, so -5 and 3 give 5.
    EXPECT_EQ(s.GetSize(), 5);
    s.SetSize(2);
    EXPECT_EQ(s.GetHorizSize(), 2);
    EXPECT_EQ(s.GetVertSize(), 2);
    // SetSize changes both directions here and notifies once for each, on top of the two single
    // setters before it.
    EXPECT_EQ(changes, 4);
    s.SetSize(2);
    EXPECT_EQ(changes, 4);  // no change, no notification

    TTeeShadow copy;
    s.SetClip(true);
    s.SetSmoothBlur(30);
    s.SetTransparency(40);
    s.SetVisible(false);
    copy.Assign(&s);
    EXPECT_TRUE(copy.GetClip());
    EXPECT_EQ(copy.GetSmoothBlur(), 30);
    EXPECT_EQ(copy.GetTransparency(), 40);
    EXPECT_FALSE(copy.GetVisible());
    EXPECT_EQ(copy.GetSize(), 2);

    // InitValues moves the defaults: nothing differs, so nothing is stored.
    TTeeShadow owned;
    owned.InitValues(clRed, 3);
    // A property may count as stored or as differing from its default, but not both at once, or a
    // freshly initialised shadow would be written out for no reason.
    for (const auto& p : GetPropList(&owned))
        EXPECT_FALSE(p->IsStored(&owned) && !p->IsDefault(&owned)) << p->Name;
    owned.SetHorizSize(4);
    EXPECT_TRUE(GetPropInfo(&owned, "HorizSize")->IsStored(&owned));
    EXPECT_FALSE(GetPropInfo(&owned, "VertSize")->IsStored(&owned));
}

TEST(Shadow, PlainRectangleDarkensTheSidesItsOffsetPointsTo) {
    // For +4 the shadow square covers roughly 14..24, so 22,15 is dark while 12,22 lies left of it
    // and 22,12 above it. For -4 it covers roughly 6..16, which makes 8,8 dark and leaves 18,8 and
    // 8,18 light.
    struct Case { int size; TPoint dark[2]; TPoint light[3]; };
    const Case cases[] = {
        // Shape 10..20: right and bottom bands for +4, left and top bands for -4.
        {4, {{22, 22}, {22, 15}}, {{12, 22}, {22, 12}, {8, 8}}},
        {-4, {{8, 8}, {8, 12}}, {{18, 8}, {8, 18}, {22, 22}}},
    };
    for (bool frontPlane : {false, true}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << c.size << (frontPlane ? " front plane" : ""));
            Surface s(40, 40, false);
            // The same pixels must come out while the front plane is open. Every case builds a new
            // Surface, so this state does not carry over to the next one.
            if (frontPlane) s.Canvas.FrontPlaneBegin();
            auto shadow = MakeShadow(c.size, c.size, false);
            shadow->Draw(&s.Canvas, TRect{10, 10, 20, 20});
            for (TPoint p : c.dark) EXPECT_EQ(s.At(p.X, p.Y), clBlack) << p.X << "," << p.Y;
            for (TPoint p : c.light) EXPECT_EQ(s.At(p.X, p.Y), clWhite) << p.X << "," << p.Y;
            // The shape's own area is left for the shape.
            EXPECT_EQ(s.At(15, 15), clWhite);
        }
    }
}

TEST(Shadow, SmoothRectangleBlursIntoTheBuffer) {
    struct Case { int size; TPoint dark[2]; TPoint light[3]; };
    // The blurred area is wider than the plain one: for +4 it reaches from 10 to 28, and for -4
    // from 2 to 20, which is why 1,15 must still be white. In the first row 12,12 stays white
    // because a positive offset only touches the bands right of and below the shape.
    const Case cases[] = {
        {4, {{22, 15}, {15, 22}}, {{8, 15}, {15, 8}, {12, 12}}},
        {-4, {{7, 15}, {15, 7}}, {{25, 15}, {15, 25}, {1, 15}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.size);
        Surface s(40, 40, true);
        auto shadow = MakeShadow(c.size, c.size, true);
        shadow->Draw(&s.Canvas, TRect{10, 10, 20, 20});
        for (TPoint p : c.dark) EXPECT_LT(s.GreyAt(p.X, p.Y), 200) << p.X << "," << p.Y;
        for (TPoint p : c.light) EXPECT_EQ(s.At(p.X, p.Y), clWhite) << p.X << "," << p.Y;
        // The blur fades: darker near the shape than at the far edge of the band.
        const int sign = c.size > 0 ? 1 : -1;
        // This compares x 21 with 27 for the positive offset, and x 9 with 3 for the negative one.
        EXPECT_LT(s.GreyAt(15 + sign * 6, 15), s.GreyAt(15 + sign * 12, 15));
    }
    // The outer edge fades out to white rather than stopping hard.
    Surface s(40, 40, true);
    MakeShadow(4, 4, true)->Draw(&s.Canvas, TRect{10, 10, 20, 20});
    EXPECT_GT(s.GreyAt(27, 15), s.GreyAt(23, 15));
}

TEST(Shadow, NothingToDraw) {
    struct Case { const char* name; TColor colour; int size; bool smooth; bool buffered; };
    const Case cases[] = {
        {"clNone plain", clNone, 4, false, false},
        {"clNone smooth", clNone, 4, true, true},
        {"no offset", clBlack, 0, true, true},
        // A white shadow multiplies white by 255/255.
        {"white smooth", clWhite, 4, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Surface s(40, 40, c.buffered);
        s.Canvas.Brush()->SetColor(clRed);
        auto shadow = MakeShadow(c.size, c.size, c.smooth, c.colour);
        shadow->Draw(&s.Canvas, TRect{10, 10, 20, 20});
        // The last argument of the polygon call is the highest index, not the count, so three
        // points are passed with 2.
        const TPoint poly[3] = {{5, 5}, {30, 5}, {5, 30}};
        shadow->Draw(&s.Canvas, poly, 2);
        shadow->DrawEllipse(&s.Canvas, TRect{10, 10, 20, 20});
        EXPECT_TRUE(s.AllWhite());
        // The brush must be untouched when drawing is skipped altogether. The white shadow does
        // get drawn, so its brush is not checked.
        if (c.colour == clNone || c.size == 0) {
            EXPECT_EQ(s.Canvas.Brush()->GetColor(), clRed);
        }
    }
}

TEST(Shadow, SizesBeyondTheCoordinateRangeDrawNothing) {
    // Streamed sizes can be anything: the fading lines would run 2^31 times and the smooth
    // path would negate INT_MIN; such a shadow lands nowhere a canvas shows.
    struct Case { const char* name; int h, v; bool smooth, buffered; };
    // The last row is one past the largest radius accepted, so the limit itself is covered as well
    // as the extremes of int.
    const Case cases[] = {
        {"plain", INT_MIN, INT_MAX, false, false},
        {"fading lines", INT_MAX, INT_MIN, true, false},
        {"smooth", INT_MIN, 3, true, true},
        {"smooth beyond 2^27", (1 << 27) + 1, 0, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Surface s(40, 40, c.buffered);
        auto shadow = MakeShadow(c.h, c.v, c.smooth);
        // A transparency above 0 sends the plain cases through the mixing with the background too.
        shadow->SetTransparency(50);
        shadow->Draw(&s.Canvas, TRect{10, 10, 20, 20});
        const TPoint poly[3] = {{5, 5}, {30, 5}, {5, 30}};
        shadow->Draw(&s.Canvas, poly, 2);
        shadow->DrawEllipse(&s.Canvas, TRect{10, 10, 20, 20});
        EXPECT_TRUE(s.AllWhite());
    }
    TBitmap shape(8, 8), back(8, 8);
    shape.Canvas()->Brush()->SetColor(clBlack);
    shape.Canvas()->FillRect({0, 0, 8, 8});
    // Calls the blur directly with the lowest int for both radii. The source is solid black, so
    // any pixel written would show up on the white target.
    TeeShadowSmooth(&shape, &back, 0, 0, 8, 8, INT_MIN, INT_MIN, 1.8, false, nullptr, false);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x) ASSERT_EQ(back.PixelColor(x, y), clWhite) << x << "," << y;
}

TEST(Shadow, TransparencyMixesThePlainShadowWithTheBackground) {
    for (int transparency : {0, 50}) {
        Surface s(40, 40, false);
        auto shadow = MakeShadow(4, 4, false);
        shadow->SetTransparency(transparency);
        shadow->Draw(&s.Canvas, TRect{10, 10, 20, 20});
        // At 50 the black shadow and the white background are averaged: 255 / 2 is 127 in whole
        // numbers.
        EXPECT_EQ(s.GreyAt(22, 22), transparency == 0 ? 0 : 127);
    }
}

// The shadow of a shape drawn smooth lands offset once: it is symmetric about the shape's
// centre moved by the offset.
TEST(Shadow, SmoothEllipseAndPolygonAreOffsetOnce) {
    const TPoint square[4] = {{10, 10}, {30, 10}, {30, 30}, {10, 30}};
    for (bool ellipse : {true, false}) {
        // Both signs are needed because a negative offset moves the blurred bitmap left and up,
        // where applying the offset twice would be just as easy.
        for (int size : {6, -6}) {
            SCOPED_TRACE(testing::Message() << (ellipse ? "ellipse " : "polygon ") << size);
            Surface s(70, 70, true);
            auto shadow = MakeShadow(size, size, true);
            if (ellipse) shadow->DrawEllipse(&s.Canvas, TRect{10, 10, 30, 30});
            else shadow->Draw(&s.Canvas, square, 3);
            // The shape covers pixels 10..29: its centre lies between 19 and 20.
            const int cx = 20 + size, cy = 20 + size;
            EXPECT_LT(s.GreyAt(cx, cy), 60);
            for (int d : {6, 9, 12}) {
                // With size 6 the shape's pixels 10..29 move to 16..35, so the centre lies between
                // 25 and 26. For d = 6 the pair is 19 and 32, both 6.5 away from it. Were the
                // offset applied twice, the pairs would no longer match.
                EXPECT_NEAR(s.GreyAt(cx - 1 - d, cy), s.GreyAt(cx + d, cy), 3) << d;
                EXPECT_NEAR(s.GreyAt(cx, cy - 1 - d), s.GreyAt(cx, cy + d), 3) << d;
            }
        }
    }
}

TEST(Shadow, PlainEllipseAndPolygonAreSolidOffsetShapes) {
    Surface s(60, 60, false);
    auto shadow = MakeShadow(5, 5, false, clBlue);
    shadow->DrawEllipse(&s.Canvas, TRect{10, 10, 30, 30});
    // Unlike the plain rectangle, these shapes are filled whole: 25,25 also lies inside the
    // original ellipse and is painted all the same.
    EXPECT_EQ(s.At(25, 25), clBlue);
    EXPECT_EQ(s.At(12, 12), clWhite);
    const TPoint tri[3] = {{40, 5}, {55, 5}, {40, 20}};
    // Moved by 5, the corners are 45,10, 60,10 and 45,25. That takes in 47,12 but not 41,6, which
    // lies only in the unmoved triangle.
    shadow->Draw(&s.Canvas, tri, 2);
    EXPECT_EQ(s.At(47, 12), clBlue);
    EXPECT_EQ(s.At(41, 6), clWhite);
}

TEST(Shadow, BlurWithoutBackWritesTheBitmapAndKeepsAFlatArea) {
    TBitmap b(15, 15);
    b.Canvas()->Brush()->SetColor(clBlack);
    b.Canvas()->FillRect({0, 0, 15, 15});
    // With no back bitmap the result replaces the source. At the corner only the four taps on the
    // near side remain in each pass, with a total weight of 245025; counting the outer ones as
    // white would lighten the pixel.
    TeeShadowSmooth(&b, nullptr, 0, 0, 15, 15, 3, 3, 1.8, true, nullptr, false);
    EXPECT_EQ(b.PixelColor(7, 7), clBlack);  // the weights are normalised
    EXPECT_EQ(b.PixelColor(0, 0), clBlack);  // taps outside the bitmap are left out
}

}  // namespace
