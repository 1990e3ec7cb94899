#pragma once
// Inside of the canvas: the pixel surface, paints (solid, hatch, pattern with a raster
// operation) and the span writer that clips everything against the surface and the clip
// region. Shared by the canvas's topic files and the graphics that draw themselves.

#include <algorithm>
#include <cstdint>
#include <vector>

#include "platform/graphics/Bitmap.h"
#include "platform/graphics/Canvas.h"
#include "platform/graphics/RasterShapes.h"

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
    uint8_t* At(int x, int y) const { return Bits + static_cast<size_t>(y) * Stride + static_cast<size_t>(x) * kPixelBytes; }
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
    // The pixels of box: its one-pixel rim in *edge and the rest in *inside (either may be
    // null: not painted). One clip lookup a row; none under a clip of one rectangle.
    void Box(const TRect& box, const TPaint* edge, const TPaint* inside);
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

namespace CanvasDetail {

// ThinLinePixels along its major axis m (the other, n): m steps one pixel at a time over
// [mLo, mHi), n follows the line within [nLo, nHi); fn(m, n, i) for step i. Each use is the
// one body of its caller's loop, so it is kept inline as when each axis had its own copy.
template <class Fn>
[[gnu::always_inline]] inline void ThinLineAlongMajor(int m0, int n0, int m1, int n1, int mLo, int mHi, int nLo, int nHi, Fn&& fn) {
    const int64_t dm = static_cast<int64_t>(m1) - m0, dn = static_cast<int64_t>(n1) - n0;
    const int64_t adm = dm < 0 ? -dm : dm, adn = dn < 0 ? -dn : dn;
    const int sm = dm < 0 ? -1 : 1, sn = dn < 0 ? -1 : 1;
    // Ties round towards the start when that is the smaller coordinate, away from it otherwise.
    const int64_t bias = sn > 0 ? 1 : 0;
    int64_t iFrom = 0, iTo = adm;  // [iFrom, iTo)
    if (sm > 0) {
        iFrom = std::max<int64_t>(iFrom, static_cast<int64_t>(mLo) - m0);
        iTo = std::min<int64_t>(iTo, static_cast<int64_t>(mHi) - m0);
    } else {
        iFrom = std::max<int64_t>(iFrom, static_cast<int64_t>(m0) - (static_cast<int64_t>(mHi) - 1));
        iTo = std::min<int64_t>(iTo, static_cast<int64_t>(m0) - mLo + 1);
    }
    // The quotient (2 i adn + adm - bias) / (2 adm) stepped without dividing: the numerator
    // grows by 2 adn <= 2 adm per pixel, so the quotient by at most one.
    const int64_t d = 2 * adm, step = 2 * adn;
    int64_t q = 0, r = 0;
    if (iFrom < iTo) {
        const int64_t n = 2 * iFrom * adn + adm - bias;
        // A line starting inside the bounds starts below one step: no division.
        q = n < d ? 0 : n / d;
        r = n < d ? n : n % d;
    }
    // The line's minor coordinates all inside the bounds (the usual case): no per-pixel checks.
    if (std::min(n0, n1) >= nLo && std::max(n0, n1) < nHi) {
        // Both coordinates stepped, not multiplied out: they stay within the bounds.
        int m = static_cast<int>(m0 + sm * iFrom), nn = static_cast<int>(n0 + sn * q);
        for (int64_t i = iFrom; i < iTo; ++i, r += step, m += sm) {
            if (r >= d) {
                r -= d;
                nn += sn;
            }
            fn(m, nn, i);
        }
        return;
    }
    for (int64_t i = iFrom; i < iTo; ++i, r += step) {
        if (r >= d) {
            r -= d;
            ++q;
        }
        const int64_t nn = n0 + sn * q;
        if (nn < nLo || nn >= nHi) {
            if ((sn > 0 && nn >= nHi) || (sn < 0 && nn < nLo)) break;
            continue;
        }
        fn(static_cast<int>(m0 + sm * i), static_cast<int>(nn), i);
    }
}

}  // namespace CanvasDetail

template <class Fn> void ThinLinePixels(int x0, int y0, int x1, int y1, const TRect& bounds, Fn&& fn) {
    const int64_t dx = static_cast<int64_t>(x1) - x0, dy = static_cast<int64_t>(y1) - y0;
    const int64_t adx = dx < 0 ? -dx : dx, ady = dy < 0 ? -dy : dy;
    if (adx == 0 && ady == 0) return;
    if (adx >= ady)
        CanvasDetail::ThinLineAlongMajor(x0, y0, x1, y1, bounds.Left, bounds.Right, bounds.Top, bounds.Bottom,
                                         [&fn](int x, int y, int64_t i) { fn(x, y, i); });
    else
        CanvasDetail::ThinLineAlongMajor(y0, x0, y1, x1, bounds.Top, bounds.Bottom, bounds.Left, bounds.Right,
                                         [&fn](int y, int x, int64_t i) { fn(x, y, i); });
}
