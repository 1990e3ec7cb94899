// Closed shapes: the outline (pen) over the fill (brush), each pixel painted once, both with
// the pen mode. Outlines run through the centres of the edge pixels, so with a pen a shape
// covers its box less the right and bottom edges; without a pen the fill is one pixel smaller.
#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "platform/graphics/CanvasImpl.h"
#include "platform/graphics/SolidPolygon.h"

using namespace canvas_detail;

namespace {

constexpr double kPi = 3.14159265358979323846;

struct TOutline {
    TSpanRows On;   // pixels in the pen colour
    TSpanRows Gap;  // dash gaps drawn in the back colour (opaque back mode only)
};

bool PenVisible(const TCanvas& c) { return c.Pen()->GetStyle() != psClear; }
// No pen or a solid one pixel wide: the outlines the fast roads draw.
bool ThinSolidPen(const TCanvas& c) {
    return !PenVisible(c) || (DrawnPenWidth(*c.Pen()) <= 1 && TDashPattern(*c.Pen()).Solid());
}
bool BrushVisible(const TCanvas& c) { return c.Brush()->GetStyle() != bsClear || c.Brush()->GetBitmap(); }

TSpanRows RowsOf(int y0, int y1, const std::function<void(const TSpanSink&)>& produce) {
    TSpanRows rows(y0, y1);
    produce([&](int y, int x0, int x1) { rows.Add(y, x0, x1); });
    rows.Finish();
    return rows;
}

// Thin outline along a closed (or open) list of pixel positions, dashes continuing.
void ThinOutline(const TCanvas& c, const std::vector<TPoint>& pts, bool closed, const TSurface& s, TOutline& out) {
    const TDashPattern dash(*c.Pen());
    const bool opaque = c.GetBkMode() == OPAQUE;
    int64_t step = 0;
    const size_t n = closed ? pts.size() : pts.size() - 1;
    for (size_t i = 0; i < n; ++i) {
        const TPoint a = pts[i], b = pts[(i + 1) % pts.size()];
        const int64_t start = step;
        ThinLinePixels(a.X, a.Y, b.X, b.Y, DeviceBounds(s), [&](int x, int y, int64_t k) {
            if (dash.On(start + k)) out.On.Add(y, x, x + 1);
            else if (opaque) out.Gap.Add(y, x, x + 1);
        });
        step += std::max(std::llabs(static_cast<int64_t>(b.X) - a.X), std::llabs(static_cast<int64_t>(b.Y) - a.Y));
    }
    if (pts.size() == 1) out.On.Add(pts[0].Y, pts[0].X, pts[0].X + 1);
}

// Paints fill (less the outline) and outline.
void PaintShape(TCanvas& c, const TSurface& s, const TSpanRows* fill, TOutline& outline) {
    TSpanWriter wr(s, TCanvasAccess::ClipOf(c));
    outline.On.Finish();
    outline.Gap.Finish();
    if (fill && BrushVisible(c)) {
        TSpanRows f = TSpanRows::Subtract(TSpanRows::Subtract(*fill, outline.On), outline.Gap);
        wr.Rows(f, TCanvasAccess::BrushPaint(c, true));
    }
    if (PenVisible(c)) {
        TPaint pen = TCanvasAccess::PenPaint(c);
        wr.Rows(outline.On, pen);
        if (!outline.Gap.Empty()) {
            TPaint back = pen;
            back.Color = c.GetBkColor();
            wr.Rows(TSpanRows::Subtract(outline.Gap, outline.On), back);
        }
    }
}

// The chart surface's case, thousands per frame: a solid fill under a thin solid outline in
// copy mode. Painting the whole fill and then the outline over it gives the pixels of
// PaintShape (fill less outline, then outline) without building and subtracting span rows.
// The pen and brush as a solid polygon's style; false when they need the general road.
bool SolidStyle(const TCanvas& c, TSolidPolygonStyle& style) {
    if (!ThinSolidPen(c)) return false;
    style.Outline = PenVisible(c);
    style.Fill = BrushVisible(c);
    if (style.Fill) {
        const TPaint p = TCanvasAccess::BrushPaint(c, true);
        if (p.Kind != TPaint::Solid || p.Rop2 != R2_COPYPEN) return false;
        style.FillColor = p.Color;
    }
    if (style.Outline) {
        const TPaint p = TCanvasAccess::PenPaint(c);
        if (p.Kind != TPaint::Solid || p.Rop2 != R2_COPYPEN) return false;
        style.OutlineColor = p.Color;
    }
    style.FillMode = c.GetPolyFillMode();
    return true;
}

bool FastSolidPolygon(TCanvas& c, const TSurface& s, const TPoint* dev, int n, int y0, int y1) {
    TSolidPolygonStyle style;
    if (!SolidStyle(c, style)) return false;
    PaintSolidPolygon(s, TCanvasAccess::ClipOf(c), dev, n, style, y0, y1);
    return true;
}

TRect DeviceBox(const TCanvas& c, int x1, int y1, int x2, int y2) {
    return NormalizedRect({DevX(c, x1), DevY(c, y1), DevX(c, x2), DevY(c, y2)});
}

// The ring a pen of width w draws around a shape given by shapeAt(inflation).
void WideRing(const TCanvas& c, const TRect& box, int y0, int y1,
              const std::function<void(const TRect&, int, int, const TSpanSink&)>& shape, TOutline& out, TSpanRows& fill) {
    const int w = DrawnPenWidth(*c.Pen());
    TRect outer = box, inner;
    if (c.Pen()->GetStyle() == psInsideFrame) {
        inner = {box.Left + w, box.Top + w, box.Right - w, box.Bottom - w};
    } else {
        const int d0 = (w - 1) / 2, d1 = w - 1 - d0;
        outer = {box.Left - d0, box.Top - d0, box.Right + d1, box.Bottom + d1};
        inner = {box.Left + d1 + 1, box.Top + d1 + 1, box.Right - d0 - 1, box.Bottom - d0 - 1};
    }
    TSpanRows o = RowsOf(y0, y1, [&](const TSpanSink& k) { shape(outer, y0, y1, k); });
    TSpanRows in = inner.IsEmpty() ? TSpanRows(y0, y1) : RowsOf(y0, y1, [&](const TSpanSink& k) { shape(inner, y0, y1, k); });
    out.On = TSpanRows::Subtract(o, in);
    fill = in;
}

using TShapeFn = std::function<void(const TRect&, int, int, const TSpanSink&)>;

// Rectangle, ellipse and rounded rectangle share one rule set.
void DrawBoxShape(TCanvas& c, const TRect& box, const TShapeFn& shape, bool rectangle) {
    TSurface s = TCanvasAccess::SurfaceOf(c);
    if (!s.Valid() || box.IsEmpty()) return;
    const int w = DrawnPenWidth(*c.Pen());
    // One row beyond the surface on each side, so that the outline of a shape cut by the
    // surface's edge is not drawn along that edge.
    const int y0 = std::max(-1, box.Top - w), y1 = std::min(s.Height + 1, box.Bottom + w);
    if (y1 <= y0) return;
    TOutline outline{TSpanRows(y0, y1), TSpanRows(y0, y1)};
    TSpanRows fill(y0, y1);
    if (!PenVisible(c)) {
        TRect smaller{box.Left, box.Top, box.Right - 1, box.Bottom - 1};
        if (!smaller.IsEmpty()) fill = RowsOf(y0, y1, [&](const TSpanSink& k) { shape(smaller, y0, y1, k); });
    } else if (w > 1) {
        WideRing(c, box, y0, y1, shape, outline, fill);
    } else {
        fill = RowsOf(y0, y1, [&](const TSpanSink& k) { shape(box, y0, y1, k); });
        if (rectangle) {
            std::vector<TPoint> pts{{box.Left, box.Top}, {box.Right - 1, box.Top}, {box.Right - 1, box.Bottom - 1}, {box.Left, box.Bottom - 1}};
            if (box.Width() == 1 || box.Height() == 1) pts = {{box.Left, box.Top}, {box.Right - 1, box.Bottom - 1}, {box.Right - 1, box.Bottom - 1}};
            ThinOutline(c, pts, true, s, outline);
            if (box.Width() == 1 && box.Height() == 1) outline.On.Add(box.Top, box.Left, box.Left + 1);
        } else {
            outline.On = fill.Boundary();
        }
    }
    PaintShape(c, s, &fill, outline);
}

// Pixel-index geometry of an elliptic arc.
struct TArcGeometry {
    double Cx = 0, Cy = 0, A = 0, B = 0;
    double Start = 0, Sweep = 0;  // radians, counter-clockwise on screen
    bool Full = false;
    double AngleOf(double x, double y) const { return std::atan2(-(y - Cy), x - Cx); }
    // How far (x, y) lies along the arc's direction from its start, in [0, 2 pi).
    double Turn(double x, double y) const {
        double d = std::fmod(AngleOf(x, y) - Start, 2 * kPi);
        return d < 0 ? d + 2 * kPi : d;
    }
    bool InSweep(double x, double y) const { return Full || Turn(x, y) <= Sweep + 1e-12; }
    // InSweep's answer from the pixel's sides of the two edge lines where it lies more than
    // 1e-7 radians off both (the angle test rounds by some 1e-15); atan2 only nearer.
    bool InSweepFast(double x, double y) const {
        if (Full) return true;
        const double u = x - Cx, v = Cy - y;
        const double fromStart = StartCos * v - StartSin * u, fromEnd = EndCos * v - EndSin * u;
        const double sure = 1e-14 * (u * u + v * v);
        if (fromStart * fromStart <= sure || fromEnd * fromEnd <= sure) return InSweep(x, y);
        return Sweep <= kPi ? fromStart > 0 && fromEnd < 0 : fromStart > 0 || fromEnd < 0;
    }
    double StartCos = 1, StartSin = 0, EndCos = 1, EndSin = 0;
    TPointF PointAt(double angle) const {
        const double ca = std::cos(angle), sa = std::sin(angle);
        const double den = std::hypot(B * ca, A * sa);
        const double r = den == 0 ? 0 : A * B / den;
        return {Cx + r * ca, Cy - r * sa};
    }
};

TArcGeometry ArcGeometry(const TRect& box, int x3, int y3, int x4, int y4) {
    TArcGeometry g;
    g.Cx = (box.Left + box.Right - 1) / 2.0;
    g.Cy = (box.Top + box.Bottom - 1) / 2.0;
    g.A = (box.Width() - 1) / 2.0;
    g.B = (box.Height() - 1) / 2.0;
    g.Start = g.AngleOf(x3, y3);
    double end = g.AngleOf(x4, y4);
    double sweep = std::fmod(end - g.Start, 2 * kPi);
    if (sweep < 0) sweep += 2 * kPi;
    g.Full = sweep == 0;
    g.Sweep = g.Full ? 2 * kPi : sweep;
    g.StartCos = std::cos(g.Start), g.StartSin = std::sin(g.Start);
    g.EndCos = std::cos(g.Start + g.Sweep), g.EndSin = std::sin(g.Start + g.Sweep);
    return g;
}

// Only the part inside [0, width) is kept: the rest can never be painted.
TSpanRows FilterRows(const TSpanRows& rows, int width, const std::function<bool(int, int)>& keep) {
    TSpanRows out(rows.Y0(), rows.Y1());
    for (int y = rows.Y0(); y < rows.Y1(); ++y)
        for (const auto& sp : rows.Row(y))
            for (int x = std::max(sp.X0, 0); x < std::min(sp.X1, width); ++x)
                if (keep(x, y)) out.Add(y, x, x + 1);
    out.Finish();
    return out;
}

// Along a row the angle changes monotonically, so whether a pixel lies within the sweep changes
// only where the row crosses one of the two edge rays (both lines pass through the centre). Only
// pixels within half a pixel of either edge's line, and one more each side, take the angle test;
// each run between them takes it once. The ranges [first, second] of row y that take the test,
// sorted.
struct TNearRanges {
    std::pair<int, int> R[2];
    int N = 0;
};

TNearRanges NearRanges(const TArcGeometry& g, int y, int width) {
    TNearRanges near;
    if (g.Full) return near;
    const double dy = y - g.Cy;
    auto addNear = [&](double lo, double hi) {
        // Bounded before the conversion: far ranges matter only as "beyond the row".
        lo = std::clamp(std::floor(lo) - 1, -1.0, static_cast<double>(width) + 1);
        hi = std::clamp(std::ceil(hi) + 1, -1.0, static_cast<double>(width) + 1);
        if (lo <= hi) near.R[near.N++] = {static_cast<int>(lo), static_cast<int>(hi)};
    };
    constexpr double kNear = 0.5;
    const double lines[2][2] = {{g.StartCos, -g.StartSin}, {g.EndCos, -g.EndSin}};
    for (const auto& l : lines) {
        // Distance of (x, y) from the line: |(x - Cx) Dy - dy Dx|.
        const double c = dy * l[0];
        if (std::abs(l[1]) < 1e-9) {
            if (std::abs(c) < kNear + 1) addNear(-1, width + 1);
        } else {
            const double a = g.Cx + (c - kNear) / l[1], b = g.Cx + (c + kNear) / l[1];
            addNear(std::min(a, b), std::max(a, b));
        }
    }
    if (near.N == 2 && near.R[1] < near.R[0]) std::swap(near.R[0], near.R[1]);
    return near;
}

// The pixels of [x0, x1) on row y within the sweep, as runs in increasing x.
template <class Add> void SweepSpan(const TArcGeometry& g, const TNearRanges& near, int y, int x0, int x1, Add&& add) {
    int n = 0;
    for (int x = x0; x < x1;) {
        while (n < near.N && near.R[n].second < x) ++n;
        if (n < near.N && near.R[n].first <= x) {
            const int end = std::min(near.R[n].second + 1, x1);
            for (; x < end; ++x)
                if (g.InSweepFast(x, y)) add(x, x + 1);
        } else {
            const int end = n < near.N ? std::min(near.R[n].first, x1) : x1;
            if (g.InSweepFast(x, y)) add(x, end);
            x = end;
        }
    }
}

// The pixels of rows within the arc's sweep, clipped to [0, width).
TSpanRows SweepRows(const TSpanRows& rows, int width, const TArcGeometry& g) {
    TSpanRows out(rows.Y0(), rows.Y1());
    for (int y = rows.Y0(); y < rows.Y1(); ++y) {
        const auto& spans = rows.Row(y);
        if (spans.empty()) continue;
        const TNearRanges near = NearRanges(g, y, width);
        for (const auto& sp : spans)
            SweepSpan(g, near, y, std::max(sp.X0, 0), std::min(sp.X1, width), [&](int a, int b) { out.Add(y, a, b); });
    }
    out.Finish();
    return out;
}

enum class TArcKind { Arc, Pie, Chord };

// The columns and rows that can hold a pixel of a slice (fill, outline of pen width w, straight
// edges): the box of the centre and of the sector of an ellipse 2 + w pixels larger each way,
// since the disc's pixels stray less than a pixel from the curve. Along the curve x and y change
// monotonically between the axes, so the sector's box is that of its two end points, the centre
// and the axis points within the sweep.
TRect SliceReach(const TArcGeometry& g, int w) {
    constexpr TRect kAll{-kCoordLimit, -kCoordLimit, kCoordLimit, kCoordLimit};
    if (g.Full) return kAll;
    TArcGeometry larger = g;
    larger.A += 2 + w;
    larger.B += 2 + w;
    double x0 = g.Cx, x1 = g.Cx, y0 = g.Cy, y1 = g.Cy;
    auto take = [&](double angle) {
        const TPointF p = larger.PointAt(angle);
        x0 = std::min(x0, p.X), x1 = std::max(x1, p.X), y0 = std::min(y0, p.Y), y1 = std::max(y1, p.Y);
    };
    take(g.Start);
    take(g.Start + g.Sweep);
    for (int k = 0; k < 4; ++k) {
        double turn = std::fmod(k * kPi / 2 - g.Start, 2 * kPi);
        if (turn < 0) turn += 2 * kPi;
        if (turn <= g.Sweep) take(k * kPi / 2);
    }
    if (!(std::isfinite(x0) && std::isfinite(x1) && std::isfinite(y0) && std::isfinite(y1))) return kAll;
    return NormalizedRect({RoundCoord(std::floor(x0)) - 2, RoundCoord(std::floor(y0)) - 2, RoundCoord(std::ceil(x1)) + 3,
                           RoundCoord(std::ceil(y1)) + 3});
}

// ForBoundaryRuns for a disc's row d, whose rows above and below are a single span each (empty
// where X1 <= X0).
template <class Fn> void ForDiscBoundaryRuns(TRegionSpan d, TRegionSpan up, TRegionSpan down, Fn&& run) {
    const TRegionSpan both{std::max(up.X0, down.X0), std::min(up.X1, down.X1)};
    ForBoundaryRuns(d, &both, both.X1 > both.X0 ? 1 : 0, run);
}

// Pixels of the thin outline of the ellipse in `box` within two pixels of p (the outline never
// strays further from the curve), wherever they are: the surface may show only part of the arc.
template <class Fn> void OutlinePixelsNear(const TRect& box, TPointF p, Fn&& fn) {
    const int px = RoundCoord(p.X), py = RoundCoord(p.Y);
    // Rows py - 3 to py + 3 of the disc, a span each: the outline's rows with both neighbours.
    TRegionSpan disc[7] = {};
    EllipseSpans(box, py - 3, py + 4, [&disc, py](int y, int x0, int x1) { disc[y - (py - 3)] = {x0, x1}; });
    for (int i = 1; i <= 5; ++i)
        ForDiscBoundaryRuns(disc[i], disc[i - 1], disc[i + 1], [&](int a, int b) {
            for (int x = std::max(a, px - 2); x < std::min(b, px + 3); ++x) fn(x, py - 3 + i);
        });
}

// The first and last pixels the arc draws (pixels run counter-clockwise from the start).
struct TArcEnds {
    TPoint First, Last;
    bool Found = false;
};

TArcEnds ArcEnds(const TRect& box, const TArcGeometry& g) {
    TArcEnds e;
    if (g.Full) return e;
    double least = 0, most = 0;
    bool first = false, last = false;
    OutlinePixelsNear(box, g.PointAt(g.Start), [&](int x, int y) {
        const double d = g.Turn(x, y);
        if (d <= g.Sweep + 1e-12 && (!first || d < least)) least = d, e.First = {x, y}, first = true;
    });
    OutlinePixelsNear(box, g.PointAt(g.Start + g.Sweep), [&](int x, int y) {
        const double d = g.Turn(x, y);
        if (d <= g.Sweep + 1e-12 && (!last || d > most)) most = d, e.Last = {x, y}, last = true;
    });
    e.Found = first && last;
    return e;
}

// The straight edges join the arc's own end pixels.
std::pair<TPointF, TPointF> EdgeEnds(const TArcEnds& ends, const TArcGeometry& g) {
    if (!ends.Found) return {g.PointAt(g.Start), g.PointAt(g.Start + g.Sweep)};
    return {{static_cast<double>(ends.First.X), static_cast<double>(ends.First.Y)},
            {static_cast<double>(ends.Last.X), static_cast<double>(ends.Last.Y)}};
}

// Kept from slice to slice: a chart draws its slices one after another.
struct TPieRows {
    std::vector<TRegionSpan> Disc;  // a span a row, empty where X1 <= X0
    std::vector<TPoint> Edges;      // the straight edges' pixels, each edge's downwards
    std::vector<TRegionSpan> On;    // the outline of one row
};

// A slice under no pen or a thin solid one, row by row, with no span rows: the pixels of the
// general road (the disc within the sweep less the outline, then the outline: the disc's
// boundary within the sweep and the two straight edges).
void ThinPie(TCanvas& c, const TSurface& s, const TRect& box, const TArcGeometry& g, const TRect& reach, int y0, int yEnd) {
    thread_local TPieRows rows;
    const bool pen = PenVisible(c), brush = BrushVisible(c);
    if (!pen && !brush) return;
    // Without a pen the fill is one pixel smaller, as for the other shapes.
    const TRect discBox = pen ? box : TRect{box.Left, box.Top, box.Right - 1, box.Bottom - 1};
    rows.Disc.assign(static_cast<size_t>(yEnd - y0), TRegionSpan{});
    // Small enough for the sink's own storage: no allocation.
    struct TDiscSink {
        TRegionSpan* Rows;
        int Y0;
    } sink{rows.Disc.data(), y0};
    if (!discBox.IsEmpty())
        EllipseSpans(discBox, y0, yEnd, [&sink](int y, int from, int to) { sink.Rows[y - sink.Y0] = {from, to}; });
    for (TRegionSpan& d : rows.Disc) d = {std::max(d.X0, reach.Left), std::min(d.X1, reach.Right)};
    auto discRow = [&](int y) { return y >= y0 && y < yEnd ? rows.Disc[static_cast<size_t>(y - y0)] : TRegionSpan{}; };
    rows.Edges.clear();
    size_t second = 0;  // where the second edge's pixels start
    if (pen && !g.Full) {
        const auto [e3, e4] = EdgeEnds(ArcEnds(box, g), g);
        const TPoint p3{RoundCoord(e3.X), RoundCoord(e3.Y)}, p4{RoundCoord(e4.X), RoundCoord(e4.Y)};
        const TPoint centre{RoundCoord(g.Cx), RoundCoord(g.Cy)};
        const TRect bounds = DeviceBounds(s);
        // Each edge's pixels run monotonically in y: turned downwards, each is read row by row.
        auto edge = [&](TPoint a, TPoint b) {
            const size_t from = rows.Edges.size();
            ThinLinePixels(a.X, a.Y, b.X, b.Y, bounds, [&](int x, int y, int64_t) {
                if (y >= y0 && y < yEnd) rows.Edges.push_back({x, y});
            });
            if (a.Y > b.Y) std::reverse(rows.Edges.begin() + static_cast<std::ptrdiff_t>(from), rows.Edges.end());
            return static_cast<std::ptrdiff_t>(from);
        };
        edge(p4, centre);
        second = static_cast<size_t>(edge(centre, p3));
    }
    TSpanWriter wr(s, TCanvasAccess::ClipOf(c));
    const TPaint fillPaint = brush ? TCanvasAccess::BrushPaint(c, true) : TPaint{};
    const TPaint penPaint = pen ? TCanvasAccess::PenPaint(c) : TPaint{};
    size_t edge1 = 0, edge2 = second;
    for (int y = std::max(y0, 0); y < std::min(yEnd, s.Height); ++y) {
        const TRegionSpan d = discRow(y);
        auto& on = rows.On;
        on.clear();
        const TNearRanges near = NearRanges(g, y, s.Width);
        auto keep = [&](int a, int b) {
            SweepSpan(g, near, y, std::max(a, 0), std::min(b, s.Width), [&](int from, int to) {
                if (!on.empty() && on.back().X1 == from) on.back().X1 = to;
                else on.push_back({from, to});
            });
        };
        if (pen) ForDiscBoundaryRuns(d, discRow(y - 1), discRow(y + 1), keep);
        auto edgePixels = [&](size_t& i, size_t end) {
            for (; i < end && rows.Edges[i].Y <= y; ++i)
                if (rows.Edges[i].Y == y) on.push_back({rows.Edges[i].X, rows.Edges[i].X + 1});
        };
        edgePixels(edge1, second);
        edgePixels(edge2, rows.Edges.size());
        NormalizeSpans(on);
        if (brush && d.X1 > d.X0) {
            size_t k = 0;
            // The fill less the outline.
            auto paint = [&](int a, int b) {
                while (k < on.size() && on[k].X1 <= a) ++k;
                for (size_t j = k; a < b; ++j) {
                    const int next = j < on.size() ? std::min(on[j].X0, b) : b;
                    if (next > a) wr.Span(y, a, next, fillPaint);
                    a = j < on.size() ? std::max(a, on[j].X1) : b;
                }
            };
            // Pixels tested one by one join into runs before they are painted.
            int runA = 0, runB = 0;
            SweepSpan(g, near, y, std::max(d.X0, 0), std::min(d.X1, s.Width), [&](int a, int b) {
                if (a != runB) {
                    if (runB > runA) paint(runA, runB);
                    runA = a;
                }
                runB = b;
            });
            if (runB > runA) paint(runA, runB);
        }
        if (pen)
            for (const TRegionSpan& sp : on) wr.Span(y, sp.X0, sp.X1, penPaint);
    }
}

void DrawArcShape(TCanvas& c, TArcKind kind, int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4) {
    TSurface s = TCanvasAccess::SurfaceOf(c);
    const TRect box = DeviceBox(c, x1, y1, x2, y2);
    if (!s.Valid() || box.IsEmpty()) return;
    const TArcGeometry g = ArcGeometry(box, DevX(c, x3), DevY(c, y3), DevX(c, x4), DevY(c, y4));
    const int w = DrawnPenWidth(*c.Pen());
    // A slice's rows and spans only: the rest of the ellipse holds none of its pixels. Where
    // the cut falls, the disc's boundary gains pixels that lie outside the sweep and are left.
    const TRect reach = kind == TArcKind::Pie ? SliceReach(g, w) : TRect{-kCoordLimit, -kCoordLimit, kCoordLimit, kCoordLimit};
    const int y0 = std::max({-1, box.Top - w, reach.Top});  // as for box shapes
    const int yEnd = std::min({s.Height + 1, box.Bottom + w, reach.Bottom});
    if (yEnd <= y0) return;
    if (kind == TArcKind::Pie && ThinSolidPen(c)) return ThinPie(c, s, box, g, reach, y0, yEnd);
    auto ellipse = [&reach](const TRect& b, int ya, int yb, const TSpanSink& k) {
        EllipseSpans(b, ya, yb, [&](int y, int from, int to) {
            from = std::max(from, reach.Left), to = std::min(to, reach.Right);
            if (to > from) k(y, from, to);
        });
    };
    TOutline outline{TSpanRows(y0, yEnd), TSpanRows(y0, yEnd)};
    TSpanRows disc(y0, yEnd), ring(y0, yEnd);
    if (!PenVisible(c)) {
        // Without a pen the fill is one pixel smaller, as for the other shapes.
        const TRect smaller{box.Left, box.Top, box.Right - 1, box.Bottom - 1};
        if (!smaller.IsEmpty()) disc = RowsOf(y0, yEnd, [&](const TSpanSink& k) { ellipse(smaller, y0, yEnd, k); });
    } else if (w > 1) {
        WideRing(c, box, y0, yEnd, ellipse, outline, disc);
        ring = outline.On;
        disc = RowsOf(y0, yEnd, [&](const TSpanSink& k) { ellipse(box, y0, yEnd, k); });
    } else {
        disc = RowsOf(y0, yEnd, [&](const TSpanSink& k) { ellipse(box, y0, yEnd, k); });
        ring = disc.Boundary();
    }
    // The straight edges join the arc's own end pixels; an arc alone leaves out its last pixel,
    // as a line does.
    const TArcEnds ends = ArcEnds(box, g);
    const std::pair<TPointF, TPointF> edgeEnds = EdgeEnds(ends, g);
    const TPointF e3 = edgeEnds.first, e4 = edgeEnds.second;
    const TPointF mid = g.PointAt(g.Start + g.Sweep / 2);
    const double cx = e4.X - e3.X, cy = e4.Y - e3.Y;
    const double midSide = cx * (mid.Y - e3.Y) - cy * (mid.X - e3.X);
    auto inChord = [&](int x, int y) {
        const double side = cx * (y - e3.Y) - cy * (x - e3.X);
        return midSide >= 0 ? side >= 0 : side <= 0;
    };
    const bool dropLast = kind == TArcKind::Arc && w == 1 && ends.Found && !(ends.Last == ends.First);
    outline.On = PenVisible(c) ? FilterRows(ring, s.Width, [&](int x, int y) {
        return g.InSweepFast(x, y) && !(dropLast && x == ends.Last.X && y == ends.Last.Y);
    }) : TSpanRows(y0, yEnd);
    TSpanRows fill(y0, yEnd);
    if (kind == TArcKind::Pie) fill = SweepRows(disc, s.Width, g);
    if (kind == TArcKind::Chord) fill = g.Full ? disc : FilterRows(disc, s.Width, inChord);
    // The straight edges.
    if (kind != TArcKind::Arc && !g.Full && PenVisible(c)) {
        const TPoint p3{RoundCoord(e3.X), RoundCoord(e3.Y)}, p4{RoundCoord(e4.X), RoundCoord(e4.Y)};
        const TPoint centre{RoundCoord(g.Cx), RoundCoord(g.Cy)};
        std::vector<TPoint> edge = kind == TArcKind::Pie ? std::vector<TPoint>{p4, centre, p3} : std::vector<TPoint>{p4, p3};
        if (w > 1) {
            std::vector<TPointF> f;
            for (const auto& p : edge) f.push_back(PenPoint(p.X, p.Y, w));
            WideStroke(f, false, *c.Pen(), y0, yEnd, outline.On);
        } else {
            TOutline tmp{TSpanRows(y0, yEnd), TSpanRows(y0, yEnd)};
            ThinOutline(c, edge, false, s, tmp);
            tmp.On.Finish();
            for (int y = y0; y < yEnd; ++y)
                for (const auto& sp : tmp.On.Row(y)) outline.On.Add(y, sp.X0, sp.X1);
        }
    }
    PaintShape(c, s, kind == TArcKind::Arc ? nullptr : &fill, outline);
}

}  // namespace

namespace {
// The chart's bars, thousands per frame: no pen or a thin solid one, any brush. Fill and outline
// are rectangles of their own, each pixel painted once straight through the clip: the pixels of
// DrawBoxShape without its span rows. False when the pen needs the general road.
bool PlainRectangle(TCanvas& c, const TRect& box) {
    if (!ThinSolidPen(c)) return false;
    const bool pen = PenVisible(c);
    const TSurface s = TCanvasAccess::SurfaceOf(c);
    if (!s.Valid() || box.IsEmpty()) return true;
    TSpanWriter wr(s, TCanvasAccess::ClipOf(c));
    const bool brush = BrushVisible(c);
    const TPaint fill = brush ? TCanvasAccess::BrushPaint(c, true) : TPaint{};
    if (!pen) {
        // One pixel smaller, as every shape without a pen.
        if (brush) wr.Box({box.Left, box.Top, box.Right - 1, box.Bottom - 1}, nullptr, &fill);
        return true;
    }
    const TPaint p = TCanvasAccess::PenPaint(c);
    wr.Box(box, &p, brush ? &fill : nullptr);
    return true;
}
}  // namespace

void TCanvas::Rectangle(int x1, int y1, int x2, int y2) {
    // The op and the figure are made only for a recorder or a path: a plain call allocates nothing.
    if (Record(*this, TCanvasOpCode::Rectangle, {x1, y1, x2, y2})) return;
    const TRect b = DeviceBox(*this, x1, y1, x2, y2);
    const double l = b.Left, t = b.Top, r = b.Right, bt = b.Bottom;
    if (TCanvasAccess::State(*this).PathRecording && AddToPath(*this, {{l, t}, {r, t}, {r, bt}, {l, bt}}, true)) return;
    Changing();
    if (PlainRectangle(*this, b)) {
        Changed();
        return;
    }
    DrawBoxShape(*this, b, [](const TRect& bx, int ya, int yb, const TSpanSink& k) {
        for (int y = std::max(bx.Top, ya); y < std::min(bx.Bottom, yb); ++y) k(y, bx.Left, bx.Right);
    }, true);
    Changed();
}

namespace {
std::vector<TPointF> EllipseFigure(const TRect& b, double cw, double ch) {
    // Corner arcs (the whole ellipse when the corners are the box).
    std::vector<TPointF> f;
    const double a = cw / 2, bb = ch / 2;
    const int steps = 16;
    const double cxs[4] = {b.Right - a, b.Left + a, b.Left + a, b.Right - a};
    const double cys[4] = {b.Top + bb, b.Top + bb, b.Bottom - bb, b.Bottom - bb};
    for (int q = 0; q < 4; ++q)
        for (int k = 0; k <= steps; ++k) {
            const double ang = (q + static_cast<double>(k) / steps) * kPi / 2;
            f.push_back({cxs[q] + a * std::cos(ang), cys[q] - bb * std::sin(ang)});
        }
    return f;
}
}  // namespace

void TCanvas::Ellipse(int x1, int y1, int x2, int y2) {
    if (Record(*this, TCanvasOpCode::Ellipse, {x1, y1, x2, y2})) return;
    const TRect b = DeviceBox(*this, x1, y1, x2, y2);
    if (AddToPath(*this, EllipseFigure(b, b.Width(), b.Height()), true)) return;
    Changing();
    DrawBoxShape(*this, b, [](const TRect& bx, int ya, int yb, const TSpanSink& k) { EllipseSpans(bx, ya, yb, k); }, false);
    Changed();
}

void TCanvas::RoundRect(int x1, int y1, int x2, int y2, int cornerWidth, int cornerHeight) {
    if (Record(*this, TCanvasOpCode::RoundRect, {x1, y1, x2, y2, cornerWidth, cornerHeight})) return;
    const TRect b = DeviceBox(*this, x1, y1, x2, y2);
    // In 64 bits: the magnitude of INT_MIN does not fit an int.
    const int cw = static_cast<int>(std::min<int64_t>(std::llabs(cornerWidth), b.Width()));
    const int ch = static_cast<int>(std::min<int64_t>(std::llabs(cornerHeight), b.Height()));
    if (AddToPath(*this, EllipseFigure(b, cw, ch), true)) return;
    Changing();
    DrawBoxShape(*this, b, [cw, ch](const TRect& bx, int ya, int yb, const TSpanSink& k) {
        RoundRectSpans(bx, cw, ch, ya, yb, k);
    }, false);
    Changed();
}

namespace {

std::vector<TPointF> Figure(const TPoint* dev, int count) {
    std::vector<TPointF> f(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) f[size_t(i)] = {static_cast<double>(dev[i].X), static_cast<double>(dev[i].Y)};
    return f;
}

// Fill spans and outline rows built, then painted. Out of line: its frame is large, and the
// surface's thousands of small polygons go by FastSolidPolygon.
[[gnu::noinline]] void GeneralPolygon(TCanvas& c, const TSurface& s, const TPoint* dev, int count, int y0, int y1) {
    const int w = DrawnPenWidth(*c.Pen());
    const std::vector<TPoint> pts(dev, dev + count);
    TSpanRows fill(y0, y1);
    if (BrushVisible(c)) {
        PolygonSpans({Figure(dev, count)}, c.GetPolyFillMode(), y0, y1, [&](int y, int a, int b) { fill.Add(y, a, b); });
        fill.Finish();
    }
    TOutline outline{TSpanRows(y0, y1), TSpanRows(y0, y1)};
    if (PenVisible(c)) {
        if (w > 1) {
            std::vector<TPointF> pf;
            for (const auto& d : pts) pf.push_back(PenPoint(d.X, d.Y, w));
            WideStroke(pf, true, *c.Pen(), y0, y1, outline.On);
        } else {
            ThinOutline(c, pts, true, s, outline);
        }
    }
    PaintShape(c, s, &fill, outline);
}

}  // namespace

void TCanvas::Polygon(const TPoint* points, int count) {
    if (!points || count < 2) return;
    if (GetRecorder()) {
        TCanvasOp op{TCanvasOpCode::Polygon};
        op.P.assign(points, points + count);
        Record(*this, std::move(op));
        return;
    }
    // Cells of a surface have four points: no allocation for them.
    TPoint small[8];
    std::vector<TPoint> large;
    if (count > 8) large.resize(size_t(count));
    TPoint* dev = count > 8 ? large.data() : small;
    int minY = kCoordLimit, maxY = -kCoordLimit;
    for (int i = 0; i < count; ++i) {
        dev[i] = {DevX(*this, points[i].X), DevY(*this, points[i].Y)};
        minY = std::min(minY, dev[i].Y);
        maxY = std::max(maxY, dev[i].Y);
    }
    if (TCanvasAccess::State(*this).PathRecording && AddToPath(*this, Figure(dev, count), true)) return;
    TSurface s = TCanvasAccess::SurfaceOf(*this);
    if (!s.Valid()) return;
    Changing();
    const int w = DrawnPenWidth(*Pen());
    const int y0 = std::max(0, minY - w), y1 = std::min(s.Height, maxY + w + 1);
    if (y1 > y0 && !FastSolidPolygon(*this, s, dev, count, y0, y1)) GeneralPolygon(*this, s, dev, count, y0, y1);
    Changed();
}

void TCanvas::PolygonsFour(const TPoint* points, const TColor* colours, int count,
                           const std::function<void(int)>& after) {
    if (!points || count < 1) return;
    const TSurface s = TCanvasAccess::SurfaceOf(*this);
    TSolidPolygonStyle style;
    // A brush that is not solid may change its kind with its colour: one polygon at a time.
    const bool solid = !GetRecorder() && !TCanvasAccess::State(*this).PathRecording && s.Valid() &&
                       (!colours || (FBrush->GetStyle() == bsSolid && !FBrush->GetBitmap())) && SolidStyle(*this, style);
    if (!solid) {
        for (int i = 0; i < count; ++i) {
            if (colours) FBrush->SetColor(colours[i]);
            Polygon(points + size_t(i) * 4, 4);
            if (after) after(i);
        }
        return;
    }
    Changing();
    const TRegion* clip = TCanvasAccess::ClipOf(*this);
    const int w = DrawnPenWidth(*FPen);
    // The device points first: a batch whose box lies inside the surface and the clip draws
    // each polygon without looking at the clip again.
    // Without a viewport origin, points within the coordinate limit are their own device points.
    const size_t n = size_t(count) * 4;
    TRect box = PointsBox(points, n);
    const TPoint org = GetViewportOrg();
    std::vector<TPoint> moved;
    const TPoint* dev = points;
    if (org.X != 0 || org.Y != 0 || box.Left < -kCoordLimit || box.Top < -kCoordLimit || box.Right > kCoordLimit ||
        box.Bottom > kCoordLimit) {
        moved.resize(n);
        for (size_t k = 0; k < n; ++k) moved[k] = {DevX(*this, points[k].X), DevY(*this, points[k].Y)};
        dev = moved.data();
        box = {DevX(*this, box.Left), DevY(*this, box.Top), DevX(*this, box.Right), DevY(*this, box.Bottom)};
    }
    const bool inside = SolidBoxInside(s, clip, {box.Left, box.Top, box.Right + 1, box.Bottom + 1});
    for (int i = 0; i < count; ++i) {
        if (colours) {
            // Only a hook may read the brush between the polygons: else it takes the last colour.
            if (after) FBrush->SetColor(colours[i]);
            if (i == 0 || colours[i] != colours[i - 1]) style.FillColor = ColorToRGB(colours[i]);
        }
        const TPoint* p = dev + size_t(i) * 4;
        if (!inside || !PaintSolidQuadInside(s, p, style)) {
            const int minY = std::min({p[0].Y, p[1].Y, p[2].Y, p[3].Y});
            const int maxY = std::max({p[0].Y, p[1].Y, p[2].Y, p[3].Y});
            const int y0 = std::max(0, minY - w), y1 = std::min(s.Height, maxY + w + 1);
            if (y1 > y0) PaintSolidPolygon(s, clip, p, 4, style, y0, y1);
        }
        if (after) after(i);
    }
    if (colours && !after) FBrush->SetColor(colours[count - 1]);
    Changed();
}

void TCanvas::Arc(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4) {
    if (Record(*this, TCanvasOpCode::Arc, {x1, y1, x2, y2, x3, y3, x4, y4})) return;
    Changing();
    DrawArcShape(*this, TArcKind::Arc, x1, y1, x2, y2, x3, y3, x4, y4);
    Changed();
}

void TCanvas::Pie(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4) {
    if (Record(*this, TCanvasOpCode::Pie, {x1, y1, x2, y2, x3, y3, x4, y4})) return;
    Changing();
    DrawArcShape(*this, TArcKind::Pie, x1, y1, x2, y2, x3, y3, x4, y4);
    Changed();
}

void TCanvas::Chord(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4) {
    if (Record(*this, TCanvasOpCode::Chord, {x1, y1, x2, y2, x3, y3, x4, y4})) return;
    Changing();
    DrawArcShape(*this, TArcKind::Chord, x1, y1, x2, y2, x3, y3, x4, y4);
    Changed();
}

// ---- rectangles without pen ---------------------------------------------------------------

namespace {
// Device rectangle of a logical one; empty when it is empty or negative.
TRect DeviceRect(const TCanvas& c, const TRect& r) {
    if (r.Right <= r.Left || r.Bottom <= r.Top) return {};
    return NormalizedRect({DevX(c, r.Left), DevY(c, r.Top), DevX(c, r.Right), DevY(c, r.Bottom)});
}

// Every pixel of device rectangle d on the surface, within the clip, painted once with p.
void PaintDeviceRect(const TCanvas& c, const TSurface& s, const TRect& d, const TPaint& p) {
    TSpanWriter wr(s, TCanvasAccess::ClipOf(c));
    for (int y = std::max(d.Top, 0); y < std::min(d.Bottom, s.Height); ++y) wr.Span(y, d.Left, d.Right, p);
}
}  // namespace

void TCanvas::FillRect(const TRect& r) {
    if (Record(*this, TCanvasOpCode::FillRect, {r.Left, r.Top, r.Right, r.Bottom})) return;
    const TRect d = DeviceRect(*this, r);
    TSurface s = TCanvasAccess::SurfaceOf(*this);
    if (d.IsEmpty() || !s.Valid() || !BrushVisible(*this)) return;
    Changing();
    PaintDeviceRect(*this, s, d, TCanvasAccess::BrushPaint(*this, false));
    Changed();
}

void TCanvas::FrameRect(const TRect& r) {
    if (Record(*this, TCanvasOpCode::FrameRect, {r.Left, r.Top, r.Right, r.Bottom})) return;
    const TRect d = DeviceRect(*this, r);
    TSurface s = TCanvasAccess::SurfaceOf(*this);
    if (d.IsEmpty() || !s.Valid() || Brush()->GetStyle() == bsClear) return;
    Changing();
    TSpanWriter wr(s, TCanvasAccess::ClipOf(*this));
    TPaint p = TCanvasAccess::BrushPaint(*this, false);
    for (int y = std::max(d.Top, 0); y < std::min(d.Bottom, s.Height); ++y) {
        if (y == d.Top || y == d.Bottom - 1) {
            wr.Span(y, d.Left, d.Right, p);
        } else {
            wr.Span(y, d.Left, d.Left + 1, p);
            wr.Span(y, d.Right - 1, d.Right, p);
        }
    }
    Changed();
}

void TCanvas::DrawFocusRect(const TRect& r) {
    if (Record(*this, TCanvasOpCode::DrawFocusRect, {r.Left, r.Top, r.Right, r.Bottom})) return;
    const TRect d = DeviceRect(*this, r);
    TSurface s = TCanvasAccess::SurfaceOf(*this);
    if (d.IsEmpty() || !s.Valid()) return;
    Changing();
    TSpanWriter wr(s, TCanvasAccess::ClipOf(*this));
    TPaint p;
    p.Color = 0xFFFFFF;
    p.Rop2 = PenModeToRop2(pmXor);
    auto dot = [&](int x, int y) {
        if (((x + y) & 1) == 0) wr.Span(y, x, x + 1, p);
    };
    for (int x = d.Left; x < d.Right; ++x) {
        dot(x, d.Top);
        if (d.Bottom - 1 > d.Top) dot(x, d.Bottom - 1);
    }
    for (int y = d.Top + 1; y < d.Bottom - 1; ++y) {
        dot(d.Left, y);
        if (d.Right - 1 > d.Left) dot(d.Right - 1, y);
    }
    Changed();
}

void TCanvas::InvertRect(const TRect& r) {
    if (Record(*this, TCanvasOpCode::InvertRect, {r.Left, r.Top, r.Right, r.Bottom})) return;
    const TRect d = DeviceRect(*this, r);
    TSurface s = TCanvasAccess::SurfaceOf(*this);
    if (d.IsEmpty() || !s.Valid()) return;
    Changing();
    TPaint p;
    p.Rop2 = PenModeToRop2(pmNot);
    PaintDeviceRect(*this, s, d, p);
    Changed();
}
