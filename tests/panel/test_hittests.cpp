#include <gtest/gtest.h>

#include "Sources/VezUdivo.h"

TEST(HitTests, PointInLine) {
    struct Case { TPoint p; TPoint a, b; int tolerance; bool expected; };
    const Case cases[] = {
        {{5, 1}, {0, 0}, {10, 0}, 0, true},     // distance 1 counts with tolerance 0
        {{5, 2}, {0, 0}, {10, 0}, 0, false},
        {{5, 3}, {0, 0}, {10, 0}, 2, true},
        {{12, 0}, {0, 0}, {10, 0}, 0, false},   // beyond the end: distance to the end point
        {{11, 0}, {0, 0}, {10, 0}, 0, true},
        {{1, 5}, {0, 0}, {0, 10}, 0, true},     // vertical segment
        {{2, 5}, {0, 0}, {0, 10}, 0, false},
        {{0, -1}, {0, 0}, {0, 10}, 0, true},
        {{0, 12}, {0, 0}, {0, 10}, 0, false},
        {{3, 3}, {3, 3}, {3, 3}, 0, true},      // zero-length segment
        {{5, 3}, {3, 3}, {3, 3}, 0, false},
        {{7, 7}, {0, 0}, {10, 10}, 0, true},
        {{INT32_MAX, 0}, {INT32_MIN, 0}, {INT32_MAX, 1}, 0, true},  // no overflow
    };
    for (const Case& c : cases)
        EXPECT_EQ(PointInLine(c.p, c.a, c.b, c.tolerance), c.expected) << c.p.X << "," << c.p.Y;
}

TEST(HitTests, Triangles) {
    EXPECT_TRUE(PointInTriangle({3, 3}, {0, 0}, {10, 0}, {0, 10}));
    EXPECT_FALSE(PointInTriangle({8, 8}, {0, 0}, {10, 0}, {0, 10}));
    // Upward: base on y1 = 10, apex at ((0 + 10) / 2, 0).
    EXPECT_TRUE(PointInTriangle(TPoint{5, 2}, 0, 10, 0, 10));
    EXPECT_FALSE(PointInTriangle(TPoint{1, 2}, 0, 10, 0, 10));
    // Sideways: base on x1 = 10, apex at (0, 5).
    EXPECT_TRUE(PointInHorizTriangle({2, 5}, 0, 10, 0, 10));
    EXPECT_FALSE(PointInHorizTriangle({2, 1}, 0, 10, 0, 10));
}

TEST(HitTests, Ellipse) {
    const TRect r{0, 0, 20, 10};
    EXPECT_TRUE(PointInEllipse({10, 5}, r));
    EXPECT_TRUE(PointInEllipse({0, 5}, r));
    EXPECT_FALSE(PointInEllipse({1, 1}, r));
    for (const TRect& empty : {TRect{5, 5, 5, 20}, TRect{0, 3, 10, 3}})
        for (int x = -1; x <= 10; ++x) EXPECT_FALSE(PointInEllipse({x, 5}, empty));
}

TEST(HitTests, CrossingLines) {
    struct Case { double x1, y1, x2, y2, x3, y3, x4, y4; bool crosses; double X, Y; };
    const Case cases[] = {
        {0, 0, 10, 10, 0, 10, 10, 0, true, 5, 5},
        {5, 0, 5, 10, 0, 4, 10, 4, true, 5, 4},     // vertical first segment
        {0, 4, 10, 4, 5, 0, 5, 10, true, 5, 4},     // vertical second segment
        {0, 0, 2, 2, 0, 10, 10, 0, false, 5, 5},    // lines meet beyond the first segment
        {3, 0, 3, 10, 7, 0, 7, 10, false, 7, 10},   // parallel verticals: the second end
        {0, 0, 10, 0, 0, 5, 10, 5, false, 10, 0},   // parallel horizontals: X := x4
    };
    for (const Case& c : cases) {
        double X = -1, Y = -1;
        EXPECT_EQ(CrossingLines(c.x1, c.y1, c.x2, c.y2, c.x3, c.y3, c.x4, c.y4, X, Y), c.crosses);
        EXPECT_DOUBLE_EQ(X, c.X);
        EXPECT_DOUBLE_EQ(Y, c.Y);
    }
}
