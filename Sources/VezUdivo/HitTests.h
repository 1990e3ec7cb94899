#pragma once
// Hit tests of screen points against lines, polygons, triangles and ellipses (the point
// under the mouse), and the crossing of two lines.

#include "Sources/ReZadozu.h"

// On the segment within tolerance + 1 pixels (distance to the nearer end beyond the ends).
bool PointInLine(const TPoint& p, int x0, int y0, int x1, int y1, int tolerance);
inline bool PointInLine(const TPoint& p, const TPoint& p0, const TPoint& p1, int tolerance) {
    return PointInLine(p, p0.X, p0.Y, p1.X, p1.Y, tolerance);
}
inline bool PointInLine(const TPoint& p, int x0, int y0, int x1, int y1) { return PointInLine(p, x0, y0, x1, y1, 0); }
inline bool PointInLine(const TPoint& p, const TPoint& p0, const TPoint& p1) { return PointInLine(p, p0, p1, 0); }
inline bool PointInLineTolerance(const TPoint& p, int x0, int y0, int x1, int y1, int tolerance) {
    return PointInLine(p, x0, y0, x1, y1, tolerance);
}

// PointInPolygon (even-odd) is the drawing layer's (ReZadozu/Geometry.h).
bool PointInTriangle(const TPoint& p, const TPoint& p0, const TPoint& p1, const TPoint& p2);
// The upward triangle (x0, y1), ((x0 + x1) / 2, y0), (x1, y1).
bool PointInTriangle(const TPoint& p, int x0, int x1, int y0, int y1);
// The sideways triangle (x1, y0), (x0, (y0 + y1) / 2), (x1, y1).
bool PointInHorizTriangle(const TPoint& p, int y0, int y1, int x0, int x1);
// Inside the ellipse inscribed in the rectangle; never for a rectangle without area.
bool PointInEllipse(const TPoint& p, int left, int top, int right, int bottom);
inline bool PointInEllipse(const TPoint& p, const TRect& r) { return PointInEllipse(p, r.Left, r.Top, r.Right, r.Bottom); }

// (X, Y) := where the line through (x1, y1), (x2, y2) meets the line through (x3, y3),
// (x4, y4); true when the two segments cross (each one's ends strictly on both sides of the
// other line). Parallel lines give X := x4 and false.
bool CrossingLines(double x1, double y1, double x2, double y2, double x3, double y3, double x4, double y4, double& X,
                   double& Y);
