#include "platform/graphics/SolidPolygon.h"

#include <algorithm>
#include <cstring>

#include "platform/graphics/IntegerPolygon.h"
#include "platform/graphics/RowClip.h"
#include "platform/graphics/SolidPixels.h"
#include "platform/rtl/Rounding.h"

namespace {

// The polygon's spans of rows y0..y1-1 to paint(y, x0, x1): by integer edge stepping where
// it can, else the floating-point rule.
template <class Paint> void ForPolygonSpans(const TPoint* pts, int n, int fillMode, int y0, int y1, Paint&& paint) {
    if (ForIntegerPolygonSpans(pts, n, fillMode, y0, y1, paint)) return;
    thread_local std::vector<TRowSpan> spans;
    std::vector<TPointF> f(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) f[size_t(i)] = {double(pts[i].X), double(pts[i].Y)};
    if (SmallPolygonSpans(f.data(), n, fillMode, y0, y1, spans)) {
        for (const TRowSpan& r : spans) paint(r.Y, r.X0, r.X1);
        return;
    }
    PolygonSpans({f}, fillMode, y0, y1, paint);
}

// Kept out of line: inlined, the thread-local clip's address is looked up again for every
// row. Without a clip the bounds and the surface are copied in, to stay in registers.
[[gnu::noinline]] void PaintFill(const TSurface& s, const TRowClip& clip, const TPoint* pts, int n, int fillMode, uint32_t color, int y0,
               int y1) {
    const TSolidPixels pixels(color);
    if (clip.Whole()) {
        const TRect b = clip.Bounds();
        const TSurface surface = s;
        ForPolygonSpans(pts, n, fillMode, y0, y1, [b, surface, &pixels](int y, int x0, int x1) {
            if (y < b.Top || y >= b.Bottom) return;
            x0 = std::max(x0, b.Left);
            x1 = std::min(x1, b.Right);
            if (x0 < x1) pixels.Span(surface.At(x0, y), x1 - x0);
        });
        return;
    }
    ForPolygonSpans(pts, n, fillMode, y0, y1, [&](int y, int x0, int x1) {
        clip.ForVisible(y, x0, x1, [&](int a, int b) { pixels.Span(s.At(a, y), b - a); });
    });
}

[[gnu::noinline]] void PaintOutline(const TSurface& s, const TRowClip& clip, const TPoint* pts, int n, uint32_t color) {
    const TRect bounds = clip.Bounds();
    if (bounds.IsEmpty()) return;
    const TSolidPixels pixels(color);
    const TSurface surface = s;
    for (int i = 0; i < n; ++i) {
        const TPoint a = pts[i], b = pts[i + 1 < n ? i + 1 : 0];
        // Without a clip every pixel within the bounds is visible.
        if (clip.Whole())
            ThinLinePixels(a.X, a.Y, b.X, b.Y, bounds, [surface, pixels](int x, int y, int64_t) { pixels.Pixel(surface.At(x, y)); });
        else
            ThinLinePixels(a.X, a.Y, b.X, b.Y, bounds, [&](int x, int y, int64_t) {
                if (clip.Visible(x, y)) pixels.Pixel(s.At(x, y));
            });
    }
}

// One side of a polygon of N points whose boundary goes down once and up once: its corners
// from the top down, and the edge crossing the current row.
template <int N> struct TMonotoneSide {
    TPoint V[N];
    int At = 0;
    bool Started = false;
    integer_polygon::TEdge Edge;
    // Moves on to the edge crossing row y (the rows run on without a gap, so a new edge starts
    // at its top row); the last row the edge crosses + 1.
    int StartRow(int y) {
        if (!Started || V[At + 1].Y <= y) {
            while (V[At + 1].Y <= y) ++At;
            Edge.Init(V[At], V[At + 1], 1);
            Edge.Q = Edge.R = 0;
            Started = true;
        }
        return V[At + 1].Y;
    }
};

// The spans ForIntegerPolygonSpans gives a polygon of N points (either fill mode), its box
// inside the surface, written row by row; false for one whose boundary turns more than twice
// in y. N is fixed so that the walk round the points takes no division.
template <int N> bool FillMonotone(const TSurface& s, const TPoint* p, int minY, int maxY, const TSolidPixels& pixels) {
    int top = 0;
    for (int i = 1; i < N; ++i)
        if (p[i].Y < p[top].Y) top = i;
    // Unsigned: a power of two is then a mask.
    auto at = [p, top](int k) { return p[unsigned(top + k) % N]; };
    // From the top corner round the polygon: down (or level), then up (or level), and no more.
    TMonotoneSide<N> forward, backward;
    int k = 0, n = 1;
    forward.V[0] = p[top];
    while (k < N - 1 && at(k + 1).Y >= at(k).Y) forward.V[n++] = at(++k);
    const int down = k;
    for (; k < N - 1; ++k)
        if (at(k + 1).Y > at(k).Y) return false;
    n = 1;
    backward.V[0] = p[top];
    for (int j = N - 1; j >= down; --j) backward.V[n++] = at(j);
    uint8_t* row = s.At(0, minY);
    for (int y = minY; y < maxY;) {
        const int runEnd = std::min(forward.StartRow(y), backward.StartRow(y));
        integer_polygon::TEdge a = forward.Edge, b = backward.Edge;
        for (; y < runEnd; ++y, row += s.Stride) {
            int xa = a.Next(), xb = b.Next();
            if (xb < xa) std::swap(xa, xb);
            if (xa < xb) pixels.Span(row + size_t(xa) * kPixelBytes, xb - xa);
        }
        forward.Edge = a;
        backward.Edge = b;
    }
    return true;
}

// A polygon of N points with its box inside the surface and the clip: no clipping at all.
// False when the fill needs the general road.
template <int N> bool PaintInside(const TSurface& s, const TPoint* p, int minY, int maxY, const TSolidPolygonStyle& style) {
    if (style.Fill && !FillMonotone<N>(s, p, minY, maxY, TSolidPixels(style.FillColor))) return false;
    if (style.Outline) {
        const TSolidPixels pixels(style.OutlineColor);
        for (int i = 0; i < N; ++i) {
            const TPoint a = p[i], b = p[(i + 1) % N];
            pixels.Line(s.At(a.X, a.Y), s.Stride, b.X - a.X, b.Y - a.Y);
        }
    }
    return true;
}

// The iso-surface's bands: three to eight points. Out of line, so that the surface's cells
// keep their quad inlined alone.
[[gnu::noinline]] bool PaintInsideBand(const TSurface& s, const TPoint* p, int n, int minY, int maxY,
                                       const TSolidPolygonStyle& style) {
    static_assert(kIntegerPolygonPoints == 8);
    switch (n) {
        case 3: return PaintInside<3>(s, p, minY, maxY, style);
        case 5: return PaintInside<5>(s, p, minY, maxY, style);
        case 6: return PaintInside<6>(s, p, minY, maxY, style);
        case 7: return PaintInside<7>(s, p, minY, maxY, style);
        case 8: return PaintInside<8>(s, p, minY, maxY, style);
        default: return false;
    }
}

// Whether boxes lie inside the clip, asked of thousands of small boxes in a row.
thread_local TBoxInClip insideClip;

}  // namespace

bool SolidBoxInside(const TSurface& s, const TRegion* clip, const TRect& box) {
    if (!s.Valid() || box.Left < 0 || box.Top < 0 || box.Right > s.Width || box.Bottom > s.Height) return false;
    return !clip || insideClip.Holds(*clip, box);
}

bool PaintSolidQuadInside(const TSurface& s, const TPoint* pts, const TSolidPolygonStyle& style) {
    const int minY = std::min({pts[0].Y, pts[1].Y, pts[2].Y, pts[3].Y});
    const int maxY = std::max({pts[0].Y, pts[1].Y, pts[2].Y, pts[3].Y});
    return PaintInside<4>(s, pts, minY, maxY, style);
}

void PaintSolidPolygon(const TSurface& s, const TRegion* clip, const TPoint* pts, int n, const TSolidPolygonStyle& style,
                       int y0, int y1) {
    if (!s.Valid() || n < 1) return;
    thread_local TRowClip rows;
    TBoxInClip& inside = insideClip;
    // Fill and outline stay within the points' box: a box wholly inside the clip is drawn as
    // unclipped, without looking up the clip's rows.
    TRect box = PointsBox(pts, size_t(n));
    const int minY = box.Top, maxY = box.Bottom;
    box.Top = std::max(box.Top, y0);
    box.Bottom = static_cast<int>(std::min(int64_t(box.Bottom) + 1, int64_t(y1)));
    box.Right = AddSat(box.Right, 1);
    if (clip && inside.Holds(*clip, box)) clip = nullptr;
    // A surface's cell or band, as a rule: wholly inside, all rows asked for.
    const bool within = box.Left >= 0 && box.Right <= s.Width && minY >= std::max(y0, 0) && maxY < std::min(y1, s.Height);
    if (!clip && n == 4 && within && PaintInside<4>(s, pts, minY, maxY, style)) return;
    if (!clip && n != 4 && within && PaintInsideBand(s, pts, n, minY, maxY, style)) return;
    rows.Reset(s.Width, s.Height, clip, y0, y1);
    if (style.Fill) PaintFill(s, rows, pts, n, style.FillMode, style.FillColor, y0, y1);
    if (style.Outline) PaintOutline(s, rows, pts, n, style.OutlineColor);
}
