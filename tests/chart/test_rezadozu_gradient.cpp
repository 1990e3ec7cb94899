/*
 * Tests gradient objects from their settings through to what reaches a canvas. Most tests draw on
 * a Recorder, which logs canvas calls as strings, and compare the log with the exact sequence
 * expected; others draw on a real bitmap and read pixels back. Rotated gradients go through the
 * global hook TeeGradientRotate, which tests swap for the length of a scope. The rest cover change
 * notification, Assign, the published property list and streaming, where a recurring point is that
 * asking for the sub-gradient creates one.
 */
#include <gtest/gtest.h>

#include <climits>
#include <memory>
#include <vector>

#include "Sources/ReZadozu.h"
#include "Sources/ZuzAzuvazi.h"
#include "platform/classes/Filer.h"
#include "platform/classes/Streams.h"
#include "platform/rtl/Rounding.h"
#include "tests/support/PixelDifferences.h"

namespace {

// Red sits in the lowest byte of a TColor, so the text reads blue, green, red: clRed is $0000FF
// and yellow $00FFFF.
String Hex(TColor c) { return Format("$%.6X", unsigned(c)); }
String Box(const TRect& r) { return Format("%d,%d,%d,%d", r.Left, r.Top, r.Right, r.Bottom); }

// The bitmap comes first so that it outlives the canvas drawing on it.
struct BitmapHolder {
    TBitmap Bmp;
    BitmapHolder(int w, int h) : Bmp(w, h) {}
};

// Writes down the calls a gradient makes; fills and ellipses are not drawn.
class Recorder : public BitmapHolder, public TTeeCanvas3D {
public:
    using TTeeCanvas3D::ClipRectangle;
    using TTeeCanvas3D::Draw;
    using TTeeCanvas3D::Ellipse;
    using TTeeCanvas3D::Polygon;
    using TTeeCanvas3D::Rectangle;

    explicit Recorder(int w = 120, int h = 120) : BitmapHolder(w, h) {
        // Without a back buffer a blend is mixed in a copy and then drawn, so the expected logs of
        // blended gradients end with a Draw.
        SetUseBuffer(false);
        InitWindow(Bmp.Canvas(), nullptr, clWhite, false, {0, 0, w, h});
        ResetState();
    }

    // Logs rectangle, start colour, end colour, direction number, balance and the two radial
    // offsets, in that order. The base is not called, so the bands of a fill add nothing to the
    // log.
    void GradientFill(const TRect& r, TColor start, TColor end, TGradientDirection d, int balance, int rx,
                      int ry) override {
        Calls.push_back(Format("Fill %s %s %s %d %d %d %d", Box(r).c_str(), Hex(start).c_str(), Hex(end).c_str(),
                               int(d), balance, rx, ry));
    }
    // The clip and blend overrides log and then forward, so the base still sees matched begin and
    // end calls. Overriding one overload hides the base's others of the same name, which is why
    // the using declarations above are needed.
    void ClipRectangle(const TRect& r) override {
        Calls.push_back("Clip " + Box(r));
        TTeeCanvas3D::ClipRectangle(r);
    }
    void ClipRectangle(const TRect& r, int size) override {
        Calls.push_back(Format("Clip %s round %d", Box(r).c_str(), size));
        TTeeCanvas3D::ClipRectangle(r, size);
    }
    void ClipPolygon(const TPoint* p, int high, int num, bool inverted) override {
        Calls.push_back(Format("ClipPolygon %d", num));
        TTeeCanvas3D::ClipPolygon(p, high, num, inverted);
    }
    void UnClipRectangle() override {
        Calls.push_back("UnClip");
        TTeeCanvas3D::UnClipRectangle();
    }
    // The blend object comes from the base and is handed back to it in EndBlending, so this call
    // has to be forwarded.
    TTeeBlend* BeginBlending(const TRect& r, TTeeTransparency t) override {
        Calls.push_back(Format("Blend %s %d", Box(r).c_str(), t));
        return TTeeCanvas3D::BeginBlending(r, t);
    }
    void EndBlending(TTeeBlend* blend) override {
        Calls.push_back("EndBlend");
        TTeeCanvas3D::EndBlending(blend);
    }
    // The brush colour is read at the moment of the call, because a radial gradient changes it
    // between ellipses.
    void Ellipse(int l, int t, int r, int b) override {
        Calls.push_back(Format("Ellipse %s %s", Box({l, t, r, b}).c_str(), Hex(Brush()->GetColor()).c_str()));
    }
    void Draw(int x, int y, TGraphic* g) override {
        Calls.push_back(Format("Draw %d,%d %dx%d", x, y, g->Width(), g->Height()));
    }
    void Rectangle(int l, int t, int r, int b) override { Calls.push_back("Rect " + Box({l, t, r, b})); }
    void Polygon(const TPoint*, int high) override { Calls.push_back(Format("Polygon %d", high + 1)); }
    // Goes to TCanvas3D directly, past the version in TTeeCanvas3D, and logs nothing itself.
    void PolygonsFour(const TPoint* p, const TColor* colours, int count) override {
        TCanvas3D::PolygonsFour(p, colours, count);
    }

    // Kept in call order and compared whole, so a missing, extra or swapped call fails a test.
    // Outside the class the same name is the vector type declared below.
    std::vector<String> Calls;
};

using Calls = std::vector<String>;

// The odd height makes an uneven split visible: 101 / 2 gives 50 rows for the first half and 51
// for the second.
const TRect R{0, 0, 100, 101};

// Start white, end yellow (the defaults), middle red.
void Configure(TCustomTeeGradient& g, TGradientDirection d, bool middle) {
    g.SetDirection(d);
    // These values differ from the 50, 0 and 0 that a fill gets when a setting is not passed on,
    // so the log shows which settings were used.
    g.SetBalance(30);
    g.SetRadialX(4);
    g.SetRadialY(5);
    if (middle) g.SetMidColor(clRed);
}

TEST(Gradient, MiddleColourSplitsLinearFillsInTwoHalves) {
    struct Case { TGradientDirection direction; Calls calls; };
    // The start colour lies at the far end for top-to-bottom and left-to-right: the bottom half
    // runs from white to red and the top half from red to yellow. Both halves use balance 50, not
    // the configured 30.
    const Case cases[] = {
        {gdTopBottom, {"Fill 0,0,100,50 $0000FF $00FFFF 0 50 0 0", "Fill 0,50,100,101 $FFFFFF $0000FF 0 50 0 0"}},
        {gdBottomTop, {"Fill 0,0,100,50 $FFFFFF $0000FF 1 50 0 0", "Fill 0,50,100,101 $0000FF $00FFFF 1 50 0 0"}},
        {gdLeftRight, {"Fill 0,0,50,101 $0000FF $00FFFF 2 50 0 0", "Fill 50,0,100,101 $FFFFFF $0000FF 2 50 0 0"}},
        {gdRightLeft, {"Fill 0,0,50,101 $FFFFFF $0000FF 3 50 0 0", "Fill 50,0,100,101 $0000FF $00FFFF 3 50 0 0"}},
        // No middle colour and no balance for the centre and corner forms.
        {gdFromCenter, {"Fill 0,0,100,101 $FFFFFF $00FFFF 4 50 0 0"}},
        {gdFromTopLeft, {"Fill 0,0,100,101 $FFFFFF $00FFFF 5 50 0 0"}},
        {gdFromBottomLeft, {"Fill 0,0,100,101 $FFFFFF $00FFFF 6 50 0 0"}},
        // No middle colour, but the balance (and for radial the centre offset).
        {gdRadial, {"Fill 0,0,100,101 $FFFFFF $00FFFF 7 30 4 5"}},
        {gdDiagonalUp, {"Fill 0,0,100,101 $FFFFFF $00FFFF 8 30 0 0"}},
        {gdDiagonalDown, {"Fill 0,0,100,101 $FFFFFF $00FFFF 9 30 0 0"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.direction));
        Recorder canvas;
        TTeeGradient g;
        Configure(g, c.direction, true);
        g.Draw(&canvas, R);
        EXPECT_EQ(canvas.Calls, c.calls);
    }
}

TEST(Gradient, TwoColoursGoToOneFillWithTheBalance) {
    // Counts through the directions as integers, so it relies on gdTopBottom to gdDiagonalDown
    // being consecutive values.
    for (int d = gdTopBottom; d <= gdDiagonalDown; ++d) {
        SCOPED_TRACE(d);
        Recorder canvas;
        TTeeGradient g;
        Configure(g, TGradientDirection(d), false);
        g.Draw(&canvas, R);
        const bool radial = d == gdRadial;
        // With two colours the centre and corner forms do receive the balance of 30, unlike the
        // same forms with a middle colour set. The radial offsets go to the radial form alone.
        EXPECT_EQ(canvas.Calls, Calls{Format("Fill 0,0,100,101 $FFFFFF $00FFFF %d 30 %d %d", d, radial ? 4 : 0,
                                             radial ? 5 : 0)});
    }
}

TEST(Gradient, RoundCornersSubGradientAndMonochrome) {
    struct Case { const char* name; bool monochrome; int roundSize; bool sub; Calls calls; };
    const Case cases[] = {
        {"round", false, 6, false,
         {"Clip 0,0,100,101 round 6", "Fill 0,0,100,101 $0000FF $FFFFFF 0 50 0 0", "UnClip"}},
        {"sub", false, 0, true,
         {"Fill 0,0,100,101 $0000FF $FFFFFF 0 50 0 0", "Blend 0,0,100,101 30",
          "Fill 0,0,100,101 $000000 $00FFFF 2 50 0 0", "EndBlend", "Draw 0,0 100x101"}},  // unbuffered: mixed in a copy
        {"round sub", false, 6, true,
         {"Clip 0,0,100,101 round 6", "Fill 0,0,100,101 $0000FF $FFFFFF 0 50 0 0", "UnClip",
          "Blend 0,0,100,101 30", "Clip 0,0,100,101 round 6", "Fill 0,0,100,101 $000000 $00FFFF 2 50 0 0",
          "UnClip", "EndBlend", "Draw 0,0 100x101"}},
        // Red becomes the grey (255 + 0 + 0) div 3.
        {"monochrome", true, 0, false, {"Fill 0,0,100,101 $555555 $FFFFFF 0 50 0 0"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Recorder canvas;
        canvas.SetMonochrome(c.monochrome);
        TTeeGradient g;
        g.SetStartColor(clRed);
        g.SetEndColor(clWhite);
        // GetSubGradient creates the sub-gradient on first use, so it is called just for the cases
        // that want one. Its end colour stays at the default yellow, and its transparency of 30 is
        // the number in the Blend entry. With round corners it needs a clip of its own, since the
        // main fill has already undone the first.
        if (c.sub) {
            TSubGradient* sub = g.GetSubGradient();
            sub->SetStartColor(clBlack);
            sub->SetDirection(gdLeftRight);
            sub->SetTransparency(30);
            sub->SetVisible(true);
        }
        g.Draw(&canvas, R, c.roundSize);
        EXPECT_EQ(canvas.Calls, c.calls);
    }

    // A hidden sub-gradient is not drawn.
    Recorder canvas;
    TTeeGradient g;
    g.GetSubGradient()->SetVisible(false);
    g.Draw(&canvas, R);
    // The one call is the main fill; no blend is begun.
    EXPECT_EQ(canvas.Calls.size(), 1u);
}

TEST(Gradient, EmptyRectangleDrawsNothing) {
    for (TGradientDirection d : {gdTopBottom, gdRadial, gdFromCenter}) {
        Recorder canvas;
        TTeeGradient g;
        g.SetDirection(d);
        // A visible sub-gradient makes sure that no blend is begun for an empty rectangle either.
        g.GetSubGradient()->SetVisible(true);
        g.Draw(&canvas, {5, 5, 5, 40});
        g.DrawRadial(&canvas, {5, 5, 40, 5});
        // The last call takes the rotated route, which must also stop before it clips or draws an
        // outline.
        g.SetAngle(30);
        g.Draw(&canvas, {5, 5, 5, 5});
        EXPECT_TRUE(canvas.Calls.empty()) << int(d);
    }
}

TEST(Gradient, RadialEllipsesFromTheOutsideIn) {
    Recorder canvas;
    TTeeGradient g;
    g.SetStartColor(clBlack);
    g.SetEndColor(clWhite);
    g.SetDirection(gdRadial);
    canvas.Brush()->SetColor(clLime);
    g.DrawRadial(&canvas, {21, 21, 0, 0});  // normalised first
    // 21 x 21: 255 steps at most, so 21; odd, so the count is 20 .. 0. Centre 11.5, 11.5;
    // i * 0.5 either side, rounded half to even.
    ASSERT_EQ(canvas.Calls.size(), 23u);
    // The 23 calls are a clip, 21 ellipses and an unclip, so entry k of the log holds step i = 21
    // - k.
    EXPECT_EQ(canvas.Calls.front(), "Clip 0,0,21,21");
    // Half of 20 steps is 10, so the edges are 11.5 - 10 = 1.5 and 11.5 + 10 = 21.5, which round
    // to the even 2 and 22. The grey is 242.86, rounded to 243 or $F3.
    EXPECT_EQ(canvas.Calls[1], "Ellipse 2,2,22,22 $F3F3F3");    // i = 20: 255 * 20 / 21
    EXPECT_EQ(canvas.Calls[2], "Ellipse 2,2,21,21 $E7E7E7");    // i = 19
    EXPECT_EQ(canvas.Calls[11], "Ellipse 6,6,16,16 $797979");   // i = 10
    EXPECT_EQ(canvas.Calls[20], "Ellipse 11,11,12,12 $0C0C0C"); // i = 1
    EXPECT_EQ(canvas.Calls[21], "Ellipse 12,12,12,12 $000000"); // i = 0: the start colour
    EXPECT_EQ(canvas.Calls.back(), "UnClip");
    // The brush is back to the colour set before the call, after a change of colour for the
    // ellipses.
    EXPECT_EQ(canvas.Brush()->GetColor(), clLime);
    EXPECT_EQ(canvas.Pen()->GetStyle(), psSolid);

    // Another balance bends the colours; the outermost even-sized ellipse reaches the end colour.
    Recorder bent;
    g.SetBalance(80);
    g.SetRadialX(-3);
    g.DrawRadial(&bent, {0, 0, 20, 20});
    ASSERT_EQ(bent.Calls.size(), 23u);
    // The centre is half the size plus one, shifted by the offset: 10 + 1 - 3 = 8 across and 11
    // down. Step 20 of 20 reaches 10 to each side, hence -2 to 18 and 1 to 21.
    EXPECT_EQ(bent.Calls[1], "Ellipse -2,1,18,21 $FFFFFF");
    // The expected grey is worked out with TeeGradientBalance itself, so this pins how the curve
    // is scaled and rounded, not the curve. The colour is just a carrier for the one byte.
    const TColor tenth = RGB(uint8_t(RoundNearest(255 * TeeGradientBalance(20, 80, 10))), 0, 0);
    EXPECT_EQ(bent.Calls[11], "Ellipse 3,6,13,16 " + Hex(RGB(GetRValue(tenth), GetRValue(tenth), GetRValue(tenth))));
}

TEST(Gradient, RadialPixelsStayInsideTheRectangle) {
    TBitmap bmp(30, 30);
    bmp.Canvas()->Brush()->SetColor(clRed);
    bmp.Canvas()->FillRect({0, 0, 30, 30});
    TTeeCanvas3D canvas;
    canvas.SetUseBuffer(false);  // draw straight into the bitmap under test
    canvas.InitWindow(bmp.Canvas(), nullptr, clWhite, false, {0, 0, 30, 30});
    canvas.ResetState();
    canvas.GradientFill({0, 0, 21, 21}, clBlack, clWhite, gdRadial, 50, 0, 0);
    const TColor centre = bmp.PixelColor(11, 11);  // one of the smallest ellipses
    EXPECT_LT(GetRValue(centre), 40);
    EXPECT_EQ(GetRValue(centre), GetBValue(centre));
    // Column 21 is the first one outside, because the right edge of the rectangle is exclusive.
    EXPECT_EQ(bmp.PixelColor(21, 12), clRed);  // the outermost ellipse reaches x = 21: clipped
    EXPECT_EQ(bmp.PixelColor(12, 21), clRed);
    EXPECT_EQ(bmp.PixelColor(0, 0), clRed);    // the corners lie outside every ellipse
    const TColor rim = bmp.PixelColor(3, 12);
    // The red background would pass this brightness check too; equal red and blue below prove that
    // the pixel is grey.
    EXPECT_GT(GetRValue(rim), 200);
    EXPECT_EQ(GetRValue(rim), GetBValue(rim));
}

// The hook's arguments leave no place for a test to collect results, so they go to this global. It
// holds the latest call alone.
struct RotateCall {
    TCustomTeeGradient* gradient = nullptr;
    int angle = 0, width = 0, height = 0;
} LastRotate;

// Returns an empty rectangle and does not paint the picture, since the test looks at nothing but
// the size and angle passed in.
TRect RecordRotate(TCustomTeeGradient* g, const TGradientPicture& picture, const TRect&, TBitmap*) {
    LastRotate = {g, g->GetAngle(), picture.Width, picture.Height};
    return {};
}

// The filters unit installs its rotate filter at start-up; these tests choose their own hook.
struct HookScope {
    // Initialised before the constructor body runs, so it holds the old hook and not the new one.
    // The destructor puts it back even when a failed ASSERT leaves the test early, and scopes may
    // be nested.
    TTeeGradientRotateProc Saved = TeeGradientRotate;
    explicit HookScope(TTeeGradientRotateProc hook) { TeeGradientRotate = hook; }
    ~HookScope() { TeeGradientRotate = Saved; }
};

TEST(Gradient, RotatedDrawsCentredThroughTheHook) {
    HookScope noHook(nullptr);
    Recorder canvas;
    TTeeGradient g;
    g.SetAngle(90);
    g.Draw(&canvas, {10, 10, 50, 30});
    // 40 x 20 turned a quarter: 22 x 42 with the two spare pixels, centred on the rectangle (at
    // 19,-1); only its rows within the rectangle are drawn.
    EXPECT_EQ(canvas.Calls, (Calls{"Clip 10,10,50,30", "Draw 19,10 22x20", "Rect 10,10,50,30", "UnClip"}));
    // Drawing rotated must leave the gradient's own angle as it was.
    EXPECT_EQ(g.GetAngle(), 90);

    Recorder hooked;
    g.SetAngle(30);
    {
        // Ends before the checks below, which puts the outer null hook back; the recorded values
        // outlive it.
        HookScope recording(RecordRotate);
        g.Draw(&hooked, {0, 0, 40, 20});
    }
    EXPECT_EQ(LastRotate.gradient, &g);
    EXPECT_EQ(LastRotate.angle, 30);
    EXPECT_EQ(LastRotate.width, 47);   // |round(40 cos 330 - 20 sin 330)| + 2 = |44.64| + 2
    EXPECT_EQ(LastRotate.height, 39);  // |round(40 sin 330 - 20 cos 330)| + 2 = |-37.32| + 2
}

// A rectangle as wide or tall as an integer allows turns into a box beyond the coordinate range
// (whose size, two pixels added, no integer holds): drawn as nothing.
TEST(Gradient, RotatedBeyondTheCoordinateRangeDrawsNothing) {
    HookScope noHook(nullptr);
    // A half turn keeps the size, so there the two added pixels alone push it past INT_MAX. At 30
    // degrees the turned sides are already longer than the original ones.
    for (int angle : {30, 90, 180}) {
        Recorder canvas;
        TTeeGradient g;
        g.SetAngle(angle);
        g.Draw(&canvas, {0, 0, INT_MAX, INT_MAX});
        // One oversized side is enough; the other is 10 pixels here.
        g.Draw(&canvas, {-5, 0, 5, INT_MAX});
        EXPECT_TRUE(canvas.Calls.empty()) << angle;
    }
}

TEST(Gradient, RotatedWithoutHookShowsTheUnrotatedGradient) {
    HookScope noHook(nullptr);
    TBitmap bmp(60, 40);
    bmp.Canvas()->Brush()->SetColor(clRed);
    bmp.Canvas()->FillRect({0, 0, 60, 40});
    TTeeCanvas3D canvas;
    canvas.SetUseBuffer(false);  // draw straight into the bitmap under test
    canvas.InitWindow(bmp.Canvas(), nullptr, clWhite, false, {0, 0, 60, 40});
    canvas.ResetState();
    TTeeGradient g;
    g.SetStartColor(clBlack);
    g.SetEndColor(clWhite);
    g.SetDirection(gdLeftRight);
    g.SetAngle(90);
    g.Draw(&canvas, {10, 10, 50, 30});
    // The 22-pixel-wide picture lands on columns 19..40: 22 one-pixel bands, black at the right.
    EXPECT_EQ(bmp.PixelColor(40, 20), clBlack);
    EXPECT_EQ(bmp.PixelColor(19, 20), clWhite);
    // Bands count from the right, where the start colour is, so column 30 is 40 - 30 = band 10,
    // and 255 * 10 / 21 is 121.4.
    EXPECT_EQ(bmp.PixelColor(30, 20), RGB(121, 121, 121));  // band 10 of 21
    EXPECT_EQ(bmp.PixelColor(15, 20), clRed);  // inside the rectangle, beside the picture
    EXPECT_EQ(bmp.PixelColor(45, 20), clRed);
    // Without the outline this pixel would be the same grey as the one at row 20.
    EXPECT_EQ(bmp.PixelColor(30, 10), clBlack);  // the outline with the canvas pen
    EXPECT_EQ(bmp.PixelColor(30, 5), clRed);     // nothing outside the rectangle
}

// Rotated gradients as they were drawn before they were worked a window at a time: the whole
// picture filled, then turned whole (or not at all). A window must show exactly these pixels.
TRect WholeTurn(TCustomTeeGradient* g, const TGradientPicture& picture, const TRect&, TBitmap* bitmap) {
    // A hook fills the bitmap it is given and returns the rectangle where that bitmap belongs.
    // This one ignores the rectangle it receives, which lets it serve as the reference for hooks
    // that work on a part.
    bitmap->SetSize(picture.Width, picture.Height);
    picture.Paint(bitmap, {0, 0, picture.Width, picture.Height});
    TOwnedPtr<TRotateFilter> rotate(new TRotateFilter(nullptr));
    rotate->SetAngle(g->GetAngle());
    rotate->Apply(bitmap);
    // Read after the filter has run, because a turn can change the size of the bitmap.
    const int w = bitmap->GetWidth(), h = bitmap->GetHeight();
    return picture.Place({0, 0, w, h}, w, h);
}

// The counterpart for a null hook: nothing is turned, so the picture's own size still holds when
// it is placed.
TRect WholeUnturned(TCustomTeeGradient*, const TGradientPicture& picture, const TRect&, TBitmap* bitmap) {
    bitmap->SetSize(picture.Width, picture.Height);
    picture.Paint(bitmap, {0, 0, picture.Width, picture.Height});
    return picture.Place({0, 0, picture.Width, picture.Height}, picture.Width, picture.Height);
}

TEST(Gradient, RotatedWindowsShowWhatTheWholeTurnShows) {
    const TTeeGradientRotateProc windowed = TeeGradientRotate;  // the filters unit's
    // A null hook here would make the first comparison set an unturned gradient against a turned
    // one.
    ASSERT_NE(windowed, nullptr);
    auto draw = [](TTeeGradient& g, const TRect& shape, TTeeGradientRotateProc hook) {
        const HookScope scope(hook);
        // Declared before the canvas so that it is destroyed after it; the canvas is gone by the
        // time the caller reads the returned pixels.
        auto bmp = std::make_unique<TBitmap>(100, 80);
        TTeeCanvas3D canvas;
        canvas.SetUseBuffer(false);
        canvas.InitWindow(bmp->Canvas(), nullptr, clWhite, false, {0, 0, 100, 80});
        canvas.ResetState();
        // Leaves out the outline, so the comparison is of picture pixels alone.
        canvas.Pen()->SetStyle(psClear);
        g.Draw(&canvas, shape);
        return bmp;
    };
    // Inside the canvas, over each edge, over a corner, and across it.
    const TRect shapes[] = {{10, 10, 90, 70}, {-30, -20, 70, 50}, {40, 30, 160, 110}, {-50, 10, 150, 60}};
    const TGradientDirection directions[] = {gdTopBottom, gdFromCenter, gdFromTopLeft, gdDiagonalUp, gdRadial};
    for (const TGradientDirection direction : directions)
        for (const int angle : {30, 90, 135, 270, 359})
            for (const TRect& shape : shapes) {
                SCOPED_TRACE(testing::Message() << "direction " << int(direction) << ", angle " << angle << ", shape "
                                                << Box(shape));
                TTeeGradient g;
                g.SetDirection(direction);
                g.SetStartColor(clRed);
                g.SetEndColor(clNavy);
                g.SetAngle(angle);
                // Filled in by CountDifferentPixels and printed when a comparison fails.
                TPoint first;
                const auto whole = draw(g, shape, WholeTurn);
                EXPECT_EQ(CountDifferentPixels(*draw(g, shape, windowed), *whole, &first), 0)
                    << "first at " << first.X << "," << first.Y;
                // With no hook installed, the drawing must match the whole unturned picture placed
                // in one piece.
                const auto unturned = draw(g, shape, WholeUnturned);
                EXPECT_EQ(CountDifferentPixels(*draw(g, shape, nullptr), *unturned, &first), 0)
                    << "unturned, first at " << first.X << "," << first.Y;
            }
}

TEST(Gradient, PolygonsFillTheirBoundingBoxInsideAClip) {
    Recorder canvas;
    TTeeGradient g;
    const TPoint quad[4] = {{10, 10}, {40, 12}, {38, 30}, {8, 28}};
    // The corners span 8 to 40 and 10 to 30. The fill gets 41 and 31, as its right and bottom
    // edges are exclusive, and the polygon clip trims it to shape.
    g.Draw(&canvas, quad);
    EXPECT_EQ(canvas.Calls, (Calls{"ClipPolygon 4", "Fill 8,10,41,31 $FFFFFF $00FFFF 0 50 0 0", "UnClip"}));
    EXPECT_EQ(canvas.Pen()->GetStyle(), psClear);

    Recorder outlined;
    const std::vector<TPoint> five = {{0, 0}, {10, 0}, {12, 5}, {10, 10}, {0, 10}};
    // With these arguments the outline follows as a Polygon call. It comes after UnClip, so the
    // clip does not cut into the line.
    g.Draw(&outlined, five, 0, false);
    EXPECT_EQ(outlined.Calls,
              (Calls{"ClipPolygon 5", "Fill 0,0,13,11 $FFFFFF $00FFFF 0 50 0 0", "UnClip", "Polygon 5"}));
    EXPECT_EQ(outlined.Brush()->GetStyle(), bsSolid);
}

TEST(Gradient, MiddleColourSwitch) {
    int changes = 0;
    TTeeGradient g([&](TObject* /*sender*/) { ++changes; });
    EXPECT_EQ(g.GetMidColor(), clNone);
    g.SetMidColor(clRed);
    EXPECT_EQ(g.GetMidColor(), clRed);
    // Setting the colour it already has must not notify.
    g.SetMidColor(clRed);
    g.SetMidColor(clNone);
    EXPECT_EQ(g.GetMidColor(), clNone);
    EXPECT_FALSE(g.HasMiddleColor());
    g.UseMiddleColor();
    EXPECT_EQ(g.GetMidColor(), clRed);  // the colour is kept while switched off
    g.SetStartColor(clWhite);           // unchanged
    g.GetSubGradient()->SetStartColor(clBlue);  // a sub-gradient change reaches the owner
    // The four are red set, red switched off, the middle colour switched on again and the
    // sub-gradient's start colour. Creating the sub-gradient does not count.
    EXPECT_EQ(changes, 4);
}

TEST(Gradient, AssignCopiesOrDropsTheSubGradient) {
    TTeeGradient source;
    source.SetAngle(15);
    source.SetBalance(70);
    source.SetDirection(gdFromCenter);
    source.SetStartColor(clNavy);
    source.SetEndColor(clTeal);
    source.SetMidColor(clMaroon);
    source.SetRadialX(-2);
    source.SetRadialY(9);
    source.SetVisible(true);

    struct Case { bool sourceSub; bool targetHadSub; };
    for (Case c : {Case{true, false}, Case{true, true}, Case{false, true}, Case{false, false}}) {
        SCOPED_TRACE(testing::Message() << c.sourceSub << c.targetHadSub);
        TTeeGradient from;
        // The shared source has no sub-gradient, so each round starts without one and adds it if
        // the case asks.
        from.Assign(&source);
        if (c.sourceSub) {
            from.GetSubGradient()->SetTransparency(35);
            from.GetSubGradient()->SetStartColor(clGreen);
            from.GetSubGradient()->SetVisible(true);
        }
        TTeeGradient to;
        // Gives the target a sub-gradient that Assign has to overwrite or drop. If the purple
        // survived, the later check for the default yellow end colour would fail.
        if (c.targetHadSub) to.GetSubGradient()->SetEndColor(clPurple);
        to.Assign(&from);
        EXPECT_EQ(to.GetAngle(), 15);
        EXPECT_EQ(to.GetBalance(), 70);
        EXPECT_EQ(to.GetDirection(), gdFromCenter);
        EXPECT_EQ(to.GetStartColor(), clNavy);
        EXPECT_EQ(to.GetEndColor(), clTeal);
        EXPECT_EQ(to.GetMidColor(), clMaroon);
        EXPECT_EQ(to.GetRadialX(), -2);
        EXPECT_EQ(to.GetRadialY(), 9);
        EXPECT_TRUE(to.GetVisible());
        // Has to come before the calls to GetSubGradient, which would create a missing one and
        // hide the failure. ASSERT also stops the test from going on to compare such a fresh
        // object.
        ASSERT_EQ(to.HasSubGradient(), c.sourceSub);
        if (c.sourceSub) {
            // The copy must be an object of its own, so that later changes to one gradient do not
            // show in the other.
            EXPECT_NE(to.GetSubGradient(), from.GetSubGradient());
            EXPECT_EQ(to.GetSubGradient()->GetTransparency(), 35);
            EXPECT_EQ(to.GetSubGradient()->GetStartColor(), clGreen);
            EXPECT_EQ(to.GetSubGradient()->GetEndColor(), clYellow);
            EXPECT_TRUE(to.GetSubGradient()->GetVisible());
        }
    }
    TChartPen pen;
    TTeeGradient g;
    // A pen is not a gradient, so assigning it is refused with an exception.
    EXPECT_THROW(g.Assign(&pen), Exception);
}

TEST(Gradient, PublishedProperties) {
    // Returns the names in the order GetPropList gives them, so a changed order of properties
    // fails as well as a missing one.
    auto names = [](const TObject& o) {
        std::vector<String> n;
        for (const auto& p : GetPropList(&o)) n.push_back(p->Name);
        return n;
    };
    TTeeGradient g;
    TSubGradient sub;
    TTeeFontGradient font;
    const std::vector<String> common = {"Angle", "Balance", "Direction", "EndColor", "MidColor",
                                        "RadialX", "RadialY", "StartColor"};
    std::vector<String> expected = common;
    expected.insert(expected.end(), {"SubGradient", "Visible"});
    EXPECT_EQ(names(g), expected);
    // Builds on the list for the plain gradient: the font gradient publishes the same properties
    // and then Outline.
    expected.push_back("Outline");
    EXPECT_EQ(names(font), expected);
    expected = common;
    expected.insert(expected.end(), {"Visible", "Transparency"});
    EXPECT_EQ(names(sub), expected);
    EXPECT_EQ(sub.GetTransparency(), 50);
    // The declared default has to agree with the value a new object starts with.
    EXPECT_TRUE(GetPropInfo(&sub, "Transparency")->IsDefault(&sub));
    EXPECT_TRUE(GetPropInfo(&g, "MidColor")->IsDefault(&g));
}

}  // namespace

namespace {

// A small component that holds the gradient by value and publishes it as an object property,
// giving the component streaming routines something to write.
class GradientHost : public TComponent {
    WT_CLASS(GradientHost, TComponent)
public:
    using TComponent::TComponent;
    TTeeGradient* GetGradient() { return &Gradient; }
    static void DeclareProperties(TPropertyTable<GradientHost>& p) { p.Object("Gradient", &GradientHost::GetGradient); }
    TTeeGradient Gradient;
};

TEST(Gradient, StreamsItsSubGradientOnlyWhenItHasOne) {
    GradientHost plain(nullptr);
    plain.Gradient.SetVisible(true);
    const String plainText = ComponentToText(&plain);
    // Shows that the gradient was written at all; otherwise the search below would pass on empty
    // text.
    EXPECT_NE(plainText.find("Gradient.Visible = True"), String::npos) << plainText;
    EXPECT_EQ(plainText.find("SubGradient"), String::npos) << plainText;
    EXPECT_FALSE(plain.Gradient.HasSubGradient());  // writing did not create one

    GradientHost source(nullptr);
    // Differs from the default of 50, so there is a value to write.
    source.Gradient.GetSubGradient()->SetTransparency(30);
    TMemoryStream bin;
    bin.WriteComponent(&source);
    std::vector<char> bytes(static_cast<size_t>(bin.Size()));
    // Writing leaves the position at the end, so it goes back to the start before reading.
    bin.SetPosition(0);
    bin.ReadBuffer(bytes.data(), static_cast<int64_t>(bytes.size()));
    const String written(bytes.begin(), bytes.end());
    // The binary form keeps property names as readable text with their dotted path, so a plain
    // search finds them.
    EXPECT_NE(written.find("Gradient.SubGradient.Transparency"), String::npos);
}

}  // namespace
