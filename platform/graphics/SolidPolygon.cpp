#include "platform/graphics/SolidPolygon.h"

#include <cstring>

#include "platform/graphics/IntegerPolygon.h"
#include "platform/graphics/RowClip.h"

namespace {

// Pixels of one colour in the surface's three-byte order, four at a time where it can. The
// colour stays in registers: read back from memory, it would wait for the stores just made.
class TSolidPixels {
public:
    explicit TSolidPixels(uint32_t color) {
        const uint32_t b = (color >> 16) & 0xFF, g = (color >> 8) & 0xFF, r = color & 0xFF;
        const uint32_t px = b | g << 8 | r << 16;
        FW0 = px | b << 24;               // b g r b
        FW1 = g | r << 8 | b << 16 | g << 24;  // g r b g
        FW2 = r | px << 8;                // r b g r
        FLow = static_cast<uint16_t>(b | g << 8);
        FHigh = static_cast<uint8_t>(r);
    }
    void Span(uint8_t* p, int count) const {
        for (; count >= 4; count -= 4, p += 12) {
            std::memcpy(p, &FW0, 4);
            std::memcpy(p + 4, &FW1, 4);
            std::memcpy(p + 8, &FW2, 4);
        }
        for (; count > 0; --count, p += 3) Pixel(p);
    }
    void Pixel(uint8_t* p) const {
        std::memcpy(p, &FLow, 2);
        p[2] = FHigh;
    }

private:
    uint32_t FW0, FW1, FW2;
    uint16_t FLow;
    uint8_t FHigh;
};

// Kept out of line: inlined, the thread-local clip's address is looked up again for every pixel.
[[gnu::noinline]] void PaintFill(const TSurface& s, const TRowClip& clip, const TPoint* pts, int n, int fillMode, uint32_t color, int y0,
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

[[gnu::noinline]] void PaintOutline(const TSurface& s, const TRowClip& clip, const TPoint* pts, int n, uint32_t color) {
    const TRect bounds = clip.Bounds();
    if (bounds.IsEmpty()) return;
    const TSolidPixels pixels(color);
    for (int i = 0; i < n; ++i) {
        const TPoint a = pts[i], b = pts[(i + 1) % n];
        // Without a clip every pixel within the bounds is visible.
        if (clip.Whole())
            ThinLinePixels(a.X, a.Y, b.X, b.Y, bounds, [&](int x, int y, int64_t) { pixels.Pixel(s.At(x, y)); });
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
    rows.Reset(s.Width, s.Height, clip, y0, y1);
    if (style.Fill) PaintFill(s, rows, pts, n, style.FillMode, style.FillColor, y0, y1);
    if (style.Outline) PaintOutline(s, rows, pts, n, style.OutlineColor);
}
