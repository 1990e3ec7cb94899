/*
 * Pins down how chart points become screen pixels and how pixels are turned back, along with the
 * view settings that drive both. A test fills in a view, hands its address to a canvas through
 * Prepare, then compares Calculate3DPosition with fixed pixel values or feeds the result to
 * Calculate2DPosition to recover the point. The view is declared before the canvas that points at
 * it, so it outlives the canvas, and the canvas is set up again after a setting changes so that it
 * works from the new values. Two tests use the view alone, for defaults, clamping, events, copying
 * and the shear ratio.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <vector>

#include "Sources/ReZadozu.h"

namespace {

struct ViewCase {
    const char* name;
    bool orthogonal;
    int orthoAngle, elevation, rotation, tilt, perspective, zoom;
    // Holds one result per entry of kPoints, in the same order. The round trip table leaves it
    // empty because that test never reads it.
    std::vector<TPoint> expected;  // projections of kPoints
};

// The first point is the middle of the 400 by 300 chart at half the depth of 100, and the next two
// are opposite corners of the box. Rotation turns about that middle, so the rotated rows must keep
// it at 200,150.
const TPoint3D kPoints[] = {{200, 150, 50}, {0, 0, 0}, {400, 300, 100}, {100, 250, 0}, {350, 40, 80}};
const TRect kChartRect{0, 0, 400, 300};
constexpr int kDepth = 100;

// InitWindow passes the view and the 3D flag before Projection supplies the depth and the
// rectangles; the tests keep this order throughout.
void Prepare(TTeeCanvas3D& canvas, TView3DOptions& view, bool is3D = true) {
    canvas.InitWindow(nullptr, &view, clWhite, is3D, kChartRect);
    canvas.Projection(kDepth, kChartRect, kChartRect);
}

// Leaves the horizontal and vertical offsets alone, which is why RoundTrips can set them before
// calling this.
void Configure(TView3DOptions& v, const ViewCase& c) {
    v.SetOrthogonal(c.orthogonal);
    v.SetOrthoAngle(c.orthoAngle);
    v.SetElevation(c.elevation);
    v.SetRotation(c.rotation);
    v.SetTilt(c.tilt);
    v.SetPerspective(c.perspective);
    v.SetZoom(c.zoom);
}

TEST(View3DOptions, DefaultsSettersAndEvents) {
    int repaints = 0;
    TView3DOptions v([&] { ++repaints; });
    EXPECT_EQ(v.GetElevation(), 345.0);
    EXPECT_EQ(v.GetRotation(), 345.0);
    EXPECT_EQ(v.GetTilt(), 0);
    EXPECT_EQ(v.GetPerspective(), 15);
    EXPECT_EQ(v.GetZoom(), 100.0);
    EXPECT_EQ(v.GetFontZoom(), 100);
    EXPECT_EQ(v.GetHorizOffset(), 0);
    EXPECT_EQ(v.GetVertOffset(), 0);
    EXPECT_TRUE(v.GetOrthogonal());
    EXPECT_EQ(v.GetOrthoAngle(), 45);
    EXPECT_TRUE(v.GetZoomText());

    v.SetTilt(0);
    v.SetElevation(345);
    EXPECT_EQ(repaints, 0) << "an unchanged value repaints nothing";

    // Only the upper end is clamped, so 250 is stored as 100. Both calls change the stored value,
    // so both count towards the repaint total below.
    v.SetPerspective(250);
    EXPECT_EQ(v.GetPerspective(), 100);
    v.SetPerspective(-5);
    EXPECT_EQ(v.GetPerspective(), -5) << "no lower clamp";

    std::vector<int> zooms;
    std::vector<bool> offsets;
    // The handler receives the rounded zoom while GetZoom still returns the old 100. A second zoom
    // change in this test would fail the check inside the handler, because the old value would
    // then be 150.5.
    v.OnZoomChanged = [&](int z) { zooms.push_back(z); EXPECT_EQ(v.GetZoom(), 100.0) << "raised before storing"; };
    // The flag is true for the horizontal offset and false for the vertical one.
    v.OnOffsetChanged = [&](bool h) { offsets.push_back(h); };
    v.SetZoom(150.5);
    v.SetHorizOffset(3);
    v.SetVertOffset(4);
    v.SetVertOffset(4);
    EXPECT_EQ(zooms, std::vector<int>{150});  // ties to even
    EXPECT_EQ(offsets, (std::vector<bool>{true, false}));
    EXPECT_EQ(v.GetZoomInteger(), 150);
    // The five are the two perspective changes, the zoom, the horizontal offset and the first
    // vertical offset. The repeated SetVertOffset(4) changes nothing and adds neither a repaint
    // nor an offset event.
    EXPECT_EQ(repaints, 5);

    TView3DOptions copy;
    copy.Assign(&v);
    EXPECT_EQ(copy.GetZoom(), 150.5);
    EXPECT_EQ(copy.GetVertOffset(), 4);
    EXPECT_EQ(copy.GetPerspective(), -5);
    EXPECT_FALSE(copy.OnZoomChanged) << "events are not copied";
}

TEST(View3DOptions, OrthoRatio) {
    TView3DOptions v;
    EXPECT_NEAR(v.CalcOrthoRatio(), 1.0, 1e-12);
    v.SetOrthoAngle(135);
    // The cosine of 135 degrees is negative but the ratio stays positive; the direction is carried
    // separately by OrthoSign.
    EXPECT_NEAR(v.CalcOrthoRatio(), 1.0, 1e-12);
    v.SetOrthoAngle(90);
    // In floating point the cosine of 90 degrees is about 6e-17 rather than 0, so the ratio comes
    // out near 1.6e16, huge but finite.
    EXPECT_GT(v.CalcOrthoRatio(), 1e15);
    v.SetOrthogonal(false);
    EXPECT_EQ(v.CalcOrthoRatio(), 1.0);
}

TEST(Projection, ProjectedPoints) {
    // At ortho 45 the depth is added to x and taken from y, so 200,150,50 gives 250,100; at 135 it
    // is taken from x as well, giving 150,100. Zoom 50 then halves the distance to the middle: 200
    // + 50 / 2 = 225 and 150 - 50 / 2 = 125. Without perspective, opposite corners stay mirrored
    // about the middle, as in -6 + 406 = 400 and 4 + 296 = 300, which is a quick check when adding
    // a row.
    const std::vector<ViewCase> cases = {
        {"ortho 45", true, 45, 345, 345, 0, 15, 100, {{250, 100}, {0, 0}, {500, 200}, {100, 250}, {430, -40}}},
        {"ortho 90", true, 90, 345, 345, 0, 15, 100, {{250, 100}, {0, 0}, {500, 200}, {100, 250}, {430, -40}}},
        {"ortho 135", true, 135, 345, 345, 0, 15, 100, {{150, 100}, {0, 0}, {300, 200}, {100, 250}, {270, -40}}},
        {"ortho 45 zoom 50", true, 45, 345, 345, 0, 15, 50, {{225, 125}, {100, 75}, {350, 175}, {150, 200}, {315, 55}}},
        {"rotated default", false, 45, 345, 345, 0, 15, 100, {{200, 150}, {-8, 3}, {404, 295}, {91, 252}, {354, 45}}},
        {"rotated flat perspective", false, 45, 345, 345, 0, 0, 100, {{200, 150}, {-6, 4}, {406, 296}, {90, 252}, {353, 46}}},
        {"perspective 100", false, 45, 345, 345, 0, 100, 100, {{200, 150}, {-19, -5}, {395, 288}, {91, 252}, {363, 39}}},
        {"tilt 30", false, 45, 345, 345, 30, 0, 100, {{200, 150}, {94, -79}, {306, 379}, {54, 184}, {384, 137}}},
        {"elevation 300 rotation 30", false, 45, 300, 30, 0, 0, 100, {{200, 150}, {52, 199}, {348, 101}, {138, 281}, {315, 8}}},
        {"rotated zoom 150", false, 45, 345, 345, 0, 0, 150, {{200, 150}, {-109, -69}, {509, 369}, {36, 304}, {429, -6}}},
    };
    for (const ViewCase& c : cases) {
        SCOPED_TRACE(c.name);
        TView3DOptions view;
        Configure(view, c);
        TTeeCanvas3D canvas;
        Prepare(canvas, view);
        for (size_t i = 0; i < std::size(kPoints); ++i) {
            const TPoint3D& p = kPoints[i];
            EXPECT_EQ(canvas.Calculate3DPosition(p), c.expected[i]) << "point " << i;
        }
    }
}

TEST(Projection, FlatModeAndDisabledRotation) {
    TView3DOptions view;
    view.SetOrthogonal(false);
    TTeeCanvas3D flat;
    Prepare(flat, view, false);
    EXPECT_EQ(flat.Calculate3DPosition(17, 23, 40), (TPoint{17, 23}));
    int x = 5, y = 6;
    flat.Calculate2DPosition(x, y, 40);
    EXPECT_EQ(x, 5);
    EXPECT_EQ(y, 6);

    // Rotated: the front plane is drawn unprojected while nested begins are open.
    TTeeCanvas3D rotated;
    Prepare(rotated, view);
    rotated.FrontPlaneBegin();
    rotated.FrontPlaneBegin();
    rotated.FrontPlaneEnd();
    EXPECT_EQ(rotated.Calculate3DPosition(17, 23, 40), (TPoint{17, 23}));
    rotated.FrontPlaneEnd();
    EXPECT_NE(rotated.Calculate3DPosition(17, 23, 40), (TPoint{17, 23}));

    // Orthogonal: the shear still applies while rotation is disabled.
    TView3DOptions ortho;
    TTeeCanvas3D sheared;
    Prepare(sheared, ortho);
    sheared.DisableRotation();
    // The shear gives 10 + 30 = 40 and 20 - 30 = -10, the same rule as the ortho 45 row of the
    // table.
    EXPECT_EQ(sheared.Calculate3DPosition(10, 20, 30), (TPoint{40, -10}));
}

TEST(Projection, CanvasTerms) {
    TView3DOptions view;
    view.SetOrthoAngle(135);
    view.SetHorizOffset(7);
    TTeeCanvas3D canvas;
    Prepare(canvas, view);
    EXPECT_EQ(canvas.GetProjection().OrthoSign(), -1.0);
    EXPECT_NEAR(canvas.GetProjection().OrthoRatio(), 1.0, 1e-12);
    // Depth 0 takes the shear out of the result, leaving only the offset: 200 + 7 = 207.
    EXPECT_EQ(canvas.Calculate3DPosition(200, 150, 0), (TPoint{207, 150}));

    view.SetOrthoAngle(90);
    Prepare(canvas, view);
    EXPECT_EQ(canvas.GetProjection().OrthoRatio(), 1.0) << "cos below 0.01 gives 1, unlike CalcOrthoRatio";

    view.SetOrthogonal(false);
    // Left equals Right here. Used as it stands, a width of 0 would make the factor 0, whereas a
    // width of 1 gives 15 * 1 / 150 = 0.1.
    const TRect zeroWidth{50, 0, 50, 300};
    canvas.InitWindow(nullptr, &view, clWhite, true, zeroWidth);
    canvas.Projection(kDepth, zeroWidth, zeroWidth);
    EXPECT_NEAR(canvas.GetProjection().PerspectiveFactor(), 15 * 1.0 / 150.0, 1e-12) << "width 0 counts as 1";

    view.SetPerspective(0);
    Prepare(canvas, view);
    EXPECT_FALSE(canvas.GetProjection().IsPerspective());
}

// Calculate2DPosition(Calculate3DPosition(p)) gives p back within a pixel.
TEST(Projection, RoundTrips) {
    const std::vector<ViewCase> views = {
        {"ortho 45", true, 45, 345, 345, 0, 15, 100, {}},
        {"ortho 135 zoom 250", true, 135, 345, 345, 0, 15, 250, {}},
        {"rotated default", false, 45, 345, 345, 0, 15, 100, {}},
        {"rotated tilt", false, 45, 340, 20, 25, 0, 120, {}},
        {"rotated perspective 60 tilt", false, 45, 330, 330, -15, 60, 100, {}},
        {"rotation 180", false, 45, 345, 180, 0, 15, 100, {}},
    };
    for (const ViewCase& c : views) {
        SCOPED_TRACE(c.name);
        TView3DOptions view;
        view.SetHorizOffset(-13);
        view.SetVertOffset(9);
        Configure(view, c);
        TTeeCanvas3D canvas;
        Prepare(canvas, view);
        // The inverse needs the same z that was projected, since a screen pixel alone does not fix
        // a depth. It overwrites p in place, and both directions round to whole pixels, hence the
        // tolerance of one.
        for (int z : {0, 37, 100})
            for (int x = 0; x <= 400; x += 50)
                for (int y = 0; y <= 300; y += 50) {
                    TPoint p = canvas.Calculate3DPosition(x, y, z);
                    canvas.Calculate2DPosition(p.X, p.Y, z);
                    EXPECT_LE(std::abs(p.X - x), 1) << x << "," << y << "," << z;
                    EXPECT_LE(std::abs(p.Y - y), 1) << x << "," << y << "," << z;
                }
    }
}

TEST(Projection, ExtremeViewsStayFinite) {
    TView3DOptions view;
    view.SetOrthogonal(false);
    view.SetPerspective(100);
    view.SetZoom(1e12);
    TTeeCanvas3D canvas;
    Prepare(canvas, view);
    for (const TPoint3D& p : {TPoint3D{0, 0, -2000000000}, TPoint3D{2000000000, -2000000000, 2000000000},
                              TPoint3D{200, 150, 50}}) {
        const TPoint s = canvas.Calculate3DPosition(p);
        // Widened to 64 bits before abs, because the magnitude of the lowest int does not fit in
        // an int. The limit is 16777216 plus a margin of 1000.
        EXPECT_LE(std::abs(int64_t(s.X)), (1 << 24) + 1000);
        EXPECT_LE(std::abs(int64_t(s.Y)), (1 << 24) + 1000);
        int x = s.X, y = s.Y;
        canvas.Calculate2DPosition(x, y, p.Z);  // must not trap
    }
    // Zoom 0 squeezes the chart to a single point, so no inverse exists to compute.
    view.SetZoom(0);
    Prepare(canvas, view);
    int x = 3, y = 4;
    canvas.Calculate2DPosition(x, y, 0);
    EXPECT_EQ(x, 3) << "zoom 0 leaves the point alone";
}

}  // namespace
