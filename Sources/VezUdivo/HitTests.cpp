// Hit tests. Coordinates are taken as doubles so that no product of screen values overflows.
#include <cmath>

#include "Sources/VezUdivo/HitTests.h"

// Segments are tested by distance, triangles as three-cornered polygons, and ellipses by scaling
// to the unit circle. The narrower triangle forms only work out their corners and pass them on to
// the general one. CrossingLines solves for the meeting point of the infinite lines first and then
// uses Side to decide whether the segments themselves cross.
bool PointInLine(const TPoint& p, int x0, int y0, int x1, int y1, int tolerance) {
    if ((p.X == x0 && p.Y == y0) || (p.X == x1 && p.Y == y1)) return true;
    const double px = p.X, py = p.Y, ax = x0, ay = y0, dx = double(x1) - ax, dy = double(y1) - ay;
    const double len2 = dx * dx + dy * dy;
    double distance = 0;
    if (len2 == 0) {
        distance = std::hypot(px - ax, py - ay);
    } else {
        // t is the foot of the perpendicular as a fraction of the segment. For (0, 0)-(10, 0) and
        // the point (5, 1), t is 0.5 and the distance 1, a hit even with tolerance 0.
        const double t = ((px - ax) * dx + (py - ay) * dy) / len2;
        if (t < 0) distance = std::hypot(px - ax, py - ay);
        else if (t > 1) distance = std::hypot(px - x1, py - y1);
        else distance = std::fabs((px - ax) * dy - (py - ay) * dx) / std::sqrt(len2);
    }
    return distance <= double(tolerance) + 1;
}

bool PointInTriangle(const TPoint& p, const TPoint& p0, const TPoint& p1, const TPoint& p2) {
    const TPoint poly[3] = {p0, p1, p2};
    return PointInPolygon(p, poly, 2);
}

bool PointInTriangle(const TPoint& p, int x0, int x1, int y0, int y1) {
    // The sum is taken in 64 bits because two large ints could overflow; the half is cut towards
    // zero, so 0 and 5 give 2.
    const int middle = int((int64_t(x0) + x1) / 2);
    return PointInTriangle(p, TPoint{x0, y1}, TPoint{middle, y0}, TPoint{x1, y1});
}

bool PointInHorizTriangle(const TPoint& p, int y0, int y1, int x0, int x1) {
    const int middle = int((int64_t(y0) + y1) / 2);
    return PointInTriangle(p, TPoint{x1, y0}, TPoint{x0, middle}, TPoint{x1, y1});
}

bool PointInEllipse(const TPoint& p, int left, int top, int right, int bottom) {
    const double a = (double(right) - left) / 2, b = (double(bottom) - top) / 2;
    if (a == 0 || b == 0) return false;
    // Offsets from the centre are measured in half axes, so the outline itself counts as inside.
    // Swapped edges only flip signs, which the squares remove.
    const double dx = (p.X - (double(left) + a)) / a, dy = (p.Y - (double(top) + b)) / b;
    return dx * dx + dy * dy <= 1;
}

namespace {
// Which side of the line a -> b the point lies on: +1, -1, or 0 on the line.
int Side(double ax, double ay, double bx, double by, double px, double py) {
    const double cross = (bx - ax) * (py - ay) - (by - ay) * (px - ax);
    return cross > 0 ? 1 : (cross < 0 ? -1 : 0);
}
}  // namespace

bool CrossingLines(double x1, double y1, double x2, double y2, double x3, double y3, double x4, double y4, double& X,
                   double& Y) {
    // d is zero for parallel lines and for a line whose two points coincide. For (0, 0)-(4, 4) and
    // (0, 4)-(4, 0) it is -32, and the lines meet at (2, 2).
    const double d = (x1 - x2) * (y3 - y4) - (y1 - y2) * (x3 - x4);
    if (std::fabs(d) <= 1e-15 || !std::isfinite(d)) {
        X = x4;
        // On the first line where it has a slope, else the second line's end.
        Y = x2 != x1 ? y1 + (y2 - y1) / (x2 - x1) * (X - x1) : y4;
        return false;
    }
    const double a = x1 * y2 - y1 * x2, b = x3 * y4 - y3 * x4;
    X = (a * (x3 - x4) - (x1 - x2) * b) / d;
    Y = (a * (y3 - y4) - (y1 - y2) * b) / d;
    // An end lying on the other line makes its product 0, so segments that merely touch do not
    // count as crossing.
    return Side(x3, y3, x4, y4, x1, y1) * Side(x3, y3, x4, y4, x2, y2) < 0 &&
           Side(x1, y1, x2, y2, x3, y3) * Side(x1, y1, x2, y2, x4, y4) < 0;
}
