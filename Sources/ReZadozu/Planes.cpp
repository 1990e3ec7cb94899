// Flat faces in chart space: quadrilaterals through the face buffer, triangles and polygons.
// The surface series draws thousands of PlaneFour3D per frame, so that path stays direct.
#include <vector>

#include "Sources/ReZadozu/Canvas.h"

// The first two points lie at depth z0 and the last two at z1. The corners go through FFourPoints,
// the buffer PolygonFour draws from, so whatever the previous face left there is lost.
void TTeeCanvas3D::PlaneFour3D(const TPoint* points, int z0, int z1) {
    FFourPoints[0] = points[0];
    FFourPoints[1] = points[1];
    FFourPoints[2] = points[2];
    FFourPoints[3] = points[3];
    // Without a projection the copies are drawn as they are.
    if (FProjection.Projects()) {
        Calc3DPoint(FFourPoints[0], double(points[0].X), double(points[0].Y), z0);
        Calc3DPoint(FFourPoints[1], double(points[1].X), double(points[1].Y), z0);
        Calc3DPoint(FFourPoints[2], double(points[2].X), double(points[2].Y), z1);
        Calc3DPoint(FFourPoints[3], double(points[3].X), double(points[3].Y), z1);
    }
    PolygonFour();
}

// All four corners share one depth but need not form a rectangle; they must be given in order
// round the outline.
void TTeeCanvas3D::PlaneWithZ(const TPoint& p0, const TPoint& p1, const TPoint& p2, const TPoint& p3, int z) {
    Calc3DPoint(FFourPoints[0], p0.X, p0.Y, z);
    Calc3DPoint(FFourPoints[1], p1.X, p1.Y, z);
    Calc3DPoint(FFourPoints[2], p2.X, p2.Y, z);
    Calc3DPoint(FFourPoints[3], p3.X, p3.Y, z);
    PolygonFour();
}

// Sweeps the edge p0 to p1 from z0 to z1. The far edge is walked back from p1 to p0; in the same
// direction as the near one, the outline would cross itself.
void TTeeCanvas3D::Plane3D(const TPoint& p0, const TPoint& p1, int z0, int z1) {
    Calc3DPoint(FFourPoints[0], p0.X, p0.Y, z0);
    Calc3DPoint(FFourPoints[1], p1.X, p1.Y, z0);
    Calc3DPoint(FFourPoints[2], p1.X, p1.Y, z1);
    Calc3DPoint(FFourPoints[3], p0.X, p0.Y, z1);
    PolygonFour();
}

void TTeeCanvas3D::RectangleWithZ(const TRect& rect, int z) {
    Calc3DPoint(FFourPoints[0], rect.Left, rect.Top, z);
    Calc3DPoint(FFourPoints[1], rect.Right, rect.Top, z);
    Calc3DPoint(FFourPoints[2], rect.Right, rect.Bottom, z);
    Calc3DPoint(FFourPoints[3], rect.Left, rect.Bottom, z);
    PolygonFour();
}

// A level face: y stays at top while x and depth vary.
void TTeeCanvas3D::RectangleY(int left, int top, int right, int z0, int z1) {
    Calc3DPoint(FFourPoints[0], left, top, z0);
    Calc3DPoint(FFourPoints[1], right, top, z0);
    Calc3DPoint(FFourPoints[2], right, top, z1);
    Calc3DPoint(FFourPoints[3], left, top, z1);
    PolygonFour();
}

// An upright face seen from the side: x stays at left while y and depth vary.
void TTeeCanvas3D::RectangleZ(int left, int top, int bottom, int z0, int z1) {
    Calc3DPoint(FFourPoints[0], left, top, z0);
    Calc3DPoint(FFourPoints[1], left, top, z1);
    Calc3DPoint(FFourPoints[2], left, bottom, z1);
    Calc3DPoint(FFourPoints[3], left, bottom, z0);
    PolygonFour();
}

void TTeeCanvas3D::TriangleWithZ(const TPoint& p0, const TPoint& p1, const TPoint& p2, int z) {
    TPoint p[3];
    Calc3DPoint(p[0], p0.X, p0.Y, z);
    Calc3DPoint(p[1], p1.X, p1.Y, z);
    Calc3DPoint(p[2], p2.X, p2.Y, z);
    // The second argument is the index of the last point, not the count, hence 2 for three points.
    Polygon(p, 2);
}

// Only the first colour is used: a triangle is filled flat.
void TTeeCanvas3D::Triangle3D(const TPoint3D* points, const TColor* colours) {
    TPoint p[3];
    for (int i = 0; i < 3; ++i) Calc3DTPoint3D(points[i], p[i]);
    // A clear brush is left alone and colours is then not read. Otherwise the brush keeps the new
    // colour after the call.
    if (FBrush->GetStyle() != bsClear) FBrush->SetColor(colours[0]);
    Polygon(p, 2);
}

// high is the last index, so -1 means no points and draws nothing. It is widened before adding 1,
// which keeps the sum from overflowing an int.
void TTeeCanvas3D::Polygon3D(const TPoint3D* points, int high) {
    if (high < 0) return;
    std::vector<TPoint> p(size_t(high) + 1);
    for (int i = 0; i <= high; ++i) Calc3DTPoint3D(points[i], p[i]);
    Polygon(p.data(), high);
}
