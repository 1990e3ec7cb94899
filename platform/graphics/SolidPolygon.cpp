#include "platform/graphics/SolidPolygon.h"

#include <cstring>

#include "platform/graphics/IntegerPolygon.h"
#include "platform/graphics/RowClip.h"

namespace {

// Pixels of one colour in the surface's three-byte order, four at a time where it can.
class TSolidPixels {
public:
    explicit TSolidPixels(uint32_t color) {
        const uint8_t px[3] = {static_cast<uint8_t>(color >> 16), static_cast<uint8_t>(color >> 8), static_cast<uint8_t>(color)};
        for (int i = 0; i < 12; ++i) FFour[i] = px[i % 3];
    }
    void Span(uint8_t* p, int count) const {
        for (; count >= 4; count -= 4, p += 12) std::memcpy(p, FFour, 12);
        for (; count > 0; --count, p += 3) std::memcpy(p, FFour, 3);
    }
    void Pixel(uint8_t* p) const { std::memcpy(p, FFour, 3); }

private:
    uint8_t FFour[12];
};

void PaintFill(const TSurface& s, const TRowClip& clip, const TPoint* pts, int n, int fillMode, uint32_t color, int y0,
               int y1) {
    const TSolidPixels pixels(color);
    auto paint = [&](int y, int x0, int x1) {
        clip.ForVisible(y, x0, x1, [&](int a, int b) { pixels.Span(s.At(a, y), b - a); });
    };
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

void PaintOutline(const TSurface& s, const TRowClip& clip, const TPoint* pts, int n, uint32_t color) {
    const TRect bounds = clip.Bounds();
    if (bounds.IsEmpty()) return;
    const TSolidPixels pixels(color);
    for (int i = 0; i < n; ++i) {
        const TPoint a = pts[i], b = pts[(i + 1) % n];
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
    rows.Reset(s.Width, s.Height, clip, y0, y1);
    if (style.Fill) PaintFill(s, rows, pts, n, style.FillMode, style.FillColor, y0, y1);
    if (style.Outline) PaintOutline(s, rows, pts, n, style.OutlineColor);
}
