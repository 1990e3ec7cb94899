/*
 * Draws flat figures (quadrilaterals, triangles, pixels, ellipses and stretched pictures) through
 * a 3-D canvas and compares what reaches its 2-D layer with points worked out by hand or by the
 * canvas's own projection. Each test builds a Scene, sets brush and pen before drawing because the
 * recorder stores their state with each shape, then reads the log or the bitmap. The log only
 * grows, so several calls in one Scene leave their shapes in call order.
 */
#include <gtest/gtest.h>

#include <vector>

#include "tests/chart/test_rezadozu_solids_recorder.h"

namespace {

using namespace solids_test;

// No two corners share an x or a y, so a swapped or reordered corner changes the recorded list.
const TPoint kQuad[4] = {{20, 30}, {80, 35}, {90, 90}, {25, 80}};

TEST(SolidsPlanes, FlatPlaneFour3DFillsExactlyItsFourPoints) {
    Scene s(false);
    s.Canvas.Brush()->SetColor(clRed);
    // Without 3-D the depths 10 and 60 must not move a corner, so the recorded points are kQuad
    // itself.
    s.Canvas.PlaneFour3D(kQuad, 10, 60);
    const auto polys = s.Canvas.Polygons();
    ASSERT_EQ(polys.size(), 1u);
    EXPECT_EQ(polys[0].points, std::vector<TPoint>(kQuad, kQuad + 4));
    EXPECT_EQ(polys[0].brush, clRed);
    EXPECT_EQ(s.Canvas.PolygonFours, 1);
    EXPECT_EQ(s.At(50, 60), clRed);
    EXPECT_EQ(s.At(10, 10), clWhite);
}

// The first depth belongs to corners 0 and 1, the second to corners 2 and 3. Equal depths must
// give the same polygon as PlaneWithZ in each view.
TEST(SolidsPlanes, PlaneFour3DTakesTwoDepthsAndEqualsPlaneWithZWhenTheyMatch) {
    struct View { const char* name; bool orthogonal; int rotation, elevation, perspective; };
    const View views[] = {{"orthogonal", true, 345, 345, 0},
                          {"rotated", false, 345, 345, 0},
                          {"rotated with perspective", false, 30, 320, 40}};
    for (const View& v : views) {
        SCOPED_TRACE(v.name);
        Scene s(true, v.orthogonal, v.rotation, v.elevation, v.perspective);
        s.Canvas.PlaneFour3D(kQuad, 40, 40);
        s.Canvas.PlaneWithZ(kQuad[0], kQuad[1], kQuad[2], kQuad[3], 40);
        const auto polys = s.Canvas.Polygons();
        ASSERT_EQ(polys.size(), 2u);
        EXPECT_EQ(polys[0].points, polys[1].points);

        // The two polygons drawn at depth 40 stay in the log, so the check below takes the newest
        // one with back().
        s.Canvas.PlaneFour3D(kQuad, 10, 70);
        const std::vector<TPoint> expected = {s.P(20, 30, 10), s.P(80, 35, 10), s.P(90, 90, 70), s.P(25, 80, 70)};
        EXPECT_EQ(s.Canvas.Polygons().back().points, expected);
    }
    // In the default view depth moves a point right and up by the same amount.
    Scene ortho;
    ortho.Canvas.PlaneFour3D(kQuad, 10, 70);
    const std::vector<TPoint> sheared = {{30, 20}, {90, 25}, {160, 20}, {95, 10}};
    EXPECT_EQ(ortho.Canvas.Polygons().back().points, sheared);
}

TEST(SolidsPlanes, FacesOfRectanglesAndRibbonsRunInTheirCornerOrder) {
    Scene s;  // (x, y, z) -> (x + z, y - z)
    s.Canvas.RectangleWithZ({10, 20, 50, 60}, 5);
    // This face keeps y at 20 and lists its near edge first; (50, 20) at depth 30 then becomes
    // (80, -10).
    s.Canvas.RectangleY(10, 20, 50, 0, 30);
    // Here x stays 10, and the second corner is already the far one: (10, 20) at depth 30 is (40,
    // -10).
    s.Canvas.RectangleZ(10, 20, 60, 0, 30);
    s.Canvas.Plane3D({10, 20}, {50, 60}, 0, 30);
    const auto polys = s.Canvas.Polygons();
    ASSERT_EQ(polys.size(), 4u);
    EXPECT_EQ(polys[0].points, (std::vector<TPoint>{{15, 15}, {55, 15}, {55, 55}, {15, 55}}));
    EXPECT_EQ(polys[1].points, (std::vector<TPoint>{{10, 20}, {50, 20}, {80, -10}, {40, -10}}));
    EXPECT_EQ(polys[2].points, (std::vector<TPoint>{{10, 20}, {40, -10}, {40, 30}, {10, 60}}));
    EXPECT_EQ(polys[3].points, (std::vector<TPoint>{{10, 20}, {50, 60}, {80, 30}, {40, -10}}));
    EXPECT_EQ(s.Canvas.PolygonFours, 4);
}

TEST(SolidsPlanes, TrianglesAndPolygonsOfPoints3D) {
    Scene s;
    s.Canvas.Brush()->SetColor(clBlue);
    const TPoint3D tri[3] = {{10, 10, 0}, {40, 10, 10}, {20, 40, 20}};
    const TColor colours[3] = {clRed, clLime, clYellow};
    s.Canvas.Triangle3D(tri, colours);
    // The 2 is the highest index, not the count, so three points are drawn.
    s.Canvas.Polygon3D(tri, 2);
    s.Canvas.Brush()->SetStyle(bsClear);
    // The colours are passed again under a clear brush: applying the first one must not turn the
    // brush solid.
    s.Canvas.Triangle3D(tri, colours);
    const auto polys = s.Canvas.Polygons();
    ASSERT_EQ(polys.size(), 3u);
    const std::vector<TPoint> projected = {{10, 10}, {50, 0}, {40, 20}};
    EXPECT_EQ(polys[0].points, projected);
    EXPECT_EQ(polys[0].brush, clRed) << "the first colour fills the triangle";
    EXPECT_EQ(polys[1].points, projected);
    EXPECT_EQ(polys[2].brushStyle, bsClear) << "a clear brush stays clear";
}

// At width 1 the colour argument sets the pixel; at width 3 the pen draws a dot in its own colour
// and the argument has no effect.
TEST(SolidsPlanes, SetPixel3DDrawsOnePixelOrADotOfThePenWidth) {
    for (int width : {1, 3}) {
        SCOPED_TRACE(width);
        Scene s;
        s.Canvas.Pen()->SetColor(clBlue);
        s.Canvas.Pen()->SetWidth(width);
        s.Canvas.SetPixel3D(40, 50, 10, clRed);  // at (50, 40)
        if (width == 1) {
            EXPECT_EQ(s.At(50, 40), clRed) << "the colour argument, not the pen's";
            EXPECT_EQ(s.At(51, 40), clWhite);
            EXPECT_EQ(s.At(50, 41), clWhite);
        } else {
            // The round tip of a width-3 pen: a plus, its four corner pixels unlit.
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx)
                    EXPECT_EQ(s.At(50 + dx, 40 + dy), dx != 0 && dy != 0 ? clWhite : clBlue) << dx << "," << dy;
            EXPECT_EQ(s.At(52, 40), clWhite);
            EXPECT_EQ(s.At(50, 42), clWhite);
        }
        EXPECT_EQ(s.Canvas.GetPixel3D(40, 50, 10), width == 1 ? clRed : clBlue);
    }
}

TEST(SolidsPlanes, SphereRoundsItsRadiusHalfToEven) {
    Scene flat(false);
    // Radius 2 about (50, 60) spans 48 to 52 and 58 to 62; the flat call passes one more at the
    // right and bottom, hence 53 and 63.
    flat.Canvas.Sphere(50, 60, 10, 2.5);
    ASSERT_EQ(flat.Canvas.Log.size(), 1u);
    EXPECT_EQ(flat.Canvas.Log[0].shape, Shape::Ellipse);
    // Flat ellipses take their right and bottom edges in.
    EXPECT_EQ(flat.Canvas.Log[0].points, (std::vector<TPoint>{{48, 58}, {53, 63}}));

    Scene ortho;
    // The centre projects to (60, 50), and 4 on each side gives the logged box, with no extra unit
    // here.
    ortho.Canvas.Sphere(50, 60, 10, 3.5);  // radius 4
    EXPECT_EQ(ortho.Canvas.Log.at(0).points, (std::vector<TPoint>{{56, 46}, {64, 54}}));
}

// The last rim point closes the curve, so 64 points make 63 neighbouring pairs, with one fill
// triangle for each. A clear brush drops the triangles and a clear pen drops the rim,
// independently.
TEST(SolidsPlanes, RotatedEllipseIsAFanAndARimOf64Points) {
    struct Case { bool brushClear, penClear; size_t triangles, rims; };
    const Case cases[] = {{false, false, 63, 1}, {true, false, 0, 1}, {false, true, 63, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.brushClear);
        Scene s(true, false, 340, 350, 15);
        if (c.brushClear) s.Canvas.Brush()->SetStyle(bsClear);
        if (c.penClear) s.Canvas.Pen()->SetStyle(psClear);
        s.Canvas.EllipseWithZ(60, 70, 140, 130, 50);
        size_t triangles = 0, rims = 0;
        for (const Drawn& d : s.Canvas.Log) {
            if (d.shape == Shape::Polygon) {
                ++triangles;
                EXPECT_EQ(d.points.size(), 3u);
                EXPECT_EQ(d.penStyle, psClear) << "fills are not outlined";
            } else if (d.shape == Shape::Polyline) {
                ++rims;
                EXPECT_EQ(d.points.size(), 64u);
                EXPECT_EQ(d.points.front(), s.P(100, 130, 50));
            }
        }
        EXPECT_EQ(triangles, c.triangles);
        EXPECT_EQ(rims, c.rims);
        // The fills are drawn with a clear pen, so the caller's style has to be put back
        // afterwards.
        EXPECT_EQ(s.Canvas.Pen()->GetStyle(), c.penClear ? psClear : psSolid) << "pen style restored";
    }
}

TEST(SolidsPlanes, RotatedEllipseTurnsAboutItsCentre) {
    Scene flat(false);
    // Unturned, the rim would start at (20, 20); after 90 degrees the vertical radius of 10 points
    // along x and gives (30, 10).
    flat.Canvas.RotatedEllipse(0, 0, 40, 20, 0, 90);  // centre (20, 10), radii 20 and 10
    const Drawn& rim = flat.Canvas.Log.back();
    ASSERT_EQ(rim.shape, Shape::Polyline);
    ASSERT_EQ(rim.points.size(), 64u);
    // Unturned, point 0 lies below the centre at the vertical radius; turned a quarter it
    // lies beside it.
    EXPECT_EQ(rim.points[0], (TPoint{30, 10}));
    EXPECT_EQ(rim.points[63], (TPoint{30, 10}));
}

TEST(SolidsPlanes, StretchDrawLaysEachPixelAsAQuadrilateral) {
    TBitmap picture(2, 1);
    picture.Canvas()->SetPixel(0, 0, clRed);
    picture.Canvas()->SetPixel(1, 0, clBlue);
    Scene s(false);
    // Two pixels across 10 units and one down 5 units make cells of 5 by 5, drawn left to right.
    s.Canvas.StretchDraw(TRect{0, 0, 10, 5}, &picture, 0, cpZ);
    const auto polys = s.Canvas.Polygons();
    ASSERT_EQ(polys.size(), 2u);
    EXPECT_EQ(polys[0].points, (std::vector<TPoint>{{0, 0}, {5, 0}, {5, 5}, {0, 5}}));
    EXPECT_EQ(polys[0].brush, clRed);
    EXPECT_EQ(polys[1].points, (std::vector<TPoint>{{5, 0}, {10, 0}, {10, 5}, {5, 5}}));
    EXPECT_EQ(polys[1].brush, clBlue);
    EXPECT_EQ(polys[1].penStyle, psClear);

    // On the plane x = z the picture's horizontal axis runs along the depth.
    Scene ortho;
    // The second pixel now covers depth 5 to 10 at x 30, while y still runs from 0 to 5.
    ortho.Canvas.StretchDraw(TRect{0, 0, 10, 5}, &picture, 30, cpX);
    const auto onX = ortho.Canvas.Polygons();
    ASSERT_EQ(onX.size(), 2u);
    EXPECT_EQ(onX[1].points, (std::vector<TPoint>{ortho.P(30, 0, 5), ortho.P(30, 0, 10), ortho.P(30, 5, 10),
                                                  ortho.P(30, 5, 5)}));

    TBitmap empty;
    Scene e(false);
    // A bitmap without pixels yields no cells, so nothing is logged, yet the pen style has already
    // changed.
    e.Canvas.StretchDraw(TRect{0, 0, 10, 5}, &empty, 0, cpZ);
    EXPECT_TRUE(e.Canvas.Log.empty());
    EXPECT_EQ(e.Canvas.Pen()->GetStyle(), psClear) << "the pen is left clear";
}

}  // namespace
