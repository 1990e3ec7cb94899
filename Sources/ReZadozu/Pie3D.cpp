// Pie and donut slices: the 3-D slice between two depths, the flat ring slice, and the angles
// of the eight-integer pie form.
#include <algorithm>
#include <cmath>
#include <vector>

#include "Sources/ReZadozu/Solids.h"
#include "platform/rtl/Rounding.h"

namespace {

// A quarter slice gets 45 + 2 = 47 points, 46 steps of about 1.96 degrees. A full circle would ask
// for 180 and is cut to 94 + 2 = 96 points, so its steps widen to about 3.8 degrees.
constexpr int kMaxRimSteps = 94;  // rim points beyond the two ends, one per 2 degrees
constexpr int kPieDark = 32;

}  // namespace

// Projects the outer rim at both depths, then paints in a fixed order: wall of the hole, radial
// sides, face at z1, outer rim. Later polygons cover earlier ones, so the order matters. Angles
// are in radians and grow counterclockwise on the screen, because y runs down and the sine is
// subtracted.
void TTeeCanvas3D::Pie3D(int xc, int yc, int xRadius, int yRadius, int z0, int z1, double startAngle,
                         double endAngle, bool darkSides, bool drawSides, int donutPercent,
                         TCustomTeeGradient* gradient) {
    // The two end points are added after the cap, so n is at least 2 even for an empty sweep and
    // the division by n - 1 below holds.
    const int n = std::min(RoundNearest(std::fabs(endAngle - startAngle) * 180 / M_PI / 2), kMaxRimSteps) + 2;
    const double step = (endAngle - startAngle) / (n - 1);
    std::vector<double> angle(n);
    angle[0] = startAngle;
    for (int k = 1; k < n; ++k) angle[k] = angle[k - 1] + step;

    // Arrays are 0-based here: rim point k is the k + 1-th.
    auto project = [&](double x, double y, int z) {
        TPoint p{RoundNearest(x), RoundNearest(y)};
        Calc3DPoint(p, x, y, z);
        return p;
    };
    std::vector<TPoint> o1(n), o0(n);
    for (int k = 0; k < n; ++k) {
        const double x = xc + xRadius * std::cos(angle[k]), y = yc - yRadius * std::sin(angle[k]);
        o1[k] = project(x, y, z1);
        o0[k] = project(x, y, z0);
    }
    const bool hole = donutPercent > 0;
    // In doubles: radius times percent outgrows an int for large radii.
    const double hx = double(xRadius) * donutPercent * 0.01, hy = double(yRadius) * donutPercent * 0.01;
    auto inner = [&](double a, int z) {
        // Without a hole the inner edge shrinks to the projected centre, which lets the radial
        // sides use the same code for pies and donuts.
        if (!hole) return Calculate3DPosition(xc, yc, z);
        return project(xc + hx * std::cos(a), double(yc) - RoundNearest(hy * std::sin(a)), z);
    };

    const bool bitmapBrush = FBrush->GetBitmap() != nullptr;
    const bool solid = FBrush->GetStyle() == bsSolid;
    // Read before anything is darkened: each darkening starts from this colour, and the face at z1
    // needs it back unchanged.
    const TColor colour = bitmapBrush ? clNone : (solid ? FBrush->GetColor() : GetBackColor());
    const bool darken = darkSides && !bitmapBrush;
    auto dark = [&] {
        if (darken) InternalDark(colour, kPieDark);
    };
    auto fill = [&](const std::vector<TPoint>& p) {
        if (gradient) PolygonGradient(p.data(), int(p.size()) - 1, gradient);
        else Polygon(p.data(), int(p.size()) - 1);
    };

    if (hole) {
        std::vector<TPoint> wall;
        wall.reserve(2 * size_t(n));
        // One edge runs backwards and the other forwards, so the outline goes round the band
        // instead of crossing itself.
        for (int k = n - 1; k >= 0; --k) wall.push_back(inner(angle[k], z1));
        for (int k = 0; k < n; ++k) wall.push_back(inner(angle[k], z0));
        dark();
        Polygon(wall.data(), int(wall.size()) - 1);
    }

    if (drawSides) {
        auto radialFace = [&](int k) {
            FFourPoints[0] = inner(angle[k], z1);
            FFourPoints[1] = o1[k];
            FFourPoints[2] = o0[k];
            FFourPoints[3] = inner(angle[k], z0);
            dark();
            PolygonFour();
        };
        // The end side is drawn only when its rim point lies left of the projection's centre on
        // the screen, the start side only when its point lies right of it. A point exactly on the
        // centre draws neither.
        if (o1[n - 1].X < FProjection.XCenterOffset()) radialFace(n - 1);
        if (o1[0].X > FProjection.XCenterOffset()) radialFace(0);
    }

    // The sides may have left a darkened colour behind. A bitmap brush was never darkened, and its
    // clNone placeholder must not be written back.
    if (!bitmapBrush) {
        if (solid) FBrush->SetColor(colour);
        else SetBackColor(colour);
    }

    std::vector<TPoint> face;
    face.reserve(2 * size_t(n) + 1);
    // This is the centre of a pie, or the inner start point of a donut. With 47 rim points the
    // face has 48 points, or 95 when the inner edge is walked back.
    face.push_back(inner(startAngle, z1));
    face.insert(face.end(), o1.begin(), o1.end());
    if (hole)
        for (int k = n - 1; k >= 0; --k) face.push_back(inner(angle[k], z1));
    if (gradient) PolygonGradient(face.data(), int(face.size()) - 1, gradient);
    else Polygon(face.data(), int(face.size()) - 1);

    // The rim is seen where its projected x grows; at most two such runs exist.
    auto run = [&](int s, int e) {
        std::vector<TPoint> p;
        p.reserve(2 * size_t(e - s + 1));
        for (int k = s; k <= e; ++k) p.push_back(o1[k]);
        for (int k = e; k >= s; --k) p.push_back(o0[k]);
        dark();
        fill(p);
    };
    // Finds the first step where x grows; the run starts one point earlier. For projected x of 5,
    // 3, 4, 6, 2, 7 the first run is points 1 to 3 and the second, found from the far end, is
    // points 4 to 5.
    int i = 1;
    while (i < n && o1[i].X <= o1[i - 1].X) ++i;
    if (i == n) return;
    const int s = i - 1;
    int e = -1;
    for (int j = i + 1; j <= n - 2; ++j)
        if (o1[j + 1].X < o1[j].X) {
            e = j;
            break;
        }
    if (e < 0) {
        if (o1[n - 1].X < o1[n - 2].X) return;
        e = n - 1;
    }
    run(s, e);
    if (e == n - 1 || o1[n - 1].X <= o1[n - 2].X) return;
    int k = n - 2;
    while (k > 0 && o1[k].X > o1[k - 1].X) --k;
    if (k > 0) run(k, n - 1);
}

// Turns two points into angles in degrees around the middle of the bounding box. Only the
// direction counts, not the distance. With the centre at (50, 50), the point (50, 100) lies below
// it: atan2 gives -90, which becomes 270.
void TCanvas3D::CalcArcAngles(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4, double& startAngle,
                              double& endAngle) {
    const int cx = tee_solids::Mid(x1, x2), cy = tee_solids::Mid(y1, y2);
    auto angleOf = [&](int x, int y) {
        double a = std::atan2(double(cy) - y, double(x) - cx);
        if (a < 0) a += 2 * M_PI;
        return a / TeePiStep;
    };
    startAngle = angleOf(x3, y3);
    endAngle = angleOf(x4, y4);
}

void TCanvas3D::CalcPieAngles(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4, double& startAngle,
                              double& endAngle) {
    CalcArcAngles(x1, y1, x2, y2, x3, y3, x4, y4, startAngle, endAngle);
    // The angles arrive from 0 up to 360, so a start on the positive x axis is reported as 360. An
    // end angle of 0 stays 0.
    if (startAngle == 0) startAngle = 360;
}

// Angles are in radians, and the points go to the polygon without any projection. The outer arc
// runs forwards and the inner one back, which closes the ring; a quarter ring has 90 chords and 2
// * 91 = 182 points.
void TTeeCanvas3D::Donut(int xc, int yc, int xRadius, int yRadius, double startAngle, double endAngle,
                         double holePercent) {
    // The platform has no arc paths: each arc becomes a chain of one-degree chords.
    const double sweep = endAngle - startAngle;
    // At least one segment keeps the divisions below valid when the sweep is zero.
    const int segments = std::clamp(RoundNearest(std::fabs(sweep) / TeePiStep), 1, 360);
    const double innerX = xRadius * holePercent * 0.01, innerY = yRadius * holePercent * 0.01;
    std::vector<TPoint> p;
    p.reserve(2 * size_t(segments) + 2);
    auto rim = [&](double rx, double ry, double a) {
        return TPoint{AddSat(xc, RoundNearest(rx * std::cos(a))),
                      SubSat(yc, RoundNearest(ry * std::sin(a)))};
    };
    for (int k = 0; k <= segments; ++k) p.push_back(rim(xRadius, yRadius, startAngle + sweep * k / segments));
    for (int k = segments; k >= 0; --k) p.push_back(rim(innerX, innerY, startAngle + sweep * k / segments));
    MoveTo(p[0]);
    Polygon(p.data(), int(p.size()) - 1);
}
