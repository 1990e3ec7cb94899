// Smooth shadows: the shape rendered into rows of pixels, blurred by a separable integer
// kernel whose radius is the offset, and multiplied into the canvas's buffer.
// A shape on white repeats its rows (a rectangle has two kinds), so each pass works once per
// run of equal rows and reuses the result for the rest of the run.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

#include "Sources/ReZadozu/Canvas.h"
#include "platform/graphics/Bitmap.h"
#include "platform/graphics/CanvasRecorder.h"
#include "platform/rtl/Rounding.h"

namespace {

constexpr int kWeightScale = 100000;
// The smallest kernel base: at 1 the kernel would be flat, below it would grow outwards.
constexpr double kMinBlurBase = 1.01;

// Which pixels are written: all for a whole shape, else the right and bottom bands (for a
// rectangle the rest is covered by the shape drawn over its shadow).
struct TBands {
    bool Whole;
    int FirstColumn, FirstRow;
    // The first column of row y that is written.
    int FirstOf(int x0, int y) const { return Whole || y >= FirstRow ? x0 : std::max(x0, FirstColumn); }
};

// Scratch past this size goes back after the shadow: one huge shape must not keep it.
constexpr size_t kKeptScratchBytes = size_t(4) << 20;

// Scratch memory kept between shadows: a legend draws dozens of them on every paint.
struct TBlurScratch {
    std::vector<uint8_t> Work;            // horizontally blurred rows, one per run of equal rows
    std::vector<int> RowOfWork;           // which of them each source row became
    std::vector<int64_t> B, G, R;         // the vertical sums of the current row
    // Per column, the last pixel darkened with the current sums and what it became: a band
    // over a flat background darkens the same pixel the same way row after row.
    std::vector<uint8_t> Under, Over;
    std::vector<int> UnderSums;           // which sums made Over
    std::vector<const uint8_t*> Source;   // the rows to blur
    std::vector<uint8_t> White, Filled;   // the rows of a rectangle's shadow
};

TBlurScratch& Scratch() {
    static thread_local TBlurScratch scratch;
    return scratch;
}

// The rows given land at Left, Top. They may be a window of a larger shape: EndX, EndY say where
// the whole shape ends, counted from the window's first column and row (its right and bottom
// bands depend on them).
struct TShadowArea {
    int Left, Top, Width, Height;
    int EndX = Width, EndY = Height;
};

int Weight(int64_t d, int radius, double blur) {
    return RoundNearest(std::pow(blur, -(double(d) * double(d)) / radius) * kWeightScale);
}

double KernelBase(double blur) { return blur > kMinBlurBase ? blur : kMinBlurBase; }

// How far from its centre the kernel's weights stay above zero: about the square root of the
// radius, so a shadow of a million pixels reads a few thousand of them around each pixel.
int KernelReach(int radius, double blur) {
    if (radius <= 0) return 0;
    blur = KernelBase(blur);
    // The weight falls below half a unit where d^2 / radius passes log(2 * scale) / log(blur).
    const double estimate = std::sqrt(double(radius) * std::log(2.0 * kWeightScale) / std::log(blur));
    int64_t reach = std::min<int64_t>(radius, int64_t(estimate) + 2);
    while (reach < radius && Weight(reach + 1, radius, blur) != 0) ++reach;
    while (reach > 0 && Weight(reach, radius, blur) == 0) --reach;
    return int(reach);
}

// The kernel's taps that weigh anything: the full kernel without its zero ends.
std::vector<int> TakenKernel(int radius, double blur) {
    if (radius <= 0) return {kWeightScale};
    blur = KernelBase(blur);
    const int reach = KernelReach(radius, blur);
    std::vector<int> weights(size_t(2) * size_t(reach) + 1);
    for (size_t k = 0; k < weights.size(); ++k) weights[k] = Weight(int64_t(k) - reach, radius, blur);
    return weights;
}

// The blur itself, over rows that may repeat (equal pointers or equal bytes).
void BlurRows(const std::vector<const uint8_t*>& rows, TBitmap* bitmap, TBitmap* back, TShadowArea a, int horizRadius,
              int vertRadius, double blur, bool whole, TCanvas3D* canvas, bool clip) {
    int left = a.Left, top = a.Top;
    const int width = a.Width, height = a.Height;
    if (horizRadius < 0) {
        horizRadius = -horizRadius;
        left = SubSat(left, 2 * int64_t(horizRadius));
        whole = true;
    }
    if (vertRadius < 0) {
        vertRadius = -vertRadius;
        top = SubSat(top, 2 * int64_t(vertRadius));
        whole = true;
    }
    // The offsets (hr, vr) place the shape; the taps (ht, vt) reach only as far as weights do.
    const std::vector<int> hk = TakenKernel(horizRadius, blur);
    const std::vector<int> vk = TakenKernel(vertRadius, blur);
    const int hr = horizRadius > 0 ? horizRadius : 0, vr = vertRadius > 0 ? vertRadius : 0;
    const int ht = int(hk.size() / 2), vt = int(vk.size() / 2);

    const int x0 = left < 0 ? SubSat(0, left) : 0;
    const int x1 = (back ? std::min<int64_t>(width, int64_t(back->GetWidth()) - left) : width) - 1;
    const int y0 = top < 0 ? SubSat(0, top) : 0;
    const int y1 = (back ? std::min<int64_t>(height, int64_t(back->GetHeight()) - top) : height) - 1;
    if (x0 > x1 || y0 > y1) return;

    const TBands vertical{whole, a.EndX - (2 * hr + 1), a.EndY - (2 * vr + 1)};
    TBlurScratch& sc = Scratch();

    // Horizontal pass, once per run of equal rows, over every row the vertical taps may read.
    // Every column is worked: the vertical taps read only columns of rows they cover anyway.
    // Source rows hold whole pixels; the work rows three bytes each.
    const size_t rowBytes = size_t(width) * kPixelBytes, stride = size_t(width) * 3;
    const int hy0 = std::max(0, y0 - vt), hy1 = std::min(height - 1, y1 + vt);
    sc.RowOfWork.assign(size_t(height), -1);
    int runs = 0;
    for (int y = hy0; y <= hy1; ++y) {
        const bool same = y > hy0 && (rows[size_t(y)] == rows[size_t(y) - 1] ||
                                      std::memcmp(rows[size_t(y)], rows[size_t(y) - 1], rowBytes) == 0);
        sc.RowOfWork[size_t(y)] = same ? runs - 1 : runs++;
    }
    if (sc.Work.size() < stride * size_t(runs)) sc.Work.resize(stride * size_t(runs));
    for (int y = hy0; y <= hy1; ++y) {
        if (y > hy0 && sc.RowOfWork[size_t(y)] == sc.RowOfWork[size_t(y) - 1]) continue;
        const uint8_t* src = rows[size_t(y)];
        uint8_t* out = sc.Work.data() + stride * size_t(sc.RowOfWork[size_t(y)]);
        for (int x = x0; x <= x1; ++x) {
            int64_t b = 0, g = 0, r = 0, weight = 0;
            const int k0 = std::max(0, ht - x), k1 = std::min<int64_t>(int64_t(hk.size()), int64_t(width) - x + ht);
            const uint8_t* px = src + kPixelBytes * (size_t(x) + size_t(k0) - size_t(ht));
            for (int k = k0; k < k1; ++k, px += kPixelBytes) {
                const int w = hk[size_t(k)];
                b += int64_t(w) * px[0];
                g += int64_t(w) * px[1];
                r += int64_t(w) * px[2];
                weight += w;
            }
            if (weight == 0) continue;
            out[3 * size_t(x)] = uint8_t(b / weight);
            out[3 * size_t(x) + 1] = uint8_t(g / weight);
            out[3 * size_t(x) + 2] = uint8_t(r / weight);
        }
    }

    // Vertical pass, written into back (darkening it) or into the bitmap. The sums of a row
    // whose taps read the same runs as the row before are the same sums.
    const size_t columns = size_t(x1) + 1;
    if (sc.B.size() < columns) {
        sc.B.resize(columns);
        sc.G.resize(columns);
        sc.R.resize(columns);
        sc.Under.resize(3 * columns);
        sc.Over.resize(3 * columns);
    }
    sc.UnderSums.assign(columns, -1);
    int sums = 0;
    TCanvas* clipCanvas = clip && canvas ? canvas->ReferenceCanvas() : nullptr;
    int summedY = -1, summedK0 = 0, summedK1 = 0, summedFrom = 0;
    for (int y = y0; y <= y1; ++y) {
        const int from = vertical.FirstOf(x0, y);
        if (from > x1) continue;
        const int k0 = std::max(0, vt - y), k1 = std::min<int64_t>(int64_t(vk.size()), int64_t(height) - y + vt);
        int64_t weight = 0;
        for (int k = k0; k < k1; ++k) weight += vk[size_t(k)];
        if (weight == 0) continue;
        bool reuse = summedY >= 0 && k0 == summedK0 && k1 == summedK1 && from >= summedFrom;
        for (int k = k0; reuse && k < k1; ++k)
            reuse = sc.RowOfWork[size_t(y - vt + k)] == sc.RowOfWork[size_t(summedY - vt + k)];
        if (!reuse) {
            const int firstRun = sc.RowOfWork[size_t(y - vt + k0)];
            bool oneRun = true;
            for (int k = k0; oneRun && k < k1; ++k) oneRun = sc.RowOfWork[size_t(y - vt + k)] == firstRun;
            if (oneRun) {
                const uint8_t* row = sc.Work.data() + stride * size_t(firstRun);
                for (int x = from; x <= x1; ++x) {
                    sc.B[size_t(x)] = weight * row[3 * size_t(x)];
                    sc.G[size_t(x)] = weight * row[3 * size_t(x) + 1];
                    sc.R[size_t(x)] = weight * row[3 * size_t(x) + 2];
                }
            } else {
                std::fill(sc.B.begin() + from, sc.B.begin() + x1 + 1, 0);
                std::fill(sc.G.begin() + from, sc.G.begin() + x1 + 1, 0);
                std::fill(sc.R.begin() + from, sc.R.begin() + x1 + 1, 0);
                // Taps on rows of one run read the same work row: their weights go in together.
                for (int k = k0; k < k1;) {
                    const int run = sc.RowOfWork[size_t(y - vt + k)];
                    int64_t w = 0;
                    for (; k < k1 && sc.RowOfWork[size_t(y - vt + k)] == run; ++k) w += vk[size_t(k)];
                    const uint8_t* row = sc.Work.data() + stride * size_t(run);
                    for (int x = from; x <= x1; ++x) {
                        sc.B[size_t(x)] += w * row[3 * size_t(x)];
                        sc.G[size_t(x)] += w * row[3 * size_t(x) + 1];
                        sc.R[size_t(x)] += w * row[3 * size_t(x) + 2];
                    }
                }
            }
            summedY = y;
            summedK0 = k0;
            summedK1 = k1;
            summedFrom = from;
            ++sums;
        }
        uint8_t* dest = back ? back->ScanLine(y + top) : bitmap->ScanLine(y);
        for (int x = from; x <= x1; ++x) {
            if (clipCanvas && !clipCanvas->PtVisible(x + left, y + top)) continue;
            const int64_t b = sc.B[size_t(x)], g = sc.G[size_t(x)], r = sc.R[size_t(x)];
            uint8_t* d = back ? dest + kPixelBytes * size_t(x + left) : dest + kPixelBytes * size_t(x);
            if (back) {
                uint8_t* under = sc.Under.data() + 3 * size_t(x);
                uint8_t* over = sc.Over.data() + 3 * size_t(x);
                if (sc.UnderSums[size_t(x)] == sums && std::memcmp(under, d, 3) == 0) {
                    std::memcpy(d, over, 3);
                    continue;
                }
                std::memcpy(under, d, 3);
                // The blurred shadow multiplies what lies under it: white keeps it.
                const double scale = 255.0 * double(weight);
                d[0] = uint8_t(RoundNearest(double(d[0]) * double(b) / scale));
                d[1] = uint8_t(RoundNearest(double(d[1]) * double(g) / scale));
                d[2] = uint8_t(RoundNearest(double(d[2]) * double(r) / scale));
                std::memcpy(over, d, 3);
                sc.UnderSums[size_t(x)] = sums;
            } else {
                d[0] = uint8_t(RoundNearest(double(b) / double(weight)));
                d[1] = uint8_t(RoundNearest(double(g) / double(weight)));
                d[2] = uint8_t(RoundNearest(double(r) / double(weight)));
            }
        }
    }
    if (sc.Work.size() > kKeptScratchBytes) std::vector<uint8_t>().swap(sc.Work);
}

// A radius past the coordinate range fits no bitmap: its kernel and offsets would overflow.
bool RadiiInRange(int horizRadius, int vertRadius) {
    constexpr int64_t maxRadius = int64_t(1) << 27;
    return std::abs(int64_t(horizRadius)) <= maxRadius && std::abs(int64_t(vertRadius)) <= maxRadius;
}

// The pixel a solid brush of this colour paints, as the canvas resolves it.
const uint8_t* BrushPixel(TColor colour) {
    static thread_local TColor known = clNone;
    static thread_local uint8_t pixel[3];
    if (colour != known || known == clNone) {
        TBitmap probe(1, 1);
        TCanvas* c = probe.Canvas();
        c->Brush()->SetColor(colour);
        c->Brush()->SetStyle(bsSolid);
        c->Pen()->SetStyle(psClear);
        c->Rectangle(0, 0, 2, 2);
        std::memcpy(pixel, probe.ScanLine(0), 3);
        known = colour;
    }
    return pixel;
}

// Shapes a bitmap could not hold go the bitmap's way, which refuses them.
bool BitmapFits(int width, int height) {
    constexpr int64_t maxPixels = int64_t(1) << 28, maxSide = int64_t(1) << 27;
    return int64_t(width) * height <= maxPixels && width <= maxSide && height <= maxSide;
}

// The window of a shape's bitmap that can change the picture: the columns and rows landing on
// it, widened by the kernel's reach (the blur reads no further). Landing is where the bitmap's
// first pixel goes; the window is empty when nothing lands.
struct TWindow {
    int X, Y, Width, Height;
};

TWindow LandingWindow(int64_t landX, int64_t landY, int width, int height, const TBitmap& back, int reachX,
                      int reachY) {
    auto span = [](int64_t land, int size, int64_t limit, int reach) {
        const int64_t first = std::max<int64_t>(0, -land - reach);
        const int64_t last = std::min<int64_t>(size, limit - land + reach);
        return std::pair<int, int>{int(std::min<int64_t>(first, size)), int(std::max<int64_t>(0, last - first))};
    };
    const auto [x, w] = span(landX, width, back.GetWidth(), reachX);
    const auto [y, h] = span(landY, height, back.GetHeight(), reachY);
    return {x, y, w, h};
}

void BlurBitmap(TBitmap* bitmap, TBitmap* back, TShadowArea a, int horizRadius, int vertRadius, double blur, bool whole,
                TCanvas3D* canvas, bool clip) {
    std::vector<const uint8_t*>& rows = Scratch().Source;
    rows.resize(size_t(a.Height));
    for (int y = 0; y < a.Height; ++y) rows[size_t(y)] = bitmap->ScanLine(y);
    BlurRows(rows, bitmap, back, a, horizRadius, vertRadius, blur, whole, canvas, clip);
}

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
    if (!RadiiInRange(horizRadius, vertRadius)) return;
    width = std::min(width, bitmap->GetWidth());
    height = std::min(height, bitmap->GetHeight());
    if (width <= 0 || height <= 0) return;
    BlurBitmap(bitmap, back, {left, top, width, height}, horizRadius, vertRadius, blur, whole, canvas, clip);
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
    const int h = ClampToInt(std::abs(int64_t(FHorizSize))), v = ClampToInt(std::abs(int64_t(FVertSize)));
    if (!RadiiInRange(FHorizSize, FVertSize)) return;
    const double base = (FSmoothBlur + 180.0) / 100.0;
    // The blur changes only pixels within its reach of the shape where the shadow lands:
    // elsewhere it multiplies by white. A shadow thrown out of the picture costs nothing.
    const int64_t reachX = int64_t(KernelReach(h, base)) + 1, reachY = int64_t(KernelReach(v, base)) + 1;
    const TBitmap* back = c->Bitmap();
    const TRect n = OrientRectangle(r);
    if (int64_t(n.Right) + 1 + FHorizSize + reachX <= 0 || int64_t(n.Left) + FHorizSize - reachX >= back->GetWidth() ||
        int64_t(n.Bottom) + 1 + FVertSize + reachY <= 0 || int64_t(n.Top) + FVertSize - reachY >= back->GetHeight())
        return;
    const int width = ClampToInt(std::max<int64_t>(1, int64_t(r.Right) + 1 - r.Left + 2 * int64_t(h)));
    const int height = ClampToInt(std::max<int64_t>(1, int64_t(r.Bottom) + 1 - r.Top + 2 * int64_t(v)));
    // A shape too big for any bitmap (a mark of margins at the integer's edge) has no smooth
    // shadow: refused here rather than out of the middle of a paint.
    if (!BitmapFits(width, height)) return;
    const bool whole = isPolygon || isEllipse || WholeShape || roundSize != 0;
    // Only the window of the shape that can reach the picture is drawn and blurred: a huge
    // shadow costs what the picture holds. A negative offset lands the bitmap twice as far back.
    const int64_t landX = int64_t(r.Left) - (FHorizSize < 0 ? 2 * int64_t(h) : 0);
    const int64_t landY = int64_t(r.Top) - (FVertSize < 0 ? 2 * int64_t(v) : 0);
    const TWindow w = LandingWindow(landX, landY, width, height, *back, KernelReach(h, base), KernelReach(v, base));
    if (w.Width <= 0 || w.Height <= 0) return;
    const TShadowArea area{AddSat(r.Left, w.X), AddSat(r.Top, w.Y), w.Width, w.Height, width - w.X, height - w.Y};
    // A reversed rectangle's box turns round in the canvas: it goes the canvas's way.
    const bool ordered = r.Right >= r.Left && r.Bottom >= r.Top;
    if (!isPolygon && !isEllipse && roundSize == 0 && ordered) {
        // A rectangle on white has two kinds of rows; the canvas leaves out the right and
        // bottom edge of a shape drawn with a clear pen.
        TBlurScratch& scratch = Scratch();
        scratch.White.assign(size_t(w.Width) * kPixelBytes, 255);
        scratch.Filled = scratch.White;
        const int fillRight = width - h - 1, fillBottom = height - v - 1;
        const bool filled = fillRight > h && fillBottom > v;
        if (filled) {
            const uint8_t* pixel = BrushPixel(FColor);
            for (int x = std::max(h, w.X); x < std::min(fillRight, w.X + w.Width); ++x)
                std::memcpy(scratch.Filled.data() + kPixelBytes * size_t(x - w.X), pixel, 3);
        }
        scratch.Source.resize(size_t(w.Height));
        for (int y = w.Y; y < w.Y + w.Height; ++y)
            scratch.Source[size_t(y - w.Y)] =
                filled && y >= v && y < fillBottom ? scratch.Filled.data() : scratch.White.data();
        BlurRows(scratch.Source, nullptr, c->Bitmap(), area, FHorizSize, FVertSize, base, whole, canvas, FClip);
        return;
    }
    TBitmap shape(w.Width, w.Height);
    TCanvas* sc = shape.Canvas();
    sc->Brush()->SetColor(FColor);
    sc->Brush()->SetStyle(bsSolid);
    sc->Pen()->SetStyle(psClear);
    // Every shape sits h, v inside the whole bitmap, so the blur has room on each side and the
    // shadow lands offset once; the window moves it back by its own corner.
    const int dx = h - w.X, dy = v - w.Y, right = width - h - w.X, bottom = height - v - w.Y;
    if (isPolygon && points && high >= 0) {
        std::vector<TPoint> moved(points, points + high + 1);
        for (TPoint& p : moved) p = {AddSat(p.X, dx), AddSat(p.Y, dy)};
        sc->Polygon(moved);
    } else if (isEllipse) {
        sc->Ellipse(dx, dy, right, bottom);
    } else if (roundSize != 0) {
        sc->RoundRect(dx, dy, right, bottom, roundSize, roundSize);
    } else {
        sc->Rectangle(dx, dy, right, bottom);
    }
    BlurBitmap(&shape, c->Bitmap(), area, FHorizSize, FVertSize, base, whole, canvas, FClip);
}
