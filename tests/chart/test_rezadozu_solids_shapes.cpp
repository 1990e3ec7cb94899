/*
 * Draws solids (cubes, cylinders, cones, pyramids, arrows, pies and donuts) and checks which faces
 * appear, in what order, where and in what shade. Expected corners come from Scene::P or from
 * worked numbers, expected shades from ApplyDark. Drawing order is part of the result, since later
 * faces paint over earlier ones and many checks go by index or take the last polygon. The cube
 * tests turn recorded points back into face names through CubeFaces and DrawnFaces; the others
 * compare points, counts, colours or pixels.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "tests/chart/test_rezadozu_solids_recorder.h"

namespace {

using namespace solids_test;

const TColor kColour = RGB(200, 150, 100);

// --- Cube ---------------------------------------------------------------------------------

constexpr int L = 70, R = 130, T = 70, B = 130, Z0 = 20, Z1 = 80;

// Lists the projected corners of the six faces by name. The starting corner and direction of each
// list must match those Cube uses, because DrawnFaces compares whole lists and would not recognise
// a face begun at another corner.
std::map<std::string, std::vector<TPoint>> CubeFaces(Scene& s) {
    auto q = [&](TPoint3D a, TPoint3D b, TPoint3D c, TPoint3D d) {
        return std::vector<TPoint>{s.P(a.X, a.Y, a.Z), s.P(b.X, b.Y, b.Z), s.P(c.X, c.Y, c.Z), s.P(d.X, d.Y, d.Z)};
    };
    return {{"front", q({L, T, Z0}, {R, T, Z0}, {R, B, Z0}, {L, B, Z0})},
            {"back", q({L, T, Z1}, {R, T, Z1}, {R, B, Z1}, {L, B, Z1})},
            {"right", q({R, T, Z0}, {R, T, Z1}, {R, B, Z1}, {R, B, Z0})},
            {"left", q({L, T, Z0}, {L, T, Z1}, {L, B, Z1}, {L, B, Z0})},
            {"top", q({L, T, Z0}, {R, T, Z0}, {R, T, Z1}, {L, T, Z1})},
            {"bottom", q({L, B, Z0}, {L, B, Z1}, {R, B, Z1}, {R, B, Z0})}};
}

struct Face { std::string name; TColor colour; };

// Names each recorded polygon by looking up its points among the six faces, keeping drawing order
// and brush colour. A polygon that matches no face stays "?", so it fails a name check instead of
// vanishing.
std::vector<Face> DrawnFaces(Scene& s) {
    const auto faces = CubeFaces(s);
    std::vector<Face> out;
    for (const Drawn& d : s.Canvas.Polygons()) {
        std::string name = "?";
        for (const auto& [n, pts] : faces)
            if (pts == d.points) name = n;
        out.push_back({name, d.brush});
    }
    return out;
}

TEST(SolidsCube, EachViewShowsOneFaceOfEveryOppositePair) {
    const TColor side = ApplyDark(kColour, DarkerColorQuantity), cap = ApplyDark(kColour, DarkColorQuantity);
    struct Case {
        const char* name;
        bool orthogonal;
        int rotation, elevation;
        std::vector<std::pair<std::string, TColor>> faces;
    };
    // A box shows at most one of two parallel faces, so three of the six are expected: front or
    // back in the plain colour, then a side, then the top or bottom.
    const Case cases[] = {
        {"default orthogonal", true, 345, 345, {{"front", kColour}, {"right", side}, {"top", cap}}},
        {"turned left, seen from below", false, 15, 15, {{"front", kColour}, {"left", side}, {"bottom", cap}}},
        {"from behind", false, 165, 345, {{"back", kColour}, {"left", side}, {"top", cap}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Scene s(true, c.orthogonal, c.rotation, c.elevation);
        s.Canvas.Brush()->SetColor(kColour);
        s.Canvas.Cube(L, R, T, B, Z0, Z1, true);
        const auto drawn = DrawnFaces(s);
        ASSERT_EQ(drawn.size(), c.faces.size());
        for (size_t i = 0; i < drawn.size(); ++i) {
            EXPECT_EQ(drawn[i].name, c.faces[i].first) << i;
            EXPECT_EQ(drawn[i].colour, c.faces[i].second) << i;
        }
    }
}

TEST(SolidsCube, PlainSidesKeepTheColourAndAClearBrushDrawsEveryFaceButTheBack) {
    Scene s;
    s.Canvas.Brush()->SetColor(kColour);
    s.Canvas.Cube(TRect{L, T, R, B}, Z0, Z1, false);
    for (const Face& f : DrawnFaces(s)) EXPECT_EQ(f.colour, kColour) << f.name;

    Scene wire;
    wire.Canvas.Brush()->SetStyle(bsClear);
    // A clear brush covers nothing, so the left and bottom faces, hidden in this view when filled,
    // are drawn as well.
    wire.Canvas.Cube(L, R, T, B, Z0, Z1, true);
    std::vector<std::string> names;
    for (const Face& f : DrawnFaces(wire)) names.push_back(f.name);
    EXPECT_EQ(names, (std::vector<std::string>{"front", "right", "left", "top", "bottom"}));
}

// --- Cylinder and cone ---------------------------------------------------------------------

// In the default view the viewer looks along (-1, 1, 1): a face is seen when its outward
// normal n has n.x - n.y - n.z > 0 (y down).
TEST(SolidsCylinder, DrawsTheSidesAndTheCapFacingTheViewer) {
    const int sides = TeeNumCylinderSides;
    // Side k is darkened by k times this step. With 16 sides, for example, the step is 256 / 32 =
    // 8 and side 15 is darkened by 120; the product stays below 128, so the wrap at 256 is not
    // reached.
    const int shade = 256 / (2 * sides);
    for (bool vertical : {true, false}) {
        SCOPED_TRACE(vertical);
        Scene s;
        s.Canvas.Brush()->SetColor(kColour);
        s.Canvas.Cylinder(vertical, 60, 40, 140, 160, 20, 80, true);
        const auto polys = s.Canvas.Polygons();
        std::vector<TColor> expectedSides;
        for (int k = 0; k < sides; ++k) {
            const double a = (k + 0.5) * 2 * M_PI / sides;
            // Rim angle 0 at the larger x (vertical) or the larger y (lying), depth grows with
            // sin. The section is an ellipse of radii ra across and 30 in depth; a chord's normal
            // is the ellipse's at the middle angle: (30 cos, ra sin) in (across, depth).
            const double ra = vertical ? 40 : 60, across = 30 * std::cos(a), depth = ra * std::sin(a);
            // With 4 sides, for example, the upright sides 0 and 3 have their middles at 45 and
            // 315 degrees: 21.2 - 28.3 is negative and hides side 0, while 21.2 + 28.3 shows side
            // 3.
            const double seen = (vertical ? across : -across) - depth;
            if (seen > 0) expectedSides.push_back(ApplyDark(kColour, k * shade % 256));
        }
        ASSERT_EQ(polys.size(), expectedSides.size() + 1);
        for (size_t i = 0; i < expectedSides.size(); ++i) {
            EXPECT_EQ(polys[i].points.size(), 4u);
            EXPECT_EQ(polys[i].brush, expectedSides[i]) << i;
        }
        // The cap at the top (or the right end) only.
        const Drawn& cap = polys.back();
        ASSERT_EQ(cap.points.size(), size_t(sides));
        // Upright, the top cap has screen y from 20 to -40, while the bottom one would have 80 to
        // 140. Lying, the right cap has screen x from 160 to 220, the left one at most 140.
        for (const TPoint& p : cap.points) {
            if (vertical) EXPECT_LE(p.Y, s.P(0, 40, 20).Y);
            else EXPECT_GE(p.X, s.P(140, 0, 20).X);
        }
        EXPECT_EQ(cap.brush, ApplyDark(kColour, DarkColorQuantity));
    }
}

TEST(SolidsCylinder, ReversedExtentsShowTheSameFacesAndAConeEndsInAPoint) {
    Scene upright, hanging;
    upright.Canvas.Cylinder(true, 60, 40, 140, 160, 20, 80, false);
    // Swapping left with right and near with far gives the rim half a turn without reversing its
    // direction, so as many sides must face the viewer.
    hanging.Canvas.Cylinder(true, 140, 40, 60, 160, 80, 20, false);  // mirrored twice
    EXPECT_EQ(upright.Canvas.Polygons().size(), hanging.Canvas.Polygons().size());

    Scene cone;
    // The final 0 shrinks the top rim to the middle of the box, x 100 and depth 50. Each side
    // still has four points, the last two both at the apex.
    cone.Canvas.Cone(true, 60, 40, 140, 160, 20, 80, false, 0);  // TeeDefaultConePercent: a point
    const auto polys = cone.Canvas.Polygons();
    ASSERT_FALSE(polys.empty());
    const TPoint apex = cone.P(100, 40, 50);
    for (const Drawn& d : polys) {
        ASSERT_EQ(d.points.size(), 4u) << "no cap at the point";
        EXPECT_EQ(d.points[2], apex);
        EXPECT_EQ(d.points[3], apex);
    }

    const int saved = TeeNumCylinderSides;
    TeeNumCylinderSides = 4;  // the slanted cube of bar series
    Scene slant;
    slant.Canvas.Cylinder(true, 60, 40, 140, 160, 20, 80, false);
    // The side count is a global read while drawing. It is restored before the assertions, because
    // a failed ASSERT_EQ leaves the test at once and later tests would run with 4 sides.
    TeeNumCylinderSides = saved;
    // Polygons() returns a new vector, so the entry is copied; a reference into it would dangle
    // after this line.
    const Drawn cap = slant.Canvas.Polygons().back();
    ASSERT_EQ(cap.points.size(), 4u);
    EXPECT_EQ(cap.points[0], slant.P(140, 40, 50)) << "the rim starts at angle 0";
}

// --- Pyramids ----------------------------------------------------------------------------

TEST(SolidsPyramid, TallPyramidShowsItsFrontAndRightSides) {
    Scene s;
    s.Canvas.Brush()->SetColor(kColour);
    s.Canvas.Pyramid(true, 80, 20, 120, 120, 30, 70, true);
    const TPoint apex = s.P(100, 20, 50);
    const auto polys = s.Canvas.Polygons();
    ASSERT_EQ(polys.size(), 2u);
    EXPECT_EQ(polys[0].points, (std::vector<TPoint>{s.P(80, 120, 30), s.P(120, 120, 30), apex}));
    EXPECT_EQ(polys[0].brush, kColour);
    EXPECT_EQ(polys[1].points, (std::vector<TPoint>{s.P(120, 120, 30), s.P(120, 120, 70), apex}));
    // The right side takes DarkColorQuantity and the base below DarkerColorQuantity, the other way
    // round from the cube's sides and caps.
    EXPECT_EQ(polys[1].brush, ApplyDark(kColour, DarkColorQuantity));

    // Upside down the base is on top and seen.
    Scene inverted;
    inverted.Canvas.Brush()->SetColor(kColour);
    // Top and bottom are swapped in the arguments, which puts the base at y 20 and the apex at y
    // 120.
    inverted.Canvas.Pyramid(true, 80, 120, 120, 20, 30, 70, true);
    const Drawn base = inverted.Canvas.Polygons().back();
    EXPECT_EQ(base.points, (std::vector<TPoint>{inverted.P(80, 20, 30), inverted.P(120, 20, 30),
                                                 inverted.P(120, 20, 70), inverted.P(80, 20, 70)}));
    EXPECT_EQ(base.brush, ApplyDark(kColour, DarkerColorQuantity));
}

TEST(SolidsPyramid, TruncatedPyramidDrawsBaseFrontRightAndCap) {
    Scene s;
    // The last two arguments are half sizes of the cut top, measured from the middle of the box: x
    // 100 - 10 to 100 + 10 and depth 50 - 10 to 50 + 10.
    s.Canvas.PyramidTrunc(TRect{60, 40, 140, 160}, 20, 80, 10, 10);
    const auto polys = s.Canvas.Polygons();
    auto q = [&](TPoint3D a, TPoint3D b, TPoint3D c, TPoint3D d) {
        return std::vector<TPoint>{s.P(a.X, a.Y, a.Z), s.P(b.X, b.Y, b.Z), s.P(c.X, c.Y, c.Z), s.P(d.X, d.Y, d.Z)};
    };
    ASSERT_EQ(polys.size(), 4u);
    // The base comes first although it faces away in this view, so the front and right faces are
    // painted over it.
    EXPECT_EQ(polys[0].points, q({60, 160, 20}, {140, 160, 20}, {140, 160, 80}, {60, 160, 80})) << "base";
    EXPECT_EQ(polys[1].points, q({90, 40, 40}, {110, 40, 40}, {140, 160, 20}, {60, 160, 20})) << "front";
    EXPECT_EQ(polys[2].points, q({110, 40, 40}, {110, 40, 60}, {140, 160, 80}, {140, 160, 20})) << "right";
    EXPECT_EQ(polys[3].points, q({90, 40, 40}, {110, 40, 40}, {110, 40, 60}, {90, 40, 60})) << "cap";
}

// --- Arrows ------------------------------------------------------------------------------

TEST(SolidsArrow, OutlineOfAHorizontalArrowAndNothingForCoincidentEnds) {
    Scene flat(false);
    // The shaft edges lie at y 10 - 2 and 10 + 2; the head begins at x 20 - 6 = 14 with corners at
    // y 10 - 5 and 10 + 5.
    flat.Canvas.Arrow(true, TPoint{0, 10}, TPoint{20, 10}, 10, 6, 0);  // body half as wide as the head
    const auto polys = flat.Canvas.Polygons();
    ASSERT_EQ(polys.size(), 1u);
    // Half widths 2.5 (ties to even) and 5; the head is 6 long.
    EXPECT_EQ(polys[0].points,
              (std::vector<TPoint>{{0, 12}, {0, 8}, {14, 8}, {14, 5}, {20, 10}, {14, 15}, {14, 12}}));

    Scene ortho;
    // The 100 makes the shaft as wide as the head: its half width is 5, so the first corner (0,
    // 15) at depth 7 becomes (7, 8).
    ortho.Canvas.Arrow(true, TPoint{0, 10}, TPoint{20, 10}, 10, 6, 7, 100);
    EXPECT_EQ(ortho.Canvas.Polygons().at(0).points.front(), (TPoint{7, 8})) << "projected at depth 7";

    // Coincident ends give no direction to lay the head along, so both overloads must return
    // without even a MoveTo.
    for (bool filled : {true, false}) {
        Scene s;
        s.Canvas.Arrow(filled, TPoint{30, 30}, TPoint{30, 30}, 10, 6, 5);
        EXPECT_TRUE(s.Canvas.Log.empty()) << filled;
        s.Canvas.Arrow(filled, 50.0, TPoint{30, 30}, TPoint{30, 30}, 10, 6);
        EXPECT_TRUE(s.Canvas.Log.empty()) << filled;
    }
}

TEST(SolidsArrow, UnfilledArrowIsAShaftAndTwoHeadSides) {
    Scene flat(false);
    flat.Canvas.Arrow(false, TPoint{10, 40}, TPoint{10, 0}, 8, 5, 0);  // pointing up
    std::vector<TPoint> moves, lines;
    for (const Drawn& d : flat.Canvas.Log) {
        ASSERT_NE(d.shape, Shape::Polygon);
        (d.shape == Shape::MoveTo ? moves : lines).push_back(d.points[0]);
    }
    // After the shaft, each head side starts 5 below the tip and 4 to its left or right, half of
    // the width 8, and ends at the tip.
    EXPECT_EQ(moves, (std::vector<TPoint>{{10, 40}, {6, 5}, {14, 5}}));
    EXPECT_EQ(lines, (std::vector<TPoint>{{10, 0}, {10, 0}, {10, 0}}));
}

// --- Pies and donuts ------------------------------------------------------------------------

TEST(SolidsPie, RimPointsOnePerTwoDegreesBetweenTwoAndNinetySix) {
    struct Case { double degrees; size_t rim; };
    // The count is half the degrees plus 2, up to 96: 10 gives 5 + 2 = 7 and 0 gives 2, while 360
    // would give 182 and is cut to 96.
    const Case cases[] = {{360, 96}, {10, 7}, {0, 2}, {720, 96}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.degrees);
        Scene flat(false);
        flat.Canvas.Pie3D(100, 100, 50, 40, 0, 20, 0.3, 0.3 + c.degrees * TeePiStep, false, false, 0, nullptr);
        const auto polys = flat.Canvas.Polygons();
        ASSERT_FALSE(polys.empty());
        ASSERT_EQ(polys[0].points.size(), c.rim + 1) << "centre and rim";
        EXPECT_EQ(polys[0].points[0], (TPoint{100, 100}));

        Scene donut(false);
        donut.Canvas.Pie3D(100, 100, 50, 40, 0, 20, 0.3, 0.3 + c.degrees * TeePiStep, false, false, 50, nullptr);
        const auto d = donut.Canvas.Polygons();
        ASSERT_GE(d.size(), 2u);
        EXPECT_EQ(d[0].points.size(), 2 * c.rim) << "wall of the hole";
        EXPECT_EQ(d[1].points.size(), 2 * c.rim + 1) << "face with a hole";
    }
}

TEST(SolidsPie, FrontRimIsDarkenedAndTheSidesFollowTheProjectionCentre) {
    Scene s;
    s.Canvas.Brush()->SetColor(kColour);
    // The lower half of the circle (180 to 360 degrees): its whole rim faces the viewer.
    s.Canvas.Pie3D(100, 100, 50, 40, 20, 40, M_PI, 2 * M_PI, true, true, 0, nullptr);
    const auto polys = s.Canvas.Polygons();
    const TColor dark = ApplyDark(kColour, 32);
    // 92 rim points. The end point lies at x 190 and the start point at x 90 on screen, on
    // the sides of the centre (100) where their faces are hidden: no side is drawn. Then the
    // top face, and one rim run from where the rounded x first grows (at 188 degrees, the
    // fifth point) to the end.
    ASSERT_EQ(polys.size(), 2u);
    EXPECT_EQ(polys[0].brush, kColour);
    EXPECT_EQ(polys[0].points.size(), 93u);
    EXPECT_EQ(polys[1].brush, dark);
    // Four of the 92 rim points come before the run starts; the remaining 88 are each used at both
    // depths.
    ASSERT_EQ(polys[1].points.size(), 2 * 88u);
    EXPECT_EQ(polys[1].points.front(), (TPoint{90, 66})) << "rim point at 188 degrees, (50.5, 105.6) at depth 40";
    EXPECT_EQ(polys[1].points.back(), (TPoint{70, 86})) << "the same at depth 20";
    EXPECT_EQ(s.Canvas.Brush()->GetColor(), dark) << "the brush keeps the rim's colour";

    // A slice left of the centre shows its end face, one right of it its start face.
    Scene left;
    left.Canvas.Pie3D(100, 100, 50, 40, 20, 40, M_PI * 0.75, M_PI * 1.25, true, true, 0, nullptr);
    EXPECT_EQ(left.Canvas.PolygonFours, 1);
    Scene right;
    // Both ends lie at x 100 + 50 cos 45 = 135, right of the centre 100, so one end face is drawn
    // and the other left out.
    right.Canvas.Pie3D(100, 100, 50, 40, 0, 10, -M_PI * 0.25, M_PI * 0.25, true, true, 0, nullptr);
    EXPECT_EQ(right.Canvas.PolygonFours, 1);
}

TEST(SolidsPie, HoleOfAVeryWideDonutKeepsItsRadius) {
    Scene flat(false);
    // 30,000,000 times 100 percent is beyond an int.
    flat.Canvas.Pie3D(0, 0, 30000000, 30000000, 0, 10, 0, 0, false, false, 100, nullptr);
    const auto polys = flat.Canvas.Polygons();
    ASSERT_FALSE(polys.empty());
    for (const TPoint& p : polys[0].points) EXPECT_EQ(p, (TPoint{30000000, 0})) << "wall of the hole at angle 0";
}

TEST(SolidsPie, BitmapBrushIsNeverDarkened) {
    TBitmap pattern(2, 2);
    Scene s;
    s.Canvas.Brush()->SetColor(kColour);
    s.Canvas.Brush()->SetBitmap(&pattern);
    s.Canvas.Pie3D(100, 100, 50, 40, 20, 40, M_PI, 2 * M_PI, true, true, 30, nullptr);
    // The recorder takes the colour as each polygon is drawn, so a shade applied and later undone
    // would still be noticed.
    for (const Drawn& d : s.Canvas.Polygons()) EXPECT_EQ(d.brush, kColour);
    s.Canvas.Brush()->SetBitmap(nullptr);
}

// A point gives its angle by direction from the box centre (50, 50), not by distance: the corner
// (100, 0) gives 45. Degrees run counterclockwise on screen, and an end angle of 0 stays 0.
TEST(SolidsPie, CalcPieAnglesInvertsThePieForm) {
    struct Case { TPoint start, end; double a0, a1; };
    const Case cases[] = {
        {{100, 50}, {50, 0}, 360, 90},  // a start angle of 0 becomes 360
        {{50, 0}, {100, 50}, 90, 0},
        {{0, 50}, {50, 100}, 180, 270},
        {{100, 0}, {0, 100}, 45, 225},
    };
    for (const Case& c : cases) {
        double a0 = -1, a1 = -1;
        TCanvas3D::CalcPieAngles(0, 0, 100, 100, c.start.X, c.start.Y, c.end.X, c.end.Y, a0, a1);
        EXPECT_NEAR(a0, c.a0, 1e-9);
        EXPECT_NEAR(a1, c.a1, 1e-9);
    }
}

TEST(SolidsPie, FlatDonutFillsTheRingAndLeavesTheHole) {
    Scene s(false);
    s.Canvas.Brush()->SetColor(clRed);
    s.Canvas.Pen()->SetStyle(psClear);
    s.Canvas.Donut(100, 100, 60, 60, 0, M_PI, 50);  // upper half ring, radii 30 to 60
    // The samples at (100, 55) and (145, 95) lie about 45 from the centre, inside the ring; (100,
    // 85) is 15 away, in the hole, and (100, 110) is below the sweep.
    EXPECT_EQ(s.At(100, 55), clRed);
    EXPECT_EQ(s.At(145, 95), clRed);
    EXPECT_EQ(s.At(100, 85), clWhite) << "hole";
    EXPECT_EQ(s.At(100, 110), clWhite) << "other half";
    EXPECT_EQ(s.Canvas.Polygons().at(0).points.front(), (TPoint{160, 100}));
}

}  // namespace
