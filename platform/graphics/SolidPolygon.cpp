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

}  // namespace

void PaintSolidPolygon(const TSurface& s, const TRegion* clip, const TPoint* pts, int n, const TSolidPolygonStyle& style,
                       int y0, int y1) {
    if (!s.Valid() || n < 1) return;
    thread_local TRowClip rows;
    thread_local TBoxInClip inside;
    // Fill and outline stay within the points' box: a box wholly inside the clip is drawn as
    // unclipped, without looking up the clip's rows.
    if (clip) {
        TRect box{pts[0].X, pts[0].Y, pts[0].X, pts[0].Y};
        for (int i = 1; i < n; ++i) {
            box.Left = std::min(box.Left, pts[i].X);
            box.Right = std::max(box.Right, pts[i].X);
            box.Top = std::min(box.Top, pts[i].Y);
            box.Bottom = std::max(box.Bottom, pts[i].Y);
        }
        box.Top = std::max(box.Top, y0);
        box.Bottom = static_cast<int>(std::min(int64_t(box.Bottom) + 1, int64_t(y1)));
        box.Right = ClampToInt(int64_t(box.Right) + 1);
        if (inside.Holds(*clip, box)) clip = nullptr;
    }
    rows.Reset(s.Width, s.Height, clip, y0, y1);
    if (style.Fill) PaintFill(s, rows, pts, n, style.FillMode, style.FillColor, y0, y1);
    if (style.Outline) PaintOutline(s, rows, pts, n, style.OutlineColor);
}
