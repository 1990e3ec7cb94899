#pragma once
// Inside of the canvas: the pixel surface, paints (solid, hatch, pattern with a raster
// operation) and the span writer that clips everything against the surface and the clip
// region. Shared by the canvas's topic files and the graphics that draw themselves.

#include <algorithm>
#include <cstdint>
#include <vector>

#include "platform/graphics/Canvas.h"
#include "platform/graphics/RasterShapes.h"

class TBitmap;

// The platform's binary raster operation codes (pen modes).
constexpr int R2_BLACK = 1;
constexpr int R2_NOP = 11;
constexpr int R2_COPYPEN = 13;
constexpr int R2_WHITE = 16;
int PenModeToRop2(TPenMode m);

struct TSurface {
    uint8_t* Bits = nullptr;
    int Width = 0;
    int Height = 0;
    int Stride = 0;
    bool Valid() const { return Bits && Width > 0 && Height > 0; }
    uint8_t* At(int x, int y) const { return Bits + static_cast<size_t>(y) * Stride + static_cast<size_t>(x) * 3; }
};

struct TPaint {
    enum TKind { Solid, Hatch, Pattern } Kind = Solid;
    uint32_t Color = 0;      // $00BBGGRR, resolved
    uint32_t Back = 0xFFFFFF;
    bool OpaqueBack = false;  // hatch gaps (and monochrome pattern background)
    TBrushStyle HatchStyle = bsSolid;
    const TBitmap* PatternBmp = nullptr;
    bool PatternMono = false;
    uint32_t PatternFore = 0;  // colour of black bits of a monochrome pattern
    int Rop2 = R2_COPYPEN;
    int OrgX = 0;  // device position of the pattern's origin
    int OrgY = 0;
};

bool HatchBit(TBrushStyle style, int x, int y);

// Writes spans and pixels to a surface through the clip region.
class TSpanWriter {
public:
    TSpanWriter(const TSurface& s, const TRegion* clip) : FS(s), FClip(clip) {}
    void Span(int y, int x0, int x1, const TPaint& p);
    void Rows(const TSpanRows& rows, const TPaint& p);
    bool Visible(int x, int y) const;
    const TSurface& Surface() const { return FS; }
    // Calls fn(x0, x1) for the visible parts of [x0, x1) on row y.
    template <class Fn> void ForVisible(int y, int x0, int x1, Fn&& fn) const;

private:
    TSurface FS;
    const TRegion* FClip;
    mutable size_t FBandHint = 0;
    void Raw(int y, int x0, int x1, const TPaint& p);
};

template <class Fn> void TSpanWriter::ForVisible(int y, int x0, int x1, Fn&& fn) const {
    if (y < 0 || y >= FS.Height) return;
    if (x0 < 0) x0 = 0;
    if (x1 > FS.Width) x1 = FS.Width;
    if (x1 <= x0) return;
    if (!FClip) {
        fn(x0, x1);
        return;
    }
    const auto& bands = FClip->Bands();
    if (bands.empty()) return;
    // Rows mostly come in order: the last band or the next one. Any other row (a new shape
    // elsewhere, under a clip of one band per row) is searched, not walked to.
    size_t h = FBandHint;
    const bool inHint = h < bands.size() && bands[h].Y0 <= y && y < bands[h].Y1;
    if (!inHint) {
        if (h + 1 < bands.size() && bands[h].Y1 <= y && y < bands[h + 1].Y1)
            ++h;
        else
            h = static_cast<size_t>(
                std::upper_bound(bands.begin(), bands.end(), y, [](int row, const auto& b) { return row < b.Y1; }) -
                bands.begin());
    }
    FBandHint = h;
    if (FBandHint >= bands.size() || bands[FBandHint].Y0 > y) return;
    for (const auto& s : bands[FBandHint].Spans) {
        if (s.X1 <= x0) continue;
        if (s.X0 >= x1) break;
        fn(s.X0 > x0 ? s.X0 : x0, s.X1 < x1 ? s.X1 : x1);
    }
}

// Thin-line rasteriser: the pixels from (x0, y0) towards (x1, y1), end point left out, only
// those inside `bounds`. fn(x, y, i) gets the step index i along the line. A line passing
// exactly between two pixels takes the one with the smaller coordinate, so a line lights the
// same pixels in both directions (but for its end points).
template <class Fn> void ThinLinePixels(int x0, int y0, int x1, int y1, const TRect& bounds, Fn&& fn);

// Dash state of a thin pen.
class TDashPattern {
public:
    TDashPattern() = default;
    explicit TDashPattern(const TPen& pen);
    bool Solid() const { return FRuns.empty(); }
    bool On(int64_t step) const;
    int Period() const { return FPeriod; }
private:
    std::vector<int> FRuns;  // on, off, on, off ...
    int FPeriod = 0;
};

class TCanvasAccess {
public:
    static TSurface SurfaceOf(const TCanvas& c);
    static const TRegion* ClipOf(const TCanvas& c);
    // Bitmap (part src) stretched into dest by nearest neighbour with a block raster operation;
    // transparent pixels of the given colour are left out.
    static void StretchBitmap(TCanvas& c, const TRect& dest, const TBitmap& bmp, const TRect& src, TCopyMode rop,
                              bool transparent, TColor transparentColor);
    static TPaint BrushPaint(const TCanvas& c, bool withRop);
    static TPaint PenPaint(const TCanvas& c);
    static TCanvas::Impl& State(TCanvas& c) { return *c.FImpl; }
    static const TCanvas::Impl& State(const TCanvas& c) { return *c.FImpl; }
};

// ---- implementation of the line template -------------------------------------------------

template <class Fn> void ThinLinePixels(int x0, int y0, int x1, int y1, const TRect& bounds, Fn&& fn) {
    const int64_t dx = static_cast<int64_t>(x1) - x0, dy = static_cast<int64_t>(y1) - y0;
    const int64_t adx = dx < 0 ? -dx : dx, ady = dy < 0 ? -dy : dy;
    const int sx = dx < 0 ? -1 : 1, sy = dy < 0 ? -1 : 1;
    if (adx == 0 && ady == 0) return;
    // Ties round towards the start when that is the smaller coordinate, away from it otherwise.
    const int64_t biasX = sx > 0 ? 1 : 0, biasY = sy > 0 ? 1 : 0;
    if (adx >= ady) {
        int64_t iFrom = 0, iTo = adx;  // [iFrom, iTo)
        if (sx > 0) {
            iFrom = std::max<int64_t>(iFrom, static_cast<int64_t>(bounds.Left) - x0);
            iTo = std::min<int64_t>(iTo, static_cast<int64_t>(bounds.Right) - x0);
        } else {
            iFrom = std::max<int64_t>(iFrom, static_cast<int64_t>(x0) - (static_cast<int64_t>(bounds.Right) - 1));
            iTo = std::min<int64_t>(iTo, static_cast<int64_t>(x0) - bounds.Left + 1);
        }
        // The quotient (2 i ady + adx - biasY) / (2 adx) stepped without dividing: the
        // numerator grows by 2 ady <= 2 adx per pixel, so the quotient by at most one.
        const int64_t d = 2 * adx, step = 2 * ady;
        int64_t q = 0, r = 0;
        if (iFrom < iTo) {
            const int64_t n = 2 * iFrom * ady + adx - biasY;
            // A line starting inside the bounds starts below one step: no division.
            q = n < d ? 0 : n / d;
            r = n < d ? n : n % d;
        }
        // The line's rows all inside the bounds (the usual case): no per-pixel checks.
        if (std::min(y0, y1) >= bounds.Top && std::max(y0, y1) < bounds.Bottom) {
            // Both coordinates stepped, not multiplied out: they stay within the bounds.
            int x = static_cast<int>(x0 + sx * iFrom), y = static_cast<int>(y0 + sy * q);
            for (int64_t i = iFrom; i < iTo; ++i, r += step, x += sx) {
                if (r >= d) {
                    r -= d;
                    y += sy;
                }
                fn(x, y, i);
            }
            return;
        }
        for (int64_t i = iFrom; i < iTo; ++i, r += step) {
            if (r >= d) {
                r -= d;
                ++q;
            }
            const int64_t y = y0 + sy * q;
            if (y < bounds.Top || y >= bounds.Bottom) {
                if ((sy > 0 && y >= bounds.Bottom) || (sy < 0 && y < bounds.Top)) break;
                continue;
            }
            fn(static_cast<int>(x0 + sx * i), static_cast<int>(y), i);
        }
    } else {
        int64_t iFrom = 0, iTo = ady;
        if (sy > 0) {
            iFrom = std::max<int64_t>(iFrom, static_cast<int64_t>(bounds.Top) - y0);
            iTo = std::min<int64_t>(iTo, static_cast<int64_t>(bounds.Bottom) - y0);
        } else {
            iFrom = std::max<int64_t>(iFrom, static_cast<int64_t>(y0) - (static_cast<int64_t>(bounds.Bottom) - 1));
            iTo = std::min<int64_t>(iTo, static_cast<int64_t>(y0) - bounds.Top + 1);
        }
        const int64_t d = 2 * ady, step = 2 * adx;
        int64_t q = 0, r = 0;
        if (iFrom < iTo) {
            const int64_t n = 2 * iFrom * adx + ady - biasX;
            // A line starting inside the bounds starts below one step: no division.
            q = n < d ? 0 : n / d;
            r = n < d ? n : n % d;
        }
        if (std::min(x0, x1) >= bounds.Left && std::max(x0, x1) < bounds.Right) {
            int x = static_cast<int>(x0 + sx * q), y = static_cast<int>(y0 + sy * iFrom);
            for (int64_t i = iFrom; i < iTo; ++i, r += step, y += sy) {
                if (r >= d) {
                    r -= d;
                    x += sx;
                }
                fn(x, y, i);
            }
            return;
        }
        for (int64_t i = iFrom; i < iTo; ++i, r += step) {
            if (r >= d) {
                r -= d;
                ++q;
            }
            const int64_t x = x0 + sx * q;
            if (x < bounds.Left || x >= bounds.Right) {
                if ((sx > 0 && x >= bounds.Right) || (sx < 0 && x < bounds.Left)) break;
                continue;
            }
            fn(static_cast<int>(x), static_cast<int>(y0 + sy * i), i);
        }
    }
}
