// Cylinders and cones as prisms of TeeNumCylinderSides sides. The rim starts at angle 0 (the
// side of larger x, or of larger y when lying), so four sides give the slanted cube of bars.
// Sides come first, then the base cap, then the narrow end's cap, like a cube's top and
// bottom after its sides; every face is subject to the back-face test.
#include <algorithm>
#include <cmath>
#include <vector>

#include "Sources/ReZadozu/Solids.h"
#include "platform/rtl/Rounding.h"

int TeeNumCylinderSides = 16;
int TeeDefaultConePercent = 0;

namespace {

void DrawCylinder(TTeeCanvas3D& canvas, bool vertical, int left, int top, int right, int bottom, int z0, int z1,
                  bool dark3D, double endScale) {
    const int sides = std::max(3, TeeNumCylinderSides);
    const TColor colour = tee_solids::RememberedColour(canvas);

    // Cross-section centre and radii, the base at bottom (or left), the end at top (or right).
    const double across0 = vertical ? left : top, across1 = vertical ? right : bottom;
    const double ca = (across0 + across1) * 0.5, ra = (across1 - across0) * 0.5;
    const double cz = (double(z0) + z1) * 0.5, rz = (double(z1) - z0) * 0.5;
    const int baseAt = vertical ? bottom : left, endAt = vertical ? top : right;
    // Reversed extents mirror the solid, and with it the orientation of every face.
    const bool flip = ((vertical ? bottom < top : right < left) != (ra < 0)) != (rz < 0);

    std::vector<TPoint> base(size_t(sides) + 1), end(size_t(sides) + 1);
    auto rimPoint = [&](TPoint& p, int along, double scale, double angle) {
        const double a = ca + scale * ra * std::cos(angle);
        const int z = RoundNearest(cz + scale * rz * std::sin(angle));
        if (vertical) {
            p = {RoundNearest(a), along};
            canvas.Calc3DPoint(p, a, double(along), z);
        } else {
            p = {along, RoundNearest(a)};
            canvas.Calc3DPoint(p, double(along), a, z);
        }
    };
    const double step = 2 * M_PI / sides;
    for (int k = 0; k <= sides; ++k) {
        rimPoint(base[k], baseAt, 1.0, k * step);
        rimPoint(end[k], endAt, endScale, k * step);
    }

    const int shadeStep = 256 / (2 * sides);
    for (int k = 0; k < sides; ++k) {
        const TPoint quad[4] = {base[k], base[k + 1], end[k + 1], end[k]};
        if (TeeCull(quad) != flip) continue;
        if (dark3D) canvas.InternalDark(colour, (k * shadeStep) % 256);
        canvas.Polygon(quad, 3);
    }

    // The end cap in rim order faces outwards; the base cap faces the other way.
    auto cap = [&](std::vector<TPoint>& rim, bool reversed) {
        rim.pop_back();  // the closing point repeats the first
        if (reversed) std::reverse(rim.begin(), rim.end());
        if (TeeCull(rim.data()) != flip) return;
        if (dark3D) canvas.InternalDark(colour, DarkColorQuantity);
        canvas.Polygon(rim.data(), sides - 1);
    };
    cap(base, true);
    if (endScale != 0) cap(end, false);
}

}  // namespace

void TTeeCanvas3D::Cylinder(bool vertical, int left, int top, int right, int bottom, int z0, int z1, bool dark3D) {
    DrawCylinder(*this, vertical, left, top, right, bottom, z0, z1, dark3D, 1.0);
}

void TTeeCanvas3D::Cone(bool vertical, int left, int top, int right, int bottom, int z0, int z1, bool dark3D,
                        int conePercent) {
    if (conePercent == 0) conePercent = TeeDefaultConePercent;
    DrawCylinder(*this, vertical, left, top, right, bottom, z0, z1, dark3D, conePercent * 0.01);
}
