// From chart space (x right, y down, z into the depth) to screen pixels and back.
#include <algorithm>
#include <cmath>
#include <typeinfo>

#include "Sources/ReZadozu/Canvas.h"
#include "platform/rtl/Rounding.h"

namespace {

// Smallest determinant magnitude the inverse projection divides by.
constexpr double kMinDeterminant = 1e-9;

}  // namespace

// --- the projection -----------------------------------------------------------------------

void TProjection3D::SetView(const TView3DOptions* view, bool is3D) {
    // Resets the orthogonal state and zoom first, so a flat chart or a null view does not inherit
    // them from the previous view. SetCenter has to follow, since it puts in the real zoom and
    // perspective.
    FIs3D = is3D;
    FIsOrthogonal = false;
    FZoomFactor = 1.0;
    if (FIs3D && view) {
        FIsOrthogonal = view->GetOrthogonal();
        if (FIsOrthogonal) {
            double a = view->GetOrthoAngle();
            // Angles beyond 90 mirror the depth direction: 135 becomes 45 with sign -1, so depth
            // moves points left instead of right.
            if (a > 90) {
                FOrthoSign = -1.0;
                a = 180 - a;
            } else {
                FOrthoSign = 1.0;
            }
            const double s = std::sin(a * TeePiStep), c = std::cos(a * TeePiStep);
            // The ratio is the tangent, the rise in y per unit of depth: 1 at 45 degrees, about
            // 1.73 at 60. Near 90 the cosine vanishes, and 1 is used in place of a huge quotient.
            FOrthoRatio = c < 0.01 ? 1.0 : s / c;
        }
    }
    if (FIs3D) CalcTrigValues(view);
}

// Elevation and rotation enter negated, tilt does not; a null view means no turning at all.
// Perspective is switched off here, so CalcPerspective must run afterwards.
void TProjection3D::CalcTrigValues(const TView3DOptions* view) {
    if (FIsOrthogonal) return;
    const double e = view ? -view->GetElevation() : 0.0;
    const double r = view ? -view->GetRotation() : 0.0;
    const double t = view ? view->GetTilt() : 0.0;
    FIsPerspective = false;
    FPerspectiveFactor = 0;
    FSinElev = double(std::sin((long double)e * TeePiStep));
    FCosElev = double(std::cos((long double)e * TeePiStep));
    FSinRot = double(std::sin((long double)r * TeePiStep));
    FCosRot = double(std::cos((long double)r * TeePiStep));
    FSinTilt = double(std::sin((long double)t * TeePiStep));
    FCosTilt = double(std::cos((long double)t * TeePiStep));
}

// FXCenter and its siblings are the chart point that everything turns and scales around; the
// Offset pair is where that point lands on the screen. With a centre of 200 and a horizontal
// offset of 30, x = 200 at the centre's own depth is drawn at 230.
void TProjection3D::SetCenter(const TView3DOptions* view, int maxDepth, const TRect& rect,
                              const TRotationCenter& extra) {
    RectCenter(rect, FXCenter, FYCenter);
    FXCenter = AddSat(FXCenter, RoundNearest(extra.X));
    FYCenter = AddSat(FYCenter, RoundNearest(extra.Y));
    FZCenter = RoundNearest(maxDepth * 0.5 + extra.Z);
    FXCenterOffset = FXCenter;
    FYCenterOffset = FYCenter;
    if (!view) return;
    FXCenterOffset = AddSat(FXCenterOffset, view->GetHorizOffset());
    FYCenterOffset = AddSat(FYCenterOffset, view->GetVertOffset());
    if (FIs3D) {
        // Zoom is a percentage, rounded to a whole number first: 150 gives 1.5. It must be set
        // before CalcPerspective, which multiplies by it.
        FZoomFactor = RoundNearest(view->GetZoom()) * 0.01;
        FZoomText = view->GetZoomText();
    }
    CalcPerspective(view, rect);
}

void TProjection3D::CalcPerspective(const TView3DOptions* view, const TRect& rect) {
    const int perspective = view ? view->GetPerspective() : 0;
    FIsPerspective = perspective > 0;
    if (FIsPerspective) {
        // The width is taken in 64 bits so extreme edges cannot overflow, and is at least 1 so an
        // empty rectangle does not divide by zero. Perspective 15 at zoom 1 and width 500 gives 15
        // / 150 / 500 = 0.0002.
        const double w = std::max<int64_t>(1, int64_t(rect.Right) - rect.Left);
        FPerspectiveFactor = perspective * FZoomFactor * (1.0 / 150.0) / w;
    }
}

TProjection3D TProjection3D::Turned(const TView3DOptions* view, const TRect& rect) const {
    TProjection3D turned = *this;
    // Cleared first, because CalcTrigValues returns at once for an orthogonal projection. The copy
    // keeps centre, offsets and zoom.
    turned.FIsOrthogonal = false;
    turned.CalcTrigValues(view);
    turned.CalcPerspective(view, rect);
    return turned;
}

// Without 3D the point is left untouched, so callers fill it with the plain coordinates
// beforehand. In the orthogonal case, with centre (100, 100), zoom 1, sign 1 and ratio 1, the
// point (120, 80) at depth 10 lands 30 right of and 30 above the screen centre.
void TProjection3D::Project(TPoint& point, double x, double y, int z) const {
    if (FIsOrthogonal) {
        point.X = Pixel((x - FXCenter + z * FOrthoSign) * FZoomFactor, FXCenterOffset);
        point.Y = Pixel((y - FYCenter - z * FOrthoRatio) * FZoomFactor, FYCenterOffset);
        return;
    }
    if (!FIs3D) return;
    point = Rotated(Column(x, y), z);
}

void TProjection3D::Project(int& x, int& y, int z) const {
    if (!Projects()) return;
    TPoint p{x, y};
    Project(p, double(x), double(y), z);
    x = p.X;
    y = p.Y;
}

// The divisor is affine in k; its floor is a constant and above it the map is a ratio of
// affine functions, monotone wherever the divisor keeps its sign.
double TProjection3D::MonotoneSplit(double x, double y, double dx, double dy, int z) const {
    // The result is the k at which (x + k * dx, y + k * dy) reaches the divisor's floor. HUGE_VAL
    // means there is no such place to split at; a negative k lies before the start point.
    if (FIsOrthogonal || !FIs3D || !FIsPerspective) return HUGE_VAL;
    const double ce = FCosElev, se = FSinElev, cr = FCosRot, sr = FSinRot;
    auto divisor = [&](double px, double py) {
        const double t = (double(z) - FZCenter) * cr - (px - FXCenter) * sr;
        return (ce * t + (py - FYCenter) * se) * FPerspectiveFactor + 1;
    };
    const double d0 = divisor(x, y), step = divisor(x + dx, y + dy) - d0;
    if (step == 0 || !std::isfinite(step)) return HUGE_VAL;
    return (kMinPerspectiveDivisor - d0) / step;
}

void TProjection3D::Unproject(int& x, int& y, int z) const {
    // Zoom 0 draws everything on one spot, so there is nothing to invert and the coordinates stay
    // as they came.
    if (FZoomFactor == 0) return;
    const double inv = 1.0 / FZoomFactor;
    if (FIsOrthogonal) {
        const double nx = (double(x) - FXCenterOffset) * inv - z * FOrthoSign;
        const double ny = (double(y) - FYCenterOffset) * inv + z * FOrthoRatio;
        x = Pixel(nx, FXCenter);
        y = Pixel(ny, FYCenter);
        return;
    }
    if (!FIs3D) return;

    // Undo the screen tilt, then solve the forward map at depth z, which is linear in
    // (x1, y1) once multiplied by the perspective divisor.
    const double sx = double(x) - FXCenterOffset, sy = double(y) - FYCenterOffset;
    const double ct = FCosTilt, st = FSinTilt;
    const double u = ct * sx + st * sy;
    const double v = -st * sx + ct * sy;
    const double cr = FCosRot, sr = FSinRot, ce = FCosElev, se = FSinElev;
    const double p = FIsPerspective ? FPerspectiveFactor : 0.0;
    const double zf = FZoomFactor;
    const double z1 = double(z) - FZCenter;
    // The part of the perspective divisor that does not depend on x1 or y1; it is 1 without
    // perspective.
    const double d0 = 1 + p * ce * z1 * cr;

    // Each row is one screen equation, u or v times the divisor equal to the turned coordinate
    // times zoom, with the unknowns gathered on the left. With no turning and no perspective it
    // reduces to x1 = u / zf and y1 = v / zf.
    const double m11 = -u * p * ce * sr - zf * cr, m12 = u * p * se;
    const double m21 = -v * p * ce * sr - zf * se * sr, m22 = v * p * se - zf * ce;
    const double r1 = -u * d0 + zf * z1 * sr;
    const double r2 = -v * d0 - zf * se * z1 * cr;
    double det = m11 * m22 - m12 * m21;
    // The determinant vanishes when the plane at depth z is seen edge on, as at a rotation of 90
    // degrees without perspective. Keeping its sign keeps the side on which the far-off result
    // falls.
    if (std::fabs(det) < kMinDeterminant) det = std::signbit(det) ? -kMinDeterminant : kMinDeterminant;
    const double x1 = (r1 * m22 - m12 * r2) / det;
    const double y1 = (m11 * r2 - r1 * m21) / det;
    x = Pixel(x1, FXCenter);
    y = Pixel(y1, FYCenter);
}

// --- the canvas's use of it -----------------------------------------------------------------

TRect TTeeCanvas3D::InitWindow(TCanvas* destCanvas, TView3DOptions* view, TColor /*backColor*/, bool is3D,
                               const TRect& bounds) {
    FBounds = bounds;
    // Kept as a pointer and read again by Projection, so the view has to live until then and
    // InitWindow has to come first.
    View3DOptions = view;
    if (view) FFontZoom = view->GetFontZoom();
    FProjection.SetView(view, is3D);
    return InitBuffer(destCanvas, bounds);
}

void TTeeCanvas3D::Projection(int maxDepth, const TRect& /*bounds*/, const TRect& rect) {
    FProjection.SetCenter(View3DOptions, maxDepth, rect, RotationCenter);
}

void TTeeCanvas3D::Calc3DPoint(TPoint& point, int x, int y, int z) {
    // Set beforehand because a flat projection leaves the coordinates as they are.
    point = {x, y};
    FProjection.Project(point.X, point.Y, z);
}

void TTeeCanvas3D::Calc3DTPoint3D(const TPoint3D& p, TPoint& point) { Calc3DPoint(point, p.X, p.Y, p.Z); }

TPoint TTeeCanvas3D::Calculate3DPosition(int x, int y, int z) {
    TPoint p{x, y};
    FProjection.Project(p.X, p.Y, z);
    return p;
}

void TTeeCanvas3D::Calculate2DPosition(int& x, int& y, int z) { FProjection.Unproject(x, y, z); }

void TTeeCanvas3D::DisableRotation() {
    // There is one saved value, so calls must be paired and not nested: a second call would save
    // false, and EnableRotation would then leave the chart flat.
    FWas3D = FProjection.Is3D();
    FProjection.SetIs3D(false);
}

void TTeeCanvas3D::EnableRotation() { FProjection.SetIs3D(FWas3D); }

// Compares the exact class, so a derived canvas answers false.
bool TTeeCanvas3D::PlacesFacesAsPoints() const { return typeid(*this) == typeid(TTeeCanvas3D); }
