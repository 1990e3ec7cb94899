#pragma once
// Integer screen geometry shared by the whole chart library: points, rectangles, bounding
// boxes, the back-face test of projected faces, point-in-polygon and convex hulls.

#include <cstdint>
#include <vector>

#include "platform/graphics/Types.h"

class TBitmap;

// A point of chart space: screen x and y, depth z (0 at the front wall, growing backwards).
struct TPoint3D {
    int X = 0;
    int Y = 0;
    int Z = 0;
    friend bool operator==(const TPoint3D&, const TPoint3D&) = default;
};

// Degrees to radians.
inline constexpr double TeePiStep = 0.017453292519943295;

inline constexpr TRect TeeZeroRect{0, 0, 0, 0};

inline TPoint TeePoint(int x, int y) { return {x, y}; }
inline TPoint3D Point3D(int x, int y, int z) { return {x, y, z}; }
inline TRect TeeRect(int left, int top, int right, int bottom) { return {left, top, right, bottom}; }

// Edges included, unlike the platform's PtInRect.
bool PointInRect(const TRect& rect, int x, int y);
inline bool PointInRect(const TRect& rect, const TPoint& p) { return PointInRect(rect, p.X, p.Y); }
bool RectangleInRectangle(const TRect& small, const TRect& big);
TRect OrientRectangle(const TRect& rect);
void RectSize(const TRect& rect, int& width, int& height);
// Halves toward zero.
void RectCenter(const TRect& rect, int& x, int& y);
void TeeSetBitmapSize(TBitmap* bitmap, int width, int height);

// Points 0..high; high < 0 gives TeeZeroRect. Right and Bottom are the largest coordinates.
TRect PolygonBounds(const TPoint* points, int high);
// Bounding box of the first num points with Right and Bottom one past them, the shape a
// filled polygon covers. No points gives an empty rectangle. (high is kept for callers.)
TRect RectFromPolygon(const TPoint* points, int high, int num);
TRect RectFromTriangle(const TPoint* points);  // three points

// True when the face p0, p1, p2 is seen from its back (clockwise on screen with y down).
// Exact for any coordinates: far-projected points cannot overflow it.
bool TeeCull(const TPoint& p0, const TPoint& p1, const TPoint& p2);
inline bool TeeCull(const TPoint* points) { return TeeCull(points[0], points[1], points[2]); }

// Even-odd crossing rule; an empty polygon (high < 0) contains nothing.
bool PointInPolygon(const TPoint& p, const TPoint* poly, int high);
// True when a is empty or every point of a lies in b.
bool PolygonInPolygon(const TPoint* a, int highA, const TPoint* b, int highB);

// Reduces points to their convex hull in place. Three points stay as they are (true); fewer
// than three give false; otherwise true when a hull of at least three points remains.
bool TeeConvexHull(std::vector<TPoint>& points);

double TeeDistance(double x, double y);
// The point `distance` pixels from `to` along the line towards `from`.
TPoint PointAtDistance(const TPoint& from, const TPoint& to, int distance);
void SwapInteger(int& a, int& b);
void SwapDouble(double& a, double& b);
