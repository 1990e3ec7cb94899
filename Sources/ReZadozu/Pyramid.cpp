// Pyramids: four triangles to an apex over a rectangular base, and the truncated pyramid.
// Front and back triangles keep the brush colour and the lateral ones are darkened, as a
// cube darkens its sides.
#include "Sources/ReZadozu/Solids.h"

using tee_solids::CrossSign;
using tee_solids::Mid;

void TTeeCanvas3D::Pyramid(bool vertical, int left, int top, int right, int bottom, int z0, int z1,
                           bool darkSides) {
    const TColor colour = tee_solids::RememberedColour(*this);
    const int zc = Mid(z0, z1);
    // The apex on the other side of the base turns every face inside out.
    const bool inverted = vertical ? top > bottom : right < left;
    const bool hasHeight = vertical ? top != bottom : left != right;
    TPoint apex;
    if (vertical) Calc3DPoint(apex, Mid(left, right), top, zc);
    else Calc3DPoint(apex, right, Mid(top, bottom), zc);

    // Corner (a, b) of the base: (x, depth) when vertical, (y, depth) when lying along x.
    auto corner = [&](int a, int depth) {
        TPoint p;
        if (vertical) Calc3DPoint(p, a, bottom, depth);
        else Calc3DPoint(p, left, a, depth);
        return p;
    };
    auto side = [&](const TPoint& p0, const TPoint& p1, bool tested) {
        const TPoint tri[3] = {p0, p1, apex};
        if (tested && TeeCull(tri) != inverted) return;
        Polygon(tri, 2);
    };

    if (hasHeight) {
        const int a0 = vertical ? left : top, a1 = vertical ? right : bottom;
        side(corner(a0, z0), corner(a1, z0), false);  // front
        side(corner(a1, z1), corner(a0, z1), true);   // back
        if (darkSides) InternalDark(colour, vertical ? DarkColorQuantity : DarkerColorQuantity);
        side(corner(a0, z1), corner(a0, z0), true);  // left, or top when lying
        if (!vertical || top < bottom) side(corner(a1, z0), corner(a1, z1), true);
    }

    if (vertical) {
        const TPoint p0 = corner(left, z0), p1 = corner(right, z0), p2 = corner(right, z1);
        const int s = CrossSign(p0, p1, p2);
        if (inverted ? s <= 0 : s >= 0) return;
        if (darkSides) InternalDark(colour, DarkerColorQuantity);
        RectangleY(left, bottom, right, z0, z1);
    } else {
        const TPoint p0 = corner(top, z0), p1 = corner(top, z1), p2 = corner(bottom, z1);
        const int s = CrossSign(p0, p1, p2);
        if (inverted ? s >= 0 : s <= 0) return;
        if (darkSides) InternalDark(colour, DarkColorQuantity);
        RectangleZ(left, top, bottom, z0, z1);
    }
}

void TTeeCanvas3D::PyramidTrunc(const TRect& rect, int z0, int z1, int truncX, int truncZ) {
    const int cx = Mid(rect.Left, rect.Right), cz = Mid(z0, z1);
    const int capLeft = cx - truncX, capRight = cx + truncX;
    const int capFront = cz - truncZ, capBack = cz + truncZ;
    const bool upright = rect.Top < rect.Bottom, hanging = rect.Top > rect.Bottom;

    auto base = [&] { RectangleY(rect.Left, rect.Bottom, rect.Right, z0, z1); };
    auto cap = [&] {
        if (truncX != 0) RectangleY(capLeft, rect.Top, capRight, capFront, capBack);
    };
    // Between the cap's edge at depth c and the base's edge at depth b.
    auto depthSide = [&](int c, int b) {
        TPoint corners[4] = {{capLeft, rect.Top}, {capRight, rect.Top}, {rect.Right, rect.Bottom},
                             {rect.Left, rect.Bottom}};
        TPoint p[4];
        for (int i = 0; i < 2; ++i) Calc3DPoint(p[i], corners[i].X, corners[i].Y, c);
        for (int i = 2; i < 4; ++i) Calc3DPoint(p[i], corners[i].X, corners[i].Y, b);
        const bool negate = (c < b && c > 0 && upright) || (c > b && hanging);
        if (TeeCull(p[1], p[2], p[3]) != negate) PlaneFour3D(corners, c, b);
    };
    // Between the base's edge at x = a and the cap's edge at x = d.
    auto xSide = [&](int a, int d) {
        Calc3DPoint(FFourPoints[0], d, rect.Top, capFront);
        Calc3DPoint(FFourPoints[1], d, rect.Top, capBack);
        Calc3DPoint(FFourPoints[2], a, rect.Bottom, z1);
        Calc3DPoint(FFourPoints[3], a, rect.Bottom, z0);
        const bool negate = (a > d && upright) || (a < d && hanging);
        if (TeeCull(FFourPoints[3], FFourPoints[2], FFourPoints[1]) != negate) PolygonFour();
    };

    if (rect.Bottom <= rect.Top) cap();
    else base();
    depthSide(capBack, z1);
    xSide(rect.Left, capLeft);
    depthSide(capFront, z0);
    xSide(rect.Right, capRight);
    if (rect.Bottom <= rect.Top) base();
    else cap();
}
