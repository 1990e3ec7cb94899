// The anti-alias canvas: arcs, ellipses, pies, donuts, polygons and rounded rectangles.
#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "Sources/TeeAntiAlias.h"
#include "platform/rtl/Rounding.h"

namespace {

// Beyond this half axis the rasterisers' 64-bit decision values could overflow.
constexpr int64_t MaxRadius = int64_t{1} << 20;

int Sign(double v) { return (v > 0) - (v < 0); }

// A point of the ellipse inscribed in a box, at angle degrees counter-clockwise on screen.
TPoint OnEllipse(int cx, int cy, int rx, int ry, double degrees) {
    const double a = degrees * TeePiStep;
    return {AddSat(cx, RoundNearest(rx * std::cos(a))),
            SubSat(cy, RoundNearest(ry * std::sin(a)))};
}

}  // namespace

template <class Fill, class Outline>
void TAntiAliasCanvas::Outlined(bool penDraws, const Fill& fill, const Outline& outline) {
    const TPenStyle style = FPen->GetStyle();
    const TColor colour = FPen->GetColor();
    const int width = FPen->GetWidth();
    const TColor saved = FSavedColor;
    const TScopeExit restore([&] {
        FPen->SetStyle(style);
        FPen->SetColor(colour);
        FPen->SetWidth(width);
        FSavedColor = saved;
    });
    const bool outlined = penDraws || FBrush->GetStyle() != bsClear;
    if (penDraws) FPen->SetStyle(psClear);
    fill();
    if (!outlined) return;
    if (penDraws) {
        FPen->SetStyle(style);
    } else {
        FPen->SetStyle(psSolid);
        FPen->SetWidth(1);
        FPen->SetColor(FBrush->GetColor());
    }
    FSavedColor = ColorToRGB(FPen->GetColor());
    outline();
}

void TAntiAliasCanvas::Polygon(const TPoint* points, int high) {
    if (!Smoothing() || high < 0) {
        TTeeCanvas3D::Polygon(points, high);
        return;
    }
    Outlined(
        FPen->GetStyle() != psClear, [&] { TTeeCanvas3D::Polygon(points, high); },
        [&] { ClosedOutline(points, high); });
}

void TAntiAliasCanvas::ClosedOutline(const TPoint* points, int high) {
    // One clip test for the whole outline.
    const TRect box = PolygonBounds(points, high);
    const TRect area = Around(box.Left, box.Top, box.Right, box.Bottom, 1);
    Prepare(area);
    const TSavedValue<TRect> shape(FShapeArea, area);
    MoveTo(points[0]);
    if (FPen->GetWidth() > 1 || FPen->GetStyle() == psClear) {
        for (int i = 1; i <= high; ++i) LineTo(points[i]);
        LineTo(points[0]);
        return;
    }
    // What LineTo does for a thin pen, without its calls per edge: the platform canvas is
    // given the pen position only where it draws an edge and at the end.
    if (!FSmallDots) FSavedColor = ColorToRGB(FPen->GetColor());
    FPenRGB = RGBValue(FSavedColor);
    TPenDots dots;
    bool solid = false;
    GetPenDots(dots, solid);
    const bool inBuffer = InBuffer(area);
    bool platformBehind = false;
    auto edge = [&](TPoint to) {
        if (to.X != FPenPos.X && to.Y != FPenPos.Y) {
            if (inBuffer) SmoothSteps(FPenPos, to, &area, dots, solid);
            else SmoothLine(FPenPos, to);
            FPenPos = to;
            platformBehind = true;
            return;
        }
        if (platformBehind) TTeeCanvas3D::MoveTo(FPenPos.X, FPenPos.Y);
        platformBehind = false;
        LineTo(to.X, to.Y);
    };
    for (int i = 1; i <= high; ++i) edge(points[i]);
    edge(points[0]);
    if (platformBehind) TTeeCanvas3D::MoveTo(FPenPos.X, FPenPos.Y);
}

void TAntiAliasCanvas::PolygonsFour(const TPoint* points, const TColor* colours, int count) {
    if (!Smoothing()) {
        TTeeCanvas3D::PolygonsFour(points, colours, count);
        return;
    }
    // A hidden pen outlines each in its own brush colour: polygon by polygon.
    if (FPen->GetStyle() == psClear) {
        TCanvas3D::PolygonsFour(points, colours, count);
        return;
    }
    // Polygon's fill and outline for each in turn, the fills by the platform's batch: the pen
    // off for them and on for each outline.
    const TPenStyle style = FPen->GetStyle();
    const TColor saved = FSavedColor;
    const TScopeExit restore([&] {
        FPen->SetStyle(style);
        FSavedColor = saved;
    });
    FPen->SetStyle(psClear);
    FCanvas->PolygonsFour(points, colours, count, [&](int i) {
        FPen->SetStyle(style);
        FSavedColor = ColorToRGB(FPen->GetColor());
        ClosedOutline(points + size_t(i) * 4, 3);
        FPen->SetStyle(psClear);
    });
}

namespace {
bool TooLarge(int left, int top, int right, int bottom) {
    return std::abs(int64_t(right) - left) / 2 > MaxRadius || std::abs(int64_t(bottom) - top) / 2 > MaxRadius;
}
}  // namespace

void TAntiAliasCanvas::Arc(int left, int top, int right, int bottom, int x3, int y3, int x4, int y4) {
    if (!Smoothing() || TooLarge(left, top, right, bottom)) {
        TTeeCanvas3D::Arc(left, top, right, bottom, x3, y3, x4, y4);
        return;
    }
    double startAngle = 0, endAngle = 0;
    CalcArcAngles(left, top, right, bottom, x3, y3, x4, y4, startAngle, endAngle);
    if (endAngle <= startAngle) endAngle += 360;
    Arc(left, top, right, bottom, startAngle, endAngle);
}

void TAntiAliasCanvas::Arc(int left, int top, int right, int bottom, double startAngle, double endAngle) {
    if (!Smoothing() || TooLarge(left, top, right, bottom)) {
        // The ordinary arc through the points of the angles, not back here.
        const TSmoothingOff off(this);
        TTeeCanvas3D::Arc(left, top, right, bottom, startAngle, endAngle);
        return;
    }
    const int rx = std::abs(right - left) / 2, ry = std::abs(bottom - top) / 2;
    if (!std::isfinite(startAngle) || !std::isfinite(endAngle) || endAngle <= startAngle) return;
    // One turn at most, starting within the first: huge angles cost no more than small ones.
    const double sweep = std::min(endAngle - startAngle, 360.0);
    startAngle = std::fmod(startAngle, 360.0);
    if (startAngle < 0) startAngle += 360;
    endAngle = startAngle + sweep;
    int cx = 0, cy = 0;
    RectCenter({left, top, right, bottom}, cx, cy);
    FSavedColor = ColorToRGB(FPen->GetColor());
    Prepare(Around(int64_t(cx) - rx, int64_t(cy) - ry, int64_t(cx) + rx, int64_t(cy) + ry, 2));
    // Cut at the quadrants; each piece lies within one of them.
    for (double a = 90 * std::floor(startAngle / 90); a < endAngle; a += 90, startAngle = a)
        if (startAngle >= a) ArcPiece(cx, cy, rx, ry, startAngle, std::min(a + 90, endAngle));
}

void TAntiAliasCanvas::ArcPiece(int cx, int cy, int rx, int ry, double s, double b) {
    const double sx0 = rx * std::cos(s * TeePiStep), sy0 = ry * std::sin(s * TeePiStep);
    const int x1 = int(std::trunc(sx0 + 0.5 * Sign(sx0))), y1 = int(std::trunc(sy0 + 0.5 * Sign(sy0)));
    const int x2 = int(std::trunc(rx * std::cos(b * TeePiStep))), y2 = int(std::trunc(ry * std::sin(b * TeePiStep)));
    const int sx = Sign(x2 - x1), sy = Sign(y2 - y1);
    // The pieces are traced with y growing downwards from the centre; a pixel traced at
    // (px, py) is drawn at (px, 2 cy - py), so that angles go counter-clockwise on screen.
    auto blend = [&](int64_t px, int64_t py, float w) { Blend(ClampToInt(px), ClampToInt(2 * int64_t(cy) - py), w); };
    auto weights = [this](double f, int i) {
        Weight1 = float(f - i);
        Weight2 = 1 - Weight1;
    };
    // Along x where the arc is flat, along y where it is steep: a jump of two or more pixels
    // between steps is the other pass's part.
    if (sx != 0) {
        int previous = y1;
        for (int x = x1; x != x2; x += sx) {
            const double f = ry * std::sqrt(std::max(0.0, 1 - double(x) * x / (double(rx) * rx)));
            const int yi = int(std::floor(f));
            if (std::abs(previous - yi) < 2) {
                weights(f, yi);
                const int64_t toward = sx < 0 ? 1 : -1;
                blend(int64_t(cx) + x, int64_t(cy) + toward * yi, Weight1);
                blend(int64_t(cx) + x, int64_t(cy) + toward * (int64_t(yi) + 1), Weight2);
            }
            previous = yi;
        }
    }
    if (sy != 0) {
        int previous = x1;
        const int64_t toward = (sx < 0 && sy > 0) || (sx >= 0 && sy >= 0) ? 1 : -1;
        for (int y = y1; y != y2; y += sy) {
            const double f = rx * std::sqrt(std::max(0.0, 1 - double(y) * y / (double(ry) * ry)));
            const int xi = int(std::floor(f));
            if (std::abs(previous - xi) < 2) {
                weights(f, xi);
                blend(int64_t(cx) + toward * xi, int64_t(cy) + y, Weight1);
                blend(int64_t(cx) + toward * (int64_t(xi) + 1), int64_t(cy) + y, Weight2);
            }
            previous = xi;
        }
    }
}

void TAntiAliasCanvas::Pie(int left, int top, int right, int bottom, int x3, int y3, int x4, int y4) {
    if (!Smoothing()) {
        TTeeCanvas3D::Pie(left, top, right, bottom, x3, y3, x4, y4);
        return;
    }
    Outlined(
        FPen->GetStyle() == psSolid, [&] { TTeeCanvas3D::Pie(left, top, right, bottom, x3, y3, x4, y4); },
        [&] {
            Arc(left, top, right, bottom, x3, y3, x4, y4);
            double startAngle = 0, endAngle = 0;
            CalcArcAngles(left, top, right, bottom, x3, y3, x4, y4, startAngle, endAngle);
            int cx = 0, cy = 0;
            RectCenter({left, top, right, bottom}, cx, cy);
            const int rx = ClampToInt(std::abs(int64_t(right) - left) / 2);
            const int ry = ClampToInt(std::abs(int64_t(bottom) - top) / 2);
            Line({cx, cy}, OnEllipse(cx, cy, rx, ry, startAngle));
            Line({cx, cy}, OnEllipse(cx, cy, rx, ry, endAngle));
        });
}

void TAntiAliasCanvas::Ellipse(int left, int top, int right, int bottom) {
    // The outline the ordinary canvas draws spans the box less its right column and bottom
    // row. An odd span 2a + 1 is an ellipse of half axis a about a pixel; an even span 2a + 2
    // is the same ellipse with its right (lower) half one pixel further out.
    const int64_t w = std::abs(int64_t(right) - left), h = std::abs(int64_t(bottom) - top);
    const int64_t a = (w - 1) / 2, b = (h - 1) / 2;
    if (!Smoothing() || a < 1 || b < 1 || a > MaxRadius || b > MaxRadius) {
        TTeeCanvas3D::Ellipse(left, top, right, bottom);
        return;
    }
    const TPoint low{int(std::min(left, right) + a), int(std::min(top, bottom) + b)};
    const TPoint high{low.X + int(1 - w % 2), low.Y + int(1 - h % 2)};
    Outlined(
        FPen->GetStyle() == psSolid, [&] { TTeeCanvas3D::Ellipse(left, top, right, bottom); },
        [&] { SmoothEllipse(low, high, int(a), int(b)); });
}

void TAntiAliasCanvas::SmoothEllipse(TPoint low, TPoint high, int a, int b) {
    Prepare(Around(int64_t(low.X) - a, int64_t(low.Y) - b, int64_t(high.X) + a, int64_t(high.Y) + b, 1));
    // Midpoint ellipse, one quadrant mirrored four ways. Each region steps one coordinate and
    // moves the other (the minor one) inwards when the decision value says the curve has
    // crossed the midpoint; it ends where the slope passes one.
    // major2, minor2: the squared half axes along the stepped and the other coordinate; the
    // minor coordinate starts at its half axis, start.
    auto region = [&](int64_t major2, int64_t minor2, int64_t start, auto plot) {
        int64_t m = 0, n = start;
        int64_t d = minor2 - major2 * n + major2 / 4;
        int64_t dm = 0, dn = 2 * major2 * n;
        bool stepped = false;
        while (dm < dn) {
            plot(m, n, stepped);
            ++m;
            dm += 2 * minor2;
            stepped = d >= 0;
            if (stepped) {
                --n;
                dn -= 2 * major2;
                d += minor2 + dm - dn;
            } else {
                d += minor2 + dm;
            }
        }
    };
    const int64_t a2 = int64_t(a) * a, b2 = int64_t(b) * b;
    // Near the top and bottom: x steps, y moves inwards.
    region(a2, b2, b, [&](int64_t x, int64_t y, bool stepped) { EllipsePoint(low, high, int(x), int(y), stepped); });
    // Near the sides: y steps, x moves inwards.
    region(b2, a2, a, [&](int64_t y, int64_t x, bool stepped) { EllipsePoint(low, high, int(x), int(y), stepped); });
}

void TAntiAliasCanvas::EllipsePoint(TPoint low, TPoint high, int x, int y, bool minorStepped) {
    const float horizontal = minorStepped ? 0.4f : 0.6f, vertical = minorStepped ? 0.6f : 0.4f;
    // The four mirror images, each with its outward neighbours; a point on an axis of an odd
    // span is one image, not two.
    for (int sx : {1, -1}) {
        if (sx < 0 && x == 0 && low.X == high.X) break;
        const int px = ClampToInt(sx > 0 ? int64_t(high.X) + x : int64_t(low.X) - x);
        for (int sy : {1, -1}) {
            if (sy < 0 && y == 0 && low.Y == high.Y) break;
            const int py = ClampToInt(sy > 0 ? int64_t(high.Y) + y : int64_t(low.Y) - y);
            Plot(px, py);
            Blend(AddSat(px, sx), py, horizontal);
            Blend(px, AddSat(py, sy), vertical);
        }
    }
}

void TAntiAliasCanvas::RoundRect(int left, int top, int right, int bottom, int cornerWidth, int cornerHeight) {
    if (!Smoothing()) {
        TTeeCanvas3D::RoundRect(left, top, right, bottom, cornerWidth, cornerHeight);
        return;
    }
    Outlined(
        FPen->GetStyle() != psClear,
        [&] { TTeeCanvas3D::RoundRect(left, top, right, bottom, cornerWidth, cornerHeight); },
        [&] {
            const int64_t l = std::min(left, right), t = std::min(top, bottom);
            // The outline's last column and row (the ordinary canvas leaves out right and bottom).
            const int64_t r = int64_t(std::max(left, right)) - 1, b = int64_t(std::max(top, bottom)) - 1;
            const int64_t hw = std::abs(int64_t(cornerWidth)) / 2, hh = std::abs(int64_t(cornerHeight)) / 2;
            if (2 * hw > r - l || 2 * hh > b - t) {
                const TBrushStyle brush = FBrush->GetStyle();
                const TScopeExit restore([&] { FBrush->SetStyle(brush); });
                FBrush->SetStyle(bsClear);
                TTeeCanvas3D::Rectangle(left, top, right, bottom);
                return;
            }
            auto line = [this](int64_t x0, int64_t y0, int64_t x1, int64_t y1) {
                Line(ClampToInt(x0), ClampToInt(y0), ClampToInt(x1), ClampToInt(y1));
            };
            // Each edge up to and including its last pixel, where the corner's arc begins.
            line(l + hw, t, r - hw + 1, t);
            line(r, t + hh, r, b - hh + 1);
            line(l + hw, b, r - hw + 1, b);
            line(l, t + hh, l, b - hh + 1);
            auto corner = [this](int64_t x0, int64_t y0, int64_t x1, int64_t y1, double from) {
                Arc(ClampToInt(x0), ClampToInt(y0), ClampToInt(x1), ClampToInt(y1), from, from + 90);
            };
            corner(r - 2 * hw, b - 2 * hh, r, b, 270);
            corner(r - 2 * hw, t, r, t + 2 * hh, 0);
            corner(l, t, l + 2 * hw, t + 2 * hh, 90);
            corner(l, b - 2 * hh, l + 2 * hw, b, 180);
        });
}

void TAntiAliasCanvas::Donut(int xc, int yc, int xRadius, int yRadius, double startAngle, double endAngle,
                             double holePercent) {
    TTeeCanvas3D::Donut(xc, yc, xRadius, yRadius, startAngle, endAngle, holePercent);
    if (!Smoothing()) return;
    const TBrushStyle brush = FBrush->GetStyle();
    const TScopeExit restore([&] { FBrush->SetStyle(brush); });
    FBrush->SetStyle(bsClear);
    const double from = startAngle / TeePiStep, to = endAngle / TeePiStep;
    auto arc = [&](double rx, double ry) {
        const int64_t x = RoundNearest64(rx), y = RoundNearest64(ry);
        Arc(SubSat(xc, x), SubSat(yc, y), AddSat(xc, x), AddSat(yc, y), from, to);
    };
    arc(xRadius, yRadius);
    arc(xRadius * holePercent * 0.01, yRadius * holePercent * 0.01);
}
