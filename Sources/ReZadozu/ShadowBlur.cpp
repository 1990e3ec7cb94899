// Smooth shadows: the shape rendered into a private bitmap, blurred by a separable integer
// kernel whose radius is the offset, and multiplied into the canvas's buffer.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "Sources/ReZadozu/Canvas.h"
#include "platform/graphics/Bitmap.h"
#include "platform/graphics/CanvasRecorder.h"
#include "platform/rtl/Rounding.h"

namespace {

constexpr int kWeightScale = 100000;
// The smallest kernel base: at 1 the kernel would be flat, below it would grow outwards.
constexpr double kMinBlurBase = 1.01;

struct TSums {
    int64_t B = 0, G = 0, R = 0, Weight = 0;
    void Add(const uint8_t* px, int w) {
        B += int64_t(w) * px[0];
        G += int64_t(w) * px[1];
        R += int64_t(w) * px[2];
        Weight += w;
    }
};

// Which pixels a pass works on: all for a whole shape, else the right and bottom bands
// (for a rectangle the rest is covered by the shape drawn over its shadow). The horizontal
// pass reaches extra rows up, the vertical taps read them.
struct TBands {
    bool Whole;
    int FirstColumn, FirstRow;
    bool Covers(int x, int y) const { return Whole || x >= FirstColumn || y >= FirstRow; }
};

}  // namespace

std::vector<int> TeeShadowKernel(int radius, double blur) {
    if (radius <= 0) return {kWeightScale};
    if (!(blur > kMinBlurBase)) blur = kMinBlurBase;
    std::vector<int> weights(size_t(2) * size_t(radius) + 1);
    for (size_t k = 0; k < weights.size(); ++k) {
        const double d = double(k) - radius;
        weights[k] = RoundNearest(std::pow(blur, -(d * d) / radius) * kWeightScale);
    }
    return weights;
}

void TeeShadowSmooth(TBitmap* bitmap, TBitmap* back, int left, int top, int width, int height, int horizRadius,
                     int vertRadius, double blur, bool whole, TCanvas3D* canvas, bool clip) {
    if (!bitmap || width <= 0 || height <= 0) return;
    // A radius past the coordinate range fits no bitmap: its kernel and offsets would overflow.
    constexpr int64_t maxRadius = int64_t(1) << 27;
    if (std::abs(int64_t(horizRadius)) > maxRadius || std::abs(int64_t(vertRadius)) > maxRadius) return;
    width = std::min(width, bitmap->GetWidth());
    height = std::min(height, bitmap->GetHeight());
    if (horizRadius < 0) {
        horizRadius = -horizRadius;
        left = ClampToInt(int64_t(left) - 2 * int64_t(horizRadius));
        whole = true;
    }
    if (vertRadius < 0) {
        vertRadius = -vertRadius;
        top = ClampToInt(int64_t(top) - 2 * int64_t(vertRadius));
        whole = true;
    }
    const std::vector<int> hk = TeeShadowKernel(horizRadius, blur);
    const std::vector<int> vk = TeeShadowKernel(vertRadius, blur);
    const int hr = hk.size() > 1 ? horizRadius : 0, vr = vk.size() > 1 ? vertRadius : 0;

    const int x0 = left < 0 ? ClampToInt(-int64_t(left)) : 0;
    const int x1 = (back ? std::min<int64_t>(width, int64_t(back->GetWidth()) - left) : width) - 1;
    const int y0 = top < 0 ? ClampToInt(-int64_t(top)) : 0;
    const int y1 = (back ? std::min<int64_t>(height, int64_t(back->GetHeight()) - top) : height) - 1;
    if (x0 > x1 || y0 > y1) return;

    const TBands vertical{whole, width - (2 * hr + 1), height - (2 * vr + 1)};
    const TBands horizontal{whole, vertical.FirstColumn, vertical.FirstRow - vr};

    // Horizontal pass into a work matrix, over every row the vertical taps may read.
    const size_t stride = size_t(width) * 3;
    std::vector<uint8_t> work(stride * size_t(height), 255);
    const int hy0 = std::max(0, y0 - vr), hy1 = std::min(height - 1, y1 + vr);
    for (int y = hy0; y <= hy1; ++y) {
        const uint8_t* src = bitmap->ScanLine(y);
        uint8_t* out = work.data() + stride * size_t(y);
        for (int x = x0; x <= x1; ++x) {
            if (!horizontal.Covers(x, y)) continue;
            TSums s;
            const int k0 = std::max(0, hr - x), k1 = std::min<int64_t>(int64_t(hk.size()), int64_t(width) - x + hr);
            for (int k = k0; k < k1; ++k) s.Add(src + 3 * size_t(x - hr + k), hk[size_t(k)]);
            if (s.Weight == 0) continue;
            out[3 * size_t(x)] = uint8_t(s.B / s.Weight);
            out[3 * size_t(x) + 1] = uint8_t(s.G / s.Weight);
            out[3 * size_t(x) + 2] = uint8_t(s.R / s.Weight);
        }
    }

    // Vertical pass, written into back (darkening it) or into the bitmap.
    TCanvas* clipCanvas = clip && canvas ? canvas->ReferenceCanvas() : nullptr;
    for (int y = y0; y <= y1; ++y) {
        uint8_t* dest = back ? back->ScanLine(y + top) : bitmap->ScanLine(y);
        const int k0 = std::max(0, vr - y), k1 = std::min<int64_t>(int64_t(vk.size()), int64_t(height) - y + vr);
        for (int x = x0; x <= x1; ++x) {
            if (!vertical.Covers(x, y)) continue;
            if (clipCanvas && !clipCanvas->PtVisible(x + left, y + top)) continue;
            TSums s;
            for (int k = k0; k < k1; ++k) s.Add(work.data() + stride * size_t(y - vr + k) + 3 * size_t(x), vk[size_t(k)]);
            if (s.Weight == 0) continue;
            uint8_t* d = back ? dest + 3 * size_t(x + left) : dest + 3 * size_t(x);
            if (back) {
                // The blurred shadow multiplies what lies under it: white keeps it.
                const double scale = 255.0 * double(s.Weight);
                d[0] = uint8_t(RoundNearest(double(d[0]) * double(s.B) / scale));
                d[1] = uint8_t(RoundNearest(double(d[1]) * double(s.G) / scale));
                d[2] = uint8_t(RoundNearest(double(d[2]) * double(s.R) / scale));
            } else {
                d[0] = uint8_t(RoundNearest(double(s.B) / double(s.Weight)));
                d[1] = uint8_t(RoundNearest(double(s.G) / double(s.Weight)));
                d[2] = uint8_t(RoundNearest(double(s.R) / double(s.Weight)));
            }
        }
    }
}

bool TTeeShadow::ValidCanvas(TCanvas3D* canvas) {
    auto* c = dynamic_cast<TTeeCanvas3D*>(canvas);
    if (!c || !c->Bitmap()) return false;
    TCanvas* target = c->ReferenceCanvas();
    // Only while it draws into that bitmap, at its origin, and records nothing.
    return target && target == c->Bitmap()->Canvas() && !target->GetRecorder() && target->GetViewportOrg() == TPoint{};
}

void TTeeShadow::DrawSmooth(TCanvas3D* canvas, const TRect& r, bool isPolygon, bool isEllipse, int roundSize,
                            const TPoint* points, int high) {
    auto* c = dynamic_cast<TTeeCanvas3D*>(canvas);
    if (!c || !c->Bitmap()) return;
    const int h = std::abs(FHorizSize), v = std::abs(FVertSize);
    const int width = ClampToInt(std::max<int64_t>(1, int64_t(r.Right) + 1 - r.Left + 2 * int64_t(h)));
    const int height = ClampToInt(std::max<int64_t>(1, int64_t(r.Bottom) + 1 - r.Top + 2 * int64_t(v)));
    TBitmap shape(width, height);
    TCanvas* sc = shape.Canvas();
    sc->Brush()->SetColor(FColor);
    sc->Brush()->SetStyle(bsSolid);
    sc->Pen()->SetStyle(psClear);
    // Every shape sits h, v inside the bitmap, so the blur has room on each side and the
    // shadow lands offset once.
    if (isPolygon && points && high >= 0) {
        std::vector<TPoint> moved(points, points + high + 1);
        for (TPoint& p : moved) p = {p.X + h, p.Y + v};
        sc->Polygon(moved);
    } else if (isEllipse) {
        sc->Ellipse(h, v, width - h, height - v);
    } else if (roundSize != 0) {
        sc->RoundRect(h, v, width - h, height - v, roundSize, roundSize);
    } else {
        sc->Rectangle(h, v, width - h, height - v);
    }
    const double base = (FSmoothBlur + 180) / 100.0;
    const bool whole = isPolygon || isEllipse || WholeShape || roundSize != 0;
    TeeShadowSmooth(&shape, c->Bitmap(), r.Left, r.Top, width, height, FHorizSize, FVertSize, base, whole, canvas,
                    FClip);
}
