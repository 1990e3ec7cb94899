// The 3-D helpers of TCanvas3D that only need the projection.
#include "Sources/ReZadozu/Canvas.h"

// Takes over only the monochrome setting and View3DOptions; the front plane count stays this
// canvas's own. The source is read at once, so it must not be null.
void TCanvas3D::Assign(TCanvas3D* source) {
    SetMonochrome(source->GetMonochrome());
    View3DOptions = source->View3DOptions;
}

void TCanvas3D::HorizLine3D(int left, int right, int y, int z) {
    MoveTo3D(left, y, z);
    LineTo3D(right, y, z);
}

void TCanvas3D::VertLine3D(int x, int top, int bottom, int z) {
    MoveTo3D(x, top, z);
    LineTo3D(x, bottom, z);
}

void TCanvas3D::ZLine3D(int x, int y, int z0, int z1) {
    MoveTo3D(x, y, z0);
    LineTo3D(x, y, z1);
}

// Blocks nest by counting: for Begin, Begin, End, End the count runs 1, 2, 1, 0, so rotation goes
// off at the first call and comes back at the last.
void TCanvas3D::FrontPlaneBegin() {
    if (FFrontPlaneCount == 0) DisableRotation();
    ++FFrontPlaneCount;
}

void TCanvas3D::FrontPlaneEnd() {
    // The count has no lower bound, so each call must match an earlier FrontPlaneBegin.
    --FFrontPlaneCount;
    if (FFrontPlaneCount == 0) EnableRotation();
}

void TCanvas3D::LineWithZ(int x0, int y0, int x1, int y1, int z) {
    MoveTo3D(x0, y0, z);
    LineTo3D(x1, y1, z);
}

void TCanvas3D::MoveTo3D(int x, int y, int z) { MoveTo(Calculate3DPosition(x, y, z)); }

void TCanvas3D::LineTo3D(int x, int y, int z) { LineTo(Calculate3DPosition(x, y, z)); }

void TCanvas3D::DottedCourse3D(const TCourseStep3D* steps, int count, bool flatDots) {
    for (int i = 0; i < count; ++i) {
        const TCourseStep3D& s = steps[i];
        // clNone leaves out the dot only; the line to this step is still drawn.
        if (s.Colour != clNone) {
            if (flatDots) SetPixel(s.Dot.X, s.Dot.Y, s.Colour);
            else SetPixel3D(s.Dot.X, s.Dot.Y, s.Dot.Z, s.Colour);
        }
        if (!s.Joined) continue;
        // An unjoined step never moves the pen, so the start is set again from the step before. A
        // joined first step has none before it and draws from wherever the pen was left.
        if (i > 0) MoveTo3D(steps[i - 1].Line);
        LineTo3D(s.Line);
    }
}

void TCanvas3D::Calc3DPoints(const TPoint* points, int high, std::vector<TPoint>& result, int z) {
    // high is the last index, not a count: 3 gives four points, and -1 gives an empty result.
    result.resize(high < 0 ? 0 : size_t(high) + 1);
    for (int i = 0; i <= high; ++i) result[i] = Calculate3DPosition(points[i].X, points[i].Y, z);
}

void TCanvas3D::PolygonWithZ(const TPoint* points, int high, int z) {
    std::vector<TPoint> projected;
    Calc3DPoints(points, high, projected, z);
    Polygon(projected.data(), high);
}

void TCanvas3D::Polyline(const TPoint* points, int high, int z) {
    std::vector<TPoint> projected;
    Calc3DPoints(points, high, projected, z);
    Polyline(projected.data(), high);
}

// Projects just two opposite corners, so under rotation the result need not enclose the whole
// projected rectangle, and Left may exceed Right. RectFromRectZ works from all four corners.
TRect TCanvas3D::CalcRect3D(const TRect& rect, int z) {
    const TPoint a = Calculate3DPosition(rect.Left, rect.Top, z);
    const TPoint b = Calculate3DPosition(rect.Right, rect.Bottom, z);
    return {a.X, a.Y, b.X, b.Y};
}

// points needs room for four entries, filled around the rectangle from left top, so that they can
// serve as a polygon.
void TCanvas3D::FourPointsFromRect(const TRect& rect, int z, TPoint* points) {
    points[0] = Calculate3DPosition(rect.Left, rect.Top, z);
    points[1] = Calculate3DPosition(rect.Right, rect.Top, z);
    points[2] = Calculate3DPosition(rect.Right, rect.Bottom, z);
    points[3] = Calculate3DPosition(rect.Left, rect.Bottom, z);
}

TRect TCanvas3D::RectFromRectZ(const TRect& rect, int z) {
    TPoint p[4];
    FourPointsFromRect(rect, z, p);
    return RectFromPolygon(p, 3, 4);
}
