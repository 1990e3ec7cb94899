// The fast smooth-shadow blur against the straightforward per-pixel one it replaced, kept
// here as the reference: every byte must match over a table of shapes, sizes, radii, blur
// bases, offsets, colours and clips.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <vector>

#include "Sources/ReZadozu.h"
#include "platform/graphics/Bitmap.h"
#include "platform/rtl/Rounding.h"

namespace {

// Collects weighted channel sums and the weight actually used, so that taps cut off at an edge can
// be divided out. The sums are 64 bits wide because 85 taps of weight 100000 on a value of 255
// would already overflow 32 bits.
struct TRefSums {
    int64_t B = 0, G = 0, R = 0, Weight = 0;
    void Add(const uint8_t* px, int w) {
        B += int64_t(w) * px[0];
        G += int64_t(w) * px[1];
        R += int64_t(w) * px[2];
        Weight += w;
    }
};

// The L-shaped part of the bitmap that shows beside the shape for a positive offset: the columns
// on the right and the rows at the bottom. With width 19 and radius 4 the first column is 19 - 9 =
// 10.
struct TRefBands {
    bool Whole;
    int FirstColumn, FirstRow;
    bool Covers(int x, int y) const { return Whole || x >= FirstColumn || y >= FirstRow; }
};

// Blurs in two passes: rows of bitmap go through the horizontal kernel into work, then columns of
// work go through the vertical kernel onto back, or into bitmap itself when back is null. Being
// separable, this costs one row and one column of taps per pixel instead of a full square.
void ReferenceShadowSmooth(TBitmap* bitmap, TBitmap* back, int left, int top, int width, int height, int horizRadius,
                           int vertRadius, double blur, bool whole, TCanvas3D* canvas, bool clip) {
    if (!bitmap || width <= 0 || height <= 0) return;
    constexpr int64_t maxRadius = int64_t(1) << 27;
    // Widened before abs because the lowest int has no positive counterpart. Past this check,
    // negating a radius and doubling it as a 64-bit value cannot overflow.
    if (std::abs(int64_t(horizRadius)) > maxRadius || std::abs(int64_t(vertRadius)) > maxRadius) return;
    width = std::min(width, bitmap->GetWidth());
    height = std::min(height, bitmap->GetHeight());
    // The bitmap carries a margin of one radius on both sides, so moving it from +r to -r shifts
    // it by 2 * r: left 10 with radius -4 becomes 2. The shadow then shows on the left or top,
    // which the bands do not describe, so the whole bitmap is processed.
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
    const std::vector<int> hk = TeeShadowKernel(horizRadius, blur);
    const std::vector<int> vk = TeeShadowKernel(vertRadius, blur);
    // A kernel of a single weight has no side taps, so the reach used for indexing must be 0 to
    // match it.
    const int hr = hk.size() > 1 ? horizRadius : 0, vr = vk.size() > 1 ? vertRadius : 0;
    // Columns are limited to those that land on the target. At left -6 the loop starts at 6; at
    // left 30 on a back 45 wide, a bitmap 40 wide stops at column 14. Both ends are inclusive, and
    // an empty range returns below.
    const int x0 = left < 0 ? SubSat(0, left) : 0;
    const int x1 = (back ? std::min<int64_t>(width, int64_t(back->GetWidth()) - left) : width) - 1;
    const int y0 = top < 0 ? SubSat(0, top) : 0;
    const int y1 = (back ? std::min<int64_t>(height, int64_t(back->GetHeight()) - top) : height) - 1;
    if (x0 > x1 || y0 > y1) return;
    const TRefBands vertical{whole, width - (2 * hr + 1), height - (2 * vr + 1)};
    // The vertical pass reads vr rows above its first row, so these must be blurred horizontally
    // as well. With height 29 and radius 3 the bottom band starts at row 22 and this one at row
    // 19.
    const TRefBands horizontal{whole, vertical.FirstColumn, vertical.FirstRow - vr};
    const size_t stride = size_t(width) * 3;
    // Packed at three bytes per pixel, unlike the bitmaps, which step by kPixelBytes. It starts
    // white so that a pixel the first pass skips does not darken anything.
    std::vector<uint8_t> work(stride * size_t(height), 255);
    // Only the rows that the vertical pass can reach are prepared.
    const int hy0 = std::max(0, y0 - vr), hy1 = std::min(height - 1, y1 + vr);
    for (int y = hy0; y <= hy1; ++y) {
        const uint8_t* src = bitmap->ScanLine(y);
        uint8_t* out = work.data() + stride * size_t(y);
        for (int x = x0; x <= x1; ++x) {
            if (!horizontal.Covers(x, y)) continue;
            TRefSums s;
            // Trims the kernel to taps inside the row. At x = 0 with radius 3, k runs from 3 to 6
            // in a wide enough row, reading pixels 0 to 3.
            const int k0 = std::max(0, hr - x), k1 = std::min<int64_t>(int64_t(hk.size()), int64_t(width) - x + hr);
            for (int k = k0; k < k1; ++k) s.Add(src + kPixelBytes * size_t(x - hr + k), hk[size_t(k)]);
            if (s.Weight == 0) continue;
            // This pass truncates while the second one rounds. The comparison is byte for byte, so
            // the two must not be made alike here.
            out[3 * size_t(x)] = uint8_t(s.B / s.Weight);
            out[3 * size_t(x) + 1] = uint8_t(s.G / s.Weight);
            out[3 * size_t(x) + 2] = uint8_t(s.R / s.Weight);
        }
    }
    // Stays null unless clipping is asked for and a canvas is given, which turns the visibility
    // test below off.
    TCanvas* clipCanvas = clip && canvas ? canvas->ReferenceCanvas() : nullptr;
    for (int y = y0; y <= y1; ++y) {
        // Writing into bitmap is harmless at this point, because the second pass takes its input
        // from work alone.
        uint8_t* dest = back ? back->ScanLine(y + top) : bitmap->ScanLine(y);
        const int k0 = std::max(0, vr - y), k1 = std::min<int64_t>(int64_t(vk.size()), int64_t(height) - y + vr);
        for (int x = x0; x <= x1; ++x) {
            if (!vertical.Covers(x, y)) continue;
            if (clipCanvas && !clipCanvas->PtVisible(x + left, y + top)) continue;
            TRefSums s;
            for (int k = k0; k < k1; ++k)
                s.Add(work.data() + stride * size_t(y - vr + k) + 3 * size_t(x), vk[size_t(k)]);
            if (s.Weight == 0) continue;
            uint8_t* d = back ? dest + kPixelBytes * size_t(x + left) : dest + kPixelBytes * size_t(x);
            if (back) {
                // Multiplies the target by the blurred colour as a fraction of 255: a target of
                // 200 under an average of 51 gives 200 * 51 / 255 = 40. White therefore leaves the
                // target as it was.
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

// The shape as the smooth shadow renders it, drawn by the canvas.
void ReferenceDrawSmoothRect(TTeeShadow& s, TTeeCanvas3D& canvas, const TRect& r, bool whole, int roundSize) {
    // The margins use magnitudes, while the signed sizes go on to the blur, which does the
    // shifting. A rectangle from 10 to 20 with size 4 gives a width of 20 + 1 - 10 + 8 = 19, with
    // the shape drawn from 4 to 15. A reversed rectangle would give a negative width and is held
    // at 1.
    const int h = std::abs(s.GetHorizSize()), v = std::abs(s.GetVertSize());
    const int width = ClampToInt(std::max<int64_t>(1, int64_t(r.Right) + 1 - r.Left + 2 * int64_t(h)));
    const int height = ClampToInt(std::max<int64_t>(1, int64_t(r.Bottom) + 1 - r.Top + 2 * int64_t(v)));
    TBitmap shape(width, height);
    TCanvas* sc = shape.Canvas();
    sc->Brush()->SetColor(s.GetColor());
    sc->Brush()->SetStyle(bsSolid);
    sc->Pen()->SetStyle(psClear);
    if (roundSize != 0) sc->RoundRect(h, v, width - h, height - v, roundSize, roundSize);
    else sc->Rectangle(h, v, width - h, height - v);
    // The blur base is 1.8 for a SmoothBlur of 0 and 2.5 for 70. A rounded shape is blurred whole,
    // because shadow also shows at its cut corners, outside the two straight bands.
    ReferenceShadowSmooth(&shape, canvas.Bitmap(), r.Left, r.Top, width, height, s.GetHorizSize(), s.GetVertSize(),
                          (s.GetSmoothBlur() + 180) / 100.0, whole || roundSize != 0, &canvas, s.GetClip());
}

// A fixed seed makes every run use the same bytes. The state carries over from call to call, so
// adding or removing a table row changes the noise of all the rows after it.
uint32_t gSeed = 12345;
uint8_t NextByte() {
    gSeed = gSeed * 1103515245u + 12345u;
    return uint8_t(gSeed >> 16);
}

// The pattern stays between 150 and 249, bright enough for darkening to show: x = 1, k = 2, y = 10
// gives 150 + (35 + 30) % 100 = 215. Only the three colour bytes are written.
void Fill(TBitmap& b, bool noise) {
    for (int y = 0; y < b.GetHeight(); ++y) {
        uint8_t* row = b.ScanLine(y);
        for (int x = 0; x < b.GetWidth(); ++x)
            for (int k = 0; k < 3; ++k)
                row[kPixelBytes * x + k] = noise ? NextByte() : uint8_t(150 + ((3 * x + k) * 7 + y * 3) % 100);
    }
}

// Noise, flat rows repeated, and a shape on white: what the blur sees and what it skips.
void Source(TBitmap& b, int kind) {
    if (kind == 0) {
        Fill(b, true);
        return;
    }
    Fill(b, false);
    if (kind == 1) {
        for (int y = 0; y < b.GetHeight(); ++y) std::copy_n(b.ScanLine(0), b.GetWidth() * kPixelBytes, b.ScanLine(y));
        return;
    }
    b.Canvas()->Brush()->SetColor(clWhite);
    b.Canvas()->FillRect({0, 0, b.GetWidth(), b.GetHeight()});
    b.Canvas()->Brush()->SetColor(TColor(0x4080C0));
    b.Canvas()->Pen()->SetStyle(psClear);
    b.Canvas()->Ellipse(2, 1, b.GetWidth() - 1, b.GetHeight() - 2);
}

// Sizes are compared first so that no scan line is read past its end. The rows are compared over
// all kPixelBytes of a pixel, not just the colour.
bool SamePixels(const TBitmap& a, const TBitmap& b) {
    if (a.GetWidth() != b.GetWidth() || a.GetHeight() != b.GetHeight()) return false;
    for (int y = 0; y < a.GetHeight(); ++y)
        if (!std::equal(a.ScanLine(y), a.ScanLine(y) + a.GetWidth() * kPixelBytes, b.ScanLine(y))) return false;
    return true;
}

TEST(ShadowBlurEquivalence, MatchesThePerPixelBlurOverATable) {
    struct TSize {
        int W, H;
    };
    // The small sizes are narrower than most kernels. At width 5 and radius 9 the first band
    // column is 5 - 19 = -14, so the bands cover everything and the taps are cut on both sides.
    const TSize sizes[] = {{1, 1}, {5, 3}, {13, 40}, {40, 13}, {31, 29}};
    // Covers a zero radius in one direction, unequal radii and negative ones in one or both
    // directions.
    const TSize radii[] = {{0, 0}, {1, 1}, {3, 3}, {4, 2}, {0, 5}, {-3, -3}, {2, -4}, {9, 9}};
    // On the 45 by 38 target the third offset hangs over the top left, and the fourth pushes the
    // larger shapes past the right and bottom. At -6,-3 the 5 by 3 shape misses the target
    // entirely and takes the early return when the radii are not negative.
    const TPoint offsets[] = {{0, 0}, {5, 7}, {-6, -3}, {30, 25}};
    for (const TSize& size : sizes)
        for (const TSize& radius : radii)
            for (double blur : {1.8, 1.0, 3.5})
                for (bool whole : {false, true})
                    for (int kind : {0, 1, 2})
                        for (int target = 0; target < 5; ++target) {
                            SCOPED_TRACE(testing::Message() << size.W << "x" << size.H << " radius " << radius.W
                                                            << "," << radius.H << " blur " << blur << " whole "
                                                            << whole << " kind " << kind << " target " << target);
                            TBitmap shape(size.W, size.H);
                            Source(shape, kind);
                            TBitmap shape2(size.W, size.H);
                            // Copied rather than generated again, since a second call to Source
                            // would draw different noise.
                            for (int y = 0; y < size.H; ++y)
                                std::copy_n(shape.ScanLine(y), size.W * kPixelBytes, shape2.ScanLine(y));
                            // Target 4 lies past the end of offsets, so this branch has to finish
                            // with continue before the table is indexed.
                            if (target == 4) {
                                // No back: the bitmap itself is blurred.
                                ReferenceShadowSmooth(&shape, nullptr, 0, 0, size.W, size.H, radius.W, radius.H, blur,
                                                      whole, nullptr, false);
                                TeeShadowSmooth(&shape2, nullptr, 0, 0, size.W, size.H, radius.W, radius.H, blur,
                                                whole, nullptr, false);
                                ASSERT_TRUE(SamePixels(shape, shape2));
                                continue;
                            }
                            TBitmap back(45, 38), back2(45, 38);
                            Fill(back, true);
                            for (int y = 0; y < 38; ++y) std::copy_n(back.ScanLine(y), 45 * kPixelBytes, back2.ScanLine(y));
                            const TPoint at = offsets[target];
                            ReferenceShadowSmooth(&shape, &back, at.X, at.Y, size.W, size.H, radius.W, radius.H, blur,
                                                  whole, nullptr, false);
                            TeeShadowSmooth(&shape2, &back2, at.X, at.Y, size.W, size.H, radius.W, radius.H, blur,
                                            whole, nullptr, false);
                            ASSERT_TRUE(SamePixels(back, back2));
                            // With a separate target the source is only read, so the two shapes
                            // must still agree afterwards.
                            ASSERT_TRUE(SamePixels(shape, shape2));
                        }
}

// A canvas drawing into its own buffer, over a pattern so that darkening shows everywhere.
struct TBufferedSurface {
    // Comes before Canvas so that the bitmap outlives the canvas drawing through it.
    TBitmap Bmp;
    TTeeCanvas3D Canvas;
    TBufferedSurface(int w, int h, bool flat) : Bmp(w, h) {
        Canvas.SetUseBuffer(true);
        Canvas.InitWindow(Bmp.Canvas(), nullptr, clWhite, false, {0, 0, w, h});
        Canvas.ResetState();
        // The pattern goes into the canvas's buffer, which can be filled only once InitWindow has
        // run; Bmp itself stays blank.
        if (!flat) Fill(*Canvas.Bitmap(), false);
    }
};

TEST(ShadowBlurEquivalence, RectangleShadowsMatchTheCanvasRenderedShape) {
    // Besides ordinary rectangles these include one of zero width, one with its corners reversed,
    // and two that run off the 90 by 80 surface.
    const TRect rects[] = {{10, 10, 20, 20}, {5, 8, 6, 9}, {12, 4, 12, 30}, {30, 30, 10, 10},
                           {-8, -6, 25, 18}, {40, 50, 95, 79}, {3, 3, 60, 70}};
    const TPoint sizes[] = {{3, 3}, {1, 1}, {5, 2}, {0, 4}, {-3, -3}, {4, -2}, {12, 12}};
    const TColor colours[] = {clBlack, TColor(0xC0C0C0), TColor(0x2050A0), clBtnShadow};
    for (const TRect& r : rects)
        for (const TPoint& size : sizes)
            for (const TColor colour : colours)
                for (int variant = 0; variant < 6; ++variant) {
                    SCOPED_TRACE(testing::Message() << "rect " << r.Left << "," << r.Top << "," << r.Right << ","
                                                    << r.Bottom << " size " << size.X << "," << size.Y << " colour "
                                                    << colour << " variant " << variant);
                    // Variant 0 is the plain case and each of the others changes one thing: 1
                    // clips, 2 blurs the whole shape, 3 rounds the corners, 4 raises the blur
                    // base, and 5 leaves the background white.
                    const bool clip = variant == 1, whole = variant == 2;
                    const int roundSize = variant == 3 ? 6 : 0;
                    const int smoothBlur = variant == 4 ? 70 : 0;
                    TBufferedSurface fast(90, 80, variant == 5), ref(90, 80, variant == 5);
                    // Both canvases get the same clip rectangle, because the reference asks its
                    // own canvas whether a pixel is visible.
                    for (TBufferedSurface* s : {&fast, &ref}) {
                        if (clip) s->Canvas.ReferenceCanvas()->IntersectClipRect({14, 9, 52, 41});
                    }
                    TTeeShadow shadow;
                    shadow.SetColor(colour);
                    shadow.SetHorizSize(size.X);
                    shadow.SetVertSize(size.Y);
                    shadow.SetSmooth(true);
                    shadow.SetClip(clip);
                    shadow.SetSmoothBlur(smoothBlur);
                    shadow.WholeShape = whole;
                    shadow.Draw(&fast.Canvas, r, 0, roundSize);
                    // A shadow with no offset draws nothing, so the reference has to be left out
                    // for that size as well.
                    if (size.X != 0 || size.Y != 0) ReferenceDrawSmoothRect(shadow, ref.Canvas, r, whole, roundSize);
                    ASSERT_TRUE(SamePixels(*fast.Canvas.Bitmap(), *ref.Canvas.Bitmap()));
                }
}

}  // namespace
