// A box of six faces; back faces are left out by their orientation on screen, so drawing
// order alone never has to hide them.
#include "Sources/ReZadozu/Solids.h"

namespace {

// Orientation of the face buffer taken at corner P2, or at corner P0. For a face whose
// outside lies on the other side of its corner order the P0 form has the opposite sign.
__int128 OrientationAt2(const TPoint* p) {
    return __int128(int64_t(p[3].X) - p[2].X) * (int64_t(p[1].Y) - p[2].Y) -
           __int128(int64_t(p[1].X) - p[2].X) * (int64_t(p[3].Y) - p[2].Y);
}

__int128 OrientationAt0(const TPoint* p) {
    return __int128(int64_t(p[3].X) - p[0].X) * (int64_t(p[1].Y) - p[0].Y) -
           __int128(int64_t(p[1].X) - p[0].X) * (int64_t(p[3].Y) - p[0].Y);
}

}  // namespace

void TTeeCanvas3D::Cube(int left, int right, int top, int bottom, int z0, int z1, bool darkSides) {
    const TColor colour = tee_solids::RememberedColour(*this);
    const bool clearBrush = FBrush->GetStyle() == bsClear;
    auto project = [&](int x0, int y0, int d0, int x1, int y1, int d1, int x2, int y2, int d2, int x3, int y3,
                       int d3) {
        Calc3DPoint(FFourPoints[0], x0, y0, d0);
        Calc3DPoint(FFourPoints[1], x1, y1, d1);
        Calc3DPoint(FFourPoints[2], x2, y2, d2);
        Calc3DPoint(FFourPoints[3], x3, y3, d3);
    };
    auto face = [&](bool atCorner0, int darkQuantity) {
        const __int128 o = atCorner0 ? OrientationAt0(FFourPoints) : OrientationAt2(FFourPoints);
        if (!clearBrush && o <= 0) return;
        if (darkSides) InternalDark(colour, darkQuantity);
        PolygonFour();
    };

    project(left, top, z0, right, top, z0, right, bottom, z0, left, bottom, z0);
    if (!clearBrush && OrientationAt2(FFourPoints) <= 0)
        project(left, top, z1, right, top, z1, right, bottom, z1, left, bottom, z1);
    PolygonFour();

    project(right, top, z0, right, top, z1, right, bottom, z1, right, bottom, z0);
    face(false, DarkerColorQuantity);
    project(left, top, z0, left, top, z1, left, bottom, z1, left, bottom, z0);
    face(true, DarkerColorQuantity);
    project(left, top, z0, right, top, z0, right, top, z1, left, top, z1);
    face(true, DarkColorQuantity);
    project(left, bottom, z0, left, bottom, z1, right, bottom, z1, right, bottom, z0);
    face(true, DarkColorQuantity);
}
