/*
 * Checks the plain integer geometry routines by feeding each one small tables of shapes with
 * hand-worked answers. Rectangles come first, then bounds of point lists, the facing test TeeCull,
 * point and polygon containment, the convex hull and distances. The tests share no state; the hull
 * test leans on TeeCull to judge its results, so a failure in the Cull test should be looked at
 * first. Polygon arguments are given as a pointer with the index of the last point, so -1 means no
 * points.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <vector>

#include "Sources/ReZadozu/Geometry.h"

namespace {

TEST(Geometry, RectangleHelpers) {
    struct Case { TRect r; int x, y; bool in; };
    const Case inRect[] = {
        {{0, 0, 10, 10}, 10, 5, true},   // right edge counts
        {{0, 0, 10, 10}, 5, 10, true},   // bottom edge counts
        {{0, 0, 10, 10}, 11, 5, false},
        {{0, 0, 10, 10}, -1, 0, false},
        {{10, 10, 0, 0}, 5, 5, false},   // not oriented: nothing is inside
    };
    for (const Case& c : inRect) EXPECT_EQ(PointInRect(c.r, c.x, c.y), c.in) << c.x << "," << c.y;

    // Shared edges count as inside, in line with PointInRect. One pixel beyond, right edge 11
    // against 10, is enough to fail.
    EXPECT_TRUE(RectangleInRectangle({2, 2, 10, 10}, {0, 0, 10, 10}));
    EXPECT_FALSE(RectangleInRectangle({2, 2, 11, 10}, {0, 0, 10, 10}));
    // Each axis is put in order by itself: 10 and 0 swap on x, 20 and 5 on y.
    EXPECT_EQ(OrientRectangle({10, 20, 0, 5}), (TRect{0, 5, 10, 20}));

    struct Centre { TRect r; int x, y; };
    // Halves round towards zero: (-3 + 0) / 2 gives -1, not -2, and 5 / 2 gives 2. In the last
    // case the sum of two INT_MAX edges does not fit an int, yet the centre must still be INT_MAX.
    const Centre centres[] = {{{-3, 0, 0, 0}, -1, 0}, {{0, 0, 5, 7}, 2, 3}, {{INT_MAX, INT_MAX, INT_MAX, INT_MAX}, INT_MAX, INT_MAX}};
    for (const Centre& c : centres) {
        int x = 0, y = 0;
        RectCenter(c.r, x, y);
        EXPECT_EQ(x, c.x);
        EXPECT_EQ(y, c.y);
    }
    int w = 0, h = 0;
    RectSize({1, 2, 11, 32}, w, h);
    EXPECT_EQ(w, 10);
    EXPECT_EQ(h, 30);
}

TEST(Geometry, Bounds) {
    const TPoint one[] = {{5, 5}};
    // RectFromPolygon puts right and bottom one past the last point, so a single point gives a 1 x
    // 1 rectangle. PolygonBounds stops on the point itself and gives an empty one.
    EXPECT_EQ(RectFromPolygon(one, 0, 1), (TRect{5, 5, 6, 6}));
    EXPECT_EQ(PolygonBounds(one, 0), (TRect{5, 5, 5, 5}));
    EXPECT_EQ(PolygonBounds(one, -1), TeeZeroRect);
    // With a last index of -1 the null pointer must not be read.
    EXPECT_EQ(RectFromPolygon(nullptr, -1, 0), TeeZeroRect);
    EXPECT_TRUE(RectFromPolygon(one, 0, 0).IsEmpty());

    const TPoint tri[] = {{3, 9}, {-2, 4}, {7, 1}};
    EXPECT_EQ(PolygonBounds(tri, 2), (TRect{-2, 1, 7, 9}));
    EXPECT_EQ(RectFromTriangle(tri), (TRect{-2, 1, 8, 10}));
    EXPECT_EQ(RectFromPolygon(tri, 2, 2), (TRect{-2, 4, 4, 10})) << "only the first num points";
}

TEST(Geometry, Cull) {
    struct Case { TPoint a, b, c; bool back; };
    // The answer follows the sign of the cross product of two edges. In the first case (10, 0) x
    // (0, 10) is 100, positive, so back; zero, as for collinear or equal points, is not back. In
    // the INT_MIN cases the edges are 2^32 - 1 long, so their product nears 2^64 and overflows
    // even a signed 64-bit integer.
    const Case cases[] = {
        {{0, 0}, {10, 0}, {10, 10}, true},   // clockwise on a y-down screen: the back...
        {{10, 10}, {10, 0}, {0, 0}, false},  // ...reversed: the front
        {{0, 0}, {5, 5}, {10, 10}, false},   // collinear
        {{0, 0}, {0, 0}, {0, 0}, false},
        // Products beyond 32 bits.
        {{INT_MIN, INT_MIN}, {INT_MAX, INT_MIN}, {INT_MAX, INT_MAX}, true},
        {{INT_MAX, INT_MAX}, {INT_MAX, INT_MIN}, {INT_MIN, INT_MIN}, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(TeeCull(c.a, c.b, c.c), c.back) << c.a.X << "," << c.a.Y;
        const TPoint arr[] = {c.a, c.b, c.c};
        EXPECT_EQ(TeeCull(arr), c.back);
    }
}

TEST(Geometry, PointAndPolygonInPolygon) {
    const TPoint square[] = {{0, 0}, {10, 0}, {10, 10}, {0, 10}};
    // The diagonals cross at (5, 5), which leaves a lobe on the left and one on the right. The
    // last point joins back to the first, which closes the left lobe along x = 0.
    const TPoint bowtie[] = {{0, 0}, {10, 10}, {10, 0}, {0, 10}};
    struct Case { const TPoint* poly; int high; TPoint p; bool in; };
    const Case cases[] = {
        {square, 3, {5, 5}, true},
        {square, 3, {15, 5}, false},
        {square, 3, {-1, 5}, false},
        {bowtie, 3, {2, 5}, true},   // in a side lobe
        {bowtie, 3, {5, 2}, false},  // between the lobes
        {square, -1, {5, 5}, false},
    };
    for (const Case& c : cases) EXPECT_EQ(PointInPolygon(c.p, c.poly, c.high), c.in) << c.p.X << "," << c.p.Y;

    const TPoint inner[] = {{2, 2}, {8, 2}, {5, 8}};
    // One corner outside, here x = 18, is enough to make the whole polygon count as outside.
    const TPoint straddling[] = {{2, 2}, {18, 2}, {5, 8}};
    EXPECT_TRUE(PolygonInPolygon(inner, 2, square, 3));
    EXPECT_FALSE(PolygonInPolygon(straddling, 2, square, 3));
    EXPECT_TRUE(PolygonInPolygon(inner, -1, square, 3)) << "an empty polygon lies anywhere";
}

std::vector<TPoint> Sorted(std::vector<TPoint> v) {
    // Ordering by X and then Y lets two hulls be compared whatever corner they start from.
    // Repeated points are kept, so a hull that lists a corner twice still fails.
    std::sort(v.begin(), v.end(), [](const TPoint& a, const TPoint& b) { return a.X != b.X ? a.X < b.X : a.Y < b.Y; });
    return v;
}

TEST(Geometry, ConvexHull) {
    struct Case {
        const char* name;
        std::vector<TPoint> in;
        bool ok;
        std::vector<TPoint> hull;  // as a set
    };
    const std::vector<Case> cases = {
        {"two points", {{0, 0}, {1, 1}}, false, {{0, 0}, {1, 1}}},
        {"three points stay", {{0, 0}, {5, 5}, {10, 10}}, true, {{0, 0}, {5, 5}, {10, 10}}},
        {"square with inner point", {{5, 5}, {0, 0}, {10, 0}, {10, 10}, {0, 10}}, true, {{0, 0}, {10, 0}, {10, 10}, {0, 10}}},
        {"collinear edge points", {{0, 0}, {5, 0}, {10, 0}, {10, 10}, {0, 10}, {0, 5}}, true,
         {{0, 0}, {10, 0}, {10, 10}, {0, 10}}},
        {"duplicates", {{0, 0}, {0, 0}, {10, 0}, {10, 0}, {5, 8}}, true, {{0, 0}, {10, 0}, {5, 8}}},
        {"projected box corners", {{-3, 40}, {60, 40}, {60, 90}, {-3, 90}, {20, 10}, {83, 10}, {83, 60}, {20, 60}}, true,
         {{-3, 40}, {-3, 90}, {20, 10}, {60, 90}, {83, 10}, {83, 60}}},
        // (1, 2) and (3, 0) lie on one ray from the pivot; the far one is the corner.
        {"two points on a ray from the pivot", {{0, 3}, {1, 2}, {3, 0}, {6, 0}, {6, 6}}, true,
         {{0, 3}, {3, 0}, {6, 0}, {6, 6}}},
        {"beyond the old pivot start", {{20000000, 0}, {20000010, 0}, {20000005, 9}, {20000005, 3}}, true,
         {{20000000, 0}, {20000010, 0}, {20000005, 9}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The hull replaces the contents of the vector it is given, so it works on a copy of the
        // case.
        std::vector<TPoint> pts = c.in;
        EXPECT_EQ(TeeConvexHull(pts), c.ok);
        EXPECT_EQ(Sorted(pts), Sorted(c.hull));
        // A triangle turns the same way at each corner, so there is nothing to check below four
        // points. Comparing with the first corner accepts either direction round.
        if (pts.size() > 3) {
            // A hull keeps one turning sense all the way round.
            for (size_t i = 0; i < pts.size(); ++i)
                EXPECT_FALSE(TeeCull(pts[i], pts[(i + 1) % pts.size()], pts[(i + 2) % pts.size()]) !=
                             TeeCull(pts[0], pts[1], pts[2]));
        }
    }
}

TEST(Geometry, DistanceHelpers) {
    EXPECT_DOUBLE_EQ(TeeDistance(3, 4), 5.0);
    // The result lies 4 from the second point, on the way towards the first.
    EXPECT_EQ(PointAtDistance({10, 0}, {0, 0}, 4), (TPoint{4, 0}));
    EXPECT_EQ(PointAtDistance({0, 0}, {0, 0}, 4), (TPoint{0, -4}));  // a point counts as vertical
}

}  // namespace
