// Arrows: a body and a triangular head, outlined in a frame turned along the arrow.
#include <algorithm>
#include <cmath>

#include "Sources/ReZadozu/Canvas.h"
#include "platform/rtl/Rounding.h"

namespace {

// The outline in screen coordinates: body start (two points), body end, head corner,
// tip, other head corner, body end. False when the ends coincide.
bool ArrowOutline(const TPoint& from, const TPoint& to, int width, int headLength, double bodyPercent,
                  TPoint (&out)[7]) {
    const double dx = double(to.X) - from.X, dy = double(from.Y) - to.Y;
    const double length = std::sqrt(dx * dx + dy * dy);
    if (length == 0) return false;
    const double c = dx / length, s = dy / length;
    auto back = [&](double u, double v) { return TPoint{RoundNearest(u * c + v * s), RoundNearest(-u * s + v * c)}; };
    const double uFrom = from.X * c - from.Y * s;
    const double uTo = to.X * c - to.Y * s, vTo = to.X * s + to.Y * c;
    const double uBase = uTo - std::min<double>(headLength, RoundNearest(length));
    const double head = width * 0.5, body = width * bodyPercent * 0.005;
    out[0] = back(uFrom, vTo + body);
    out[1] = back(uFrom, vTo - body);
    out[2] = back(uBase, vTo - body);
    out[3] = back(uBase, vTo - head);
    out[4] = to;
    out[5] = back(uBase, vTo + head);
    out[6] = back(uBase, vTo + body);
    return true;
}

}  // namespace

void TTeeCanvas3D::Arrow(bool filled, const TPoint& from, const TPoint& to, int width, int headLength, int z,
                         double bodyPercent) {
    TPoint outline[7];
    if (!ArrowOutline(from, to, width, headLength, bodyPercent, outline)) return;
    if (filled) {
        PolygonWithZ(outline, 6, z);
        return;
    }
    LineWithZ(from, to, z);
    LineWithZ(outline[3], outline[4], z);
    LineWithZ(outline[5], outline[4], z);
}

void TTeeCanvas::Arrow(bool filled, double bodyPercent, const TPoint& from, const TPoint& to, int width,
                       int headLength) {
    TPoint outline[7];
    if (!ArrowOutline(from, to, width, headLength, bodyPercent, outline)) return;
    if (filled) {
        Polygon(outline, 6);
        return;
    }
    Line(from, to);
    Line(outline[3], outline[4]);
    LineTo(outline[5]);
}
