// Ellipses at a depth: projected corners in the orthogonal view, a 64-point rim when rotated.
#include <cmath>

#include "Sources/ReZadozu/Solids.h"
#include "platform/rtl/Rounding.h"

namespace {

constexpr int kRimPoints = 64;  // the last repeats the first: 63 segments

// Fills the rim as a fan around the centre with the pen cleared, then outlines it with the
// pen: fills of neighbouring triangles must not be cut by outlines.
template <class FanFn, class RimFn>
void FanThenRim(TTeeCanvas& canvas, FanFn fan, RimFn rim) {
    // A clear brush skips the fan altogether, so an unfilled ellipse costs only its outline.
    if (canvas.Brush()->GetStyle() != bsClear) {
        const TPenStyle old = canvas.Pen()->GetStyle();
        canvas.Pen()->SetStyle(psClear);
        // Triangle k spans rim points k and k + 1, so k stops at 62 and the last triangle ends at
        // point 63.
        for (int k = 0; k < kRimPoints - 1; ++k) fan(k);
        // The style has to be back before the test below, which would otherwise see psClear and
        // drop the outline.
        canvas.Pen()->SetStyle(old);
    }
    if (canvas.Pen()->GetStyle() != psClear) rim();
}

}  // namespace

void TTeeCanvas3D::EllipseWithZ(int left, int top, int right, int bottom, int z) {
    if (FProjection.IsOrthogonal()) {
        const TPoint a = Calculate3DPosition(left, top, z);
        const TPoint b = Calculate3DPosition(right, bottom, z);
        Ellipse(a.X, a.Y, b.X, b.Y);
        return;
    }
    if (!FProjection.Is3D()) {
        // Without 3D the depth is ignored. One is added because the platform's ellipse leaves out
        // the right and bottom edges of its box.
        Ellipse(left, top, AddSat(right, 1), AddSat(bottom, 1));
        return;
    }
    const int cx = tee_solids::Mid(left, right), cy = tee_solids::Mid(top, bottom);
    const int rx = tee_solids::HalfSpan(left, right), ry = tee_solids::HalfSpan(top, bottom);
    TPoint rimPoints[kRimPoints];
    // Angle 0 is the bottom of the ellipse: x follows the sine and y the cosine, so the loop can
    // start at 1.
    Calc3DPoint(rimPoints[0], cx, bottom, z);
    for (int i = 1; i < kRimPoints; ++i) {
        const double t = i * 2 * M_PI / (kRimPoints - 1);
        Calc3DPoint(rimPoints[i], cx + rx * std::sin(t), cy + ry * std::cos(t), z);
    }
    const TPoint centre = Calculate3DPosition(cx, cy, z);
    FanThenRim(
        *this,
        [&](int k) {
            const TPoint tri[3] = {centre, rimPoints[k], rimPoints[k + 1]};
            // The second argument is the last index, not a count: 2 means three corners.
            Polygon(tri, 2);
        },
        [&] { Polyline(rimPoints, kRimPoints - 1); });
}

void TTeeCanvas3D::Sphere(int x, int y, int z, double radius) {
    // A sphere is drawn as a flat circle at depth z, with the radius rounded to whole pixels
    // first.
    const int r = RoundNearest(radius);
    EllipseWithZ(SubSat(x, r), SubSat(y, r), AddSat(x, r),
                 AddSat(y, r), z);
}

void TCanvas3D::RotatedEllipse(int left, int top, int right, int bottom, int z, double angle) {
    // Working in double keeps the sum from overflowing and keeps half pixels: 0 and 5 give a
    // centre of 2.5.
    const double cx = (double(left) + right) * 0.5, cy = (double(top) + bottom) * 0.5;
    const double rx = cx - left, ry = cy - top;
    const double sa = std::sin(angle * TeePiStep), ca = std::cos(angle * TeePiStep);
    TPoint rimPoints[kRimPoints];
    for (int i = 0; i < kRimPoints; ++i) {
        const double t = i * 2 * M_PI / (kRimPoints - 1);
        const double u = rx * std::sin(t), v = ry * std::cos(t);
        // The turn happens in the plane of the ellipse, before any projection. For a quarter turn
        // sa is 1 and ca is 0, so the bottom point (u = 0, v = ry) lands at (cx + ry, cy), right
        // of the centre: positive angles turn counter-clockwise on screen.
        rimPoints[i] = {RoundNearest(ca * u + sa * v + cx), RoundNearest(-u * sa + ca * v + cy)};
    }
    const TPoint centre{RoundNearest(cx), RoundNearest(cy)};
    FanThenRim(
        *this,
        [&](int k) {
            const TPoint tri[3] = {centre, rimPoints[k], rimPoints[k + 1]};
            PolygonWithZ(tri, 2, z);
        },
        [&] { Polyline(rimPoints, kRimPoints - 1, z); });
}
