#include "Sources/ReZadozu/Geometry.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <utility>

#include "platform/graphics/Bitmap.h"
#include "platform/rtl/Rounding.h"

bool PointInRect(const TRect& rect, int x, int y) {
    return x >= rect.Left && x <= rect.Right && y >= rect.Top && y <= rect.Bottom;
}

bool RectangleInRectangle(const TRect& small, const TRect& big) {
    return PointInRect(big, small.Left, small.Top) && PointInRect(big, small.Right, small.Bottom);
}

TRect OrientRectangle(const TRect& rect) {
    TRect r = rect;
    if (r.Left > r.Right) std::swap(r.Left, r.Right);
    if (r.Top > r.Bottom) std::swap(r.Top, r.Bottom);
    return r;
}

void RectSize(const TRect& rect, int& width, int& height) {
    width = rect.Width();
    height = rect.Height();
}

void RectCenter(const TRect& rect, int& x, int& y) {
    x = static_cast<int>((int64_t(rect.Left) + rect.Right) / 2);
    y = static_cast<int>((int64_t(rect.Top) + rect.Bottom) / 2);
}

void TeeSetBitmapSize(TBitmap* bitmap, int width, int height) {
    bitmap->SetWidth(width);
    bitmap->SetHeight(height);
}

TRect PolygonBounds(const TPoint* points, int high) {
    return high < 0 ? TeeZeroRect : PointsBox(points, size_t(high) + 1);
}

TRect RectFromPolygon(const TPoint* points, int /*high*/, int num) {
    if (num <= 0 || points == nullptr) return TeeZeroRect;
    TRect r = PolygonBounds(points, num - 1);
    r.Right = r.Right == INT_MAX ? INT_MAX : r.Right + 1;
    r.Bottom = r.Bottom == INT_MAX ? INT_MAX : r.Bottom + 1;
    return r;
}

TRect RectFromTriangle(const TPoint* points) { return RectFromPolygon(points, 2, 3); }

bool TeeCull(const TPoint& p0, const TPoint& p1, const TPoint& p2) {
    // Differences take 33 bits, so the products are formed in 128 bits.
    const __int128 cross = __int128(int64_t(p0.X) - p1.X) * (int64_t(p2.Y) - p1.Y) -
                           __int128(int64_t(p2.X) - p1.X) * (int64_t(p0.Y) - p1.Y);
    return cross < 0;
}

bool PointInPolygon(const TPoint& p, const TPoint* poly, int high) {
    bool inside = false;
    if (high < 0) return inside;
    for (int i = 0, j = high; i <= high; j = i++) {
        const int64_t xi = poly[i].X, yi = poly[i].Y, xj = poly[j].X, yj = poly[j].Y;
        const bool spans = (p.Y >= yi && yj > p.Y) || (yj <= p.Y && p.Y < yi);
        if (spans && p.X < double((xj - xi) * (p.Y - yi)) / double(yj - yi) + double(xi))
            inside = !inside;
    }
    return inside;
}

bool PolygonInPolygon(const TPoint* a, int highA, const TPoint* b, int highB) {
    for (int i = 0; i <= highA; ++i)
        if (!PointInPolygon(a[i], b, highB)) return false;
    return true;
}

namespace {
__int128 Cross(const TPoint& o, const TPoint& a, const TPoint& b) {
    return __int128(int64_t(a.X) - o.X) * (int64_t(b.Y) - o.Y) - __int128(int64_t(a.Y) - o.Y) * (int64_t(b.X) - o.X);
}
}  // namespace

bool TeeConvexHull(std::vector<TPoint>& points) {
    if (points.size() == 3) return true;
    if (points.size() < 3) return false;

    // Pivot: the leftmost point, the lower one (larger y) among equals.
    TPoint pivot{INT_MAX, INT_MIN};
    for (const TPoint& p : points)
        if (p.X < pivot.X || (p.X == pivot.X && p.Y > pivot.Y)) pivot = p;

    // Seen from the leftmost point every other point lies within +-90 degrees, so they are
    // ordered by direction (dy/distance, the sine of it). The order is decided by exact cross
    // products: rounded sines of two points on one ray may differ in the last bit, and the
    // nearer point would then be scanned last and take the place of the hull's corner.
    std::vector<TPoint> rest;
    rest.reserve(points.size());
    for (const TPoint& p : points)
        if (p != pivot) rest.push_back(p);
    auto distance2 = [&](const TPoint& p) {
        const __int128 dx = int64_t(p.X) - pivot.X, dy = int64_t(p.Y) - pivot.Y;
        return dx * dx + dy * dy;
    };
    std::stable_sort(rest.begin(), rest.end(), [&](const TPoint& a, const TPoint& b) {
        const __int128 turn = Cross(pivot, a, b);
        return turn != 0 ? turn > 0 : distance2(a) < distance2(b);
    });

    std::vector<TPoint> hull{pivot};
    for (const TPoint& p : rest) {
        // Keep only strict turns of one sense; collinear and concave points drop out.
        while (hull.size() >= 2 && Cross(hull[hull.size() - 2], hull.back(), p) <= 0) hull.pop_back();
        if (hull.back() != p) hull.push_back(p);
    }
    points = std::move(hull);
    return points.size() >= 3;
}

double TeeDistance(double x, double y) { return std::sqrt(x * x + y * y); }

TPoint PointAtDistance(const TPoint& from, const TPoint& to, int distance) {
    // A vertical segment (also a single point) steps straight up or down from To.
    if (from.X == to.X) {
        const int64_t y = to.Y >= from.Y ? int64_t(to.Y) - distance : int64_t(to.Y) + distance;
        return {to.X, ClampToInt(y)};
    }
    const double a = std::atan2(double(to.Y) - from.Y, double(to.X) - from.X);
    return {SubSat(to.X, RoundNearest(distance * std::cos(a))),
            SubSat(to.Y, RoundNearest(distance * std::sin(a)))};
}

void SwapInteger(int& a, int& b) { std::swap(a, b); }
void SwapDouble(double& a, double& b) { std::swap(a, b); }
