// Two-colour gradient fills of TTeeCanvas3D by pattern blits and lines rather than per pixel.
#include "Sources/ReZadozu/GradientFill.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

#include "Sources/ReZadozu/Canvas.h"
#include "Sources/ReZadozu/Gradient.h"
#include "Sources/ReZadozu/Utils.h"
#include "platform/rtl/Rounding.h"

TRGB RGBValue(TColor colour) { return {GetBValue(colour), GetGValue(colour), GetRValue(colour)}; }

void RGBValue(TColor colour, uint8_t& red, uint8_t& green, uint8_t& blue) {
    red = GetRValue(colour);
    green = GetGValue(colour);
    blue = GetBValue(colour);
}

double TeeGradientBalance(int n, int balance, int i) {
    return std::pow((1.0 + i) / (1.0 + n), balance * 0.015 + 0.5);
}

namespace {

uint8_t Clamp(int64_t v) { return static_cast<uint8_t>(std::clamp<int64_t>(v, 0, 255)); }

uint8_t StepChannel(int start, int delta, int i, int n, int balance, double f) {
    if (balance == 50) return Clamp(start + int64_t(delta) * i / n);
    // A steep curve reaches infinity: saturate the offset before the start is added.
    return Clamp(std::clamp<int64_t>(RoundNearest64(delta * f), -255, 255) + start);
}

}  // namespace

TColor TeeGradientStepColor(TColor startRGB, TColor endRGB, int i, int n, int balance) {
    if (n < 1) n = 1;
    const double f = balance == 50 ? 0.0 : TeeGradientBalance(n, balance, i);
    auto channel = [&](uint8_t s, uint8_t e) { return StepChannel(s, int(e) - int(s), i, n, balance, f); };
    return RGB(channel(GetRValue(startRGB), GetRValue(endRGB)), channel(GetGValue(startRGB), GetGValue(endRGB)),
               channel(GetBValue(startRGB), GetBValue(endRGB)));
}

namespace {

// The solid brush the blits paint with; recoloured only when the colour changes, and put
// back as it was (with the background settings a brush change touches) at the end.
class TBandBrush {
public:
    TBandBrush(TCanvas* dc, TColor startRGB, TColor endRGB, int n, int balance)
        : FDC(dc), FStart(startRGB), FEnd(endRGB), FN(n), FBalance(balance) {
        FSaved.Assign(dc->Brush());
        FBkMode = dc->GetBkMode();
        FBkColor = dc->GetBkColor();
        dc->Brush()->SetBitmap(nullptr);
        dc->Brush()->SetStyle(bsSolid);
    }
    ~TBandBrush() {
        FDC->Brush()->Assign(&FSaved);
        FDC->SetBkMode(FBkMode);
        FDC->SetBkColor(FBkColor);
    }
    void Step(int i) {
        const TColor c = TeeGradientStepColor(FStart, FEnd, i, FN, FBalance);
        if (FHasLast && c == FLast) return;
        FLast = c;
        FHasLast = true;
        if (TeeSetDCBrushColor) TeeSetDCBrushColor(FDC, c);
        else FDC->Brush()->SetColor(c);
    }
    void Fill(int x, int y, int w, int h) {
        if (w > 0 && h > 0) FDC->PatBlt(x, y, w, h, cmPatCopy);
    }

private:
    TCanvas* FDC;
    TColor FStart, FEnd;
    int FN, FBalance;
    TBrush FSaved;
    int FBkMode = TRANSPARENT;
    TColor FBkColor = clWhite;
    TColor FLast = clBlack;
    bool FHasLast = false;
};

// Band 0 at the bottom (vertical) or right (horizontal) edge, growing inwards.
void FillBands(TCanvas* dc, const TRect& r, bool vertical, TColor c0, TColor c1, int balance) {
    const int size = vertical ? r.Height() : r.Width();
    const int across = vertical ? r.Width() : r.Height();
    const int bands = std::min(size, 256);
    const int n = bands - 1;
    if (n <= 0) return;
    TBandBrush brush(dc, c0, c1, n, balance);
    int prev = 0;
    for (int i = 0; i < bands; ++i) {
        const int next = static_cast<int>(int64_t(i + 1) * size / bands);
        brush.Step(i);
        if (vertical) brush.Fill(r.Left, r.Bottom - next, across, next - prev);
        else brush.Fill(r.Right - next, r.Top, next - prev, across);
        prev = next;
    }
}

// Half-open runs of step numbers. The fills below paint pixel by pixel, a step per pixel of
// the rectangle's size: only the steps that paint a pixel of the view are taken, in their
// order, so the work follows the view however large the rectangle.
struct TStepRun {
    int64_t From, To;
};

// Each step of the runs' union below count, once and in increasing order.
template <size_t N, class F> void ForEachStep(std::array<TStepRun, N> runs, int64_t count, F step) {
    std::sort(runs.begin(), runs.end(), [](const TStepRun& a, const TStepRun& b) { return a.From < b.From; });
    int64_t next = 0;
    for (const TStepRun& run : runs)
        for (next = std::max(next, run.From); next < std::min(run.To, count); ++next) step(static_cast<int>(next));
}

// Step k paints column k from the fixed edge and row k from the moving one; every pixel is
// painted once, so a step is wanted when its column or its row crosses the view.
void FillCorner(TCanvas* dc, const TRect& r, const TRect& view, bool fromTop, TColor c0, TColor c1, int balance) {
    const int w = r.Width(), h = r.Height();
    TBandBrush brush(dc, c0, c1, std::max(1, w + h), balance);
    const TStepRun columns{int64_t(view.Left) - r.Left, int64_t(view.Right) - r.Left};
    const TStepRun rows = fromTop ? TStepRun{int64_t(view.Top) - r.Top, int64_t(view.Bottom) - r.Top}
                                  : TStepRun{int64_t(r.Bottom) - view.Bottom, int64_t(r.Bottom) - view.Top};
    ForEachStep<2>({columns, rows}, std::max(w, h), [&](int k) {
        const int x = std::min(k, w), y = std::min(k, h);
        brush.Step(x + y);
        // A rectangle taller than wide keeps stepping after the last column: nothing more is
        // painted to the right of it.
        if (x < w) brush.Fill(r.Left + x, fromTop ? r.Top : r.Bottom - y, 1, y);
        if (y < h) brush.Fill(r.Left, fromTop ? r.Top + y : r.Bottom - y - 1, std::min(x + 1, w), 1);
    });
}

// Frames one pixel wide from the border inwards. A frame's pixels stay unless a later frame
// paints them; the last painter of a pixel of the view lies on one of its lines (column t
// from either side or row t from either end), or is the last frame.
void FillFromCenter(TCanvas* dc, const TRect& r, const TRect& view, TColor c0, TColor c1, int balance) {
    const int w = r.Width(), h = r.Height();
    const int hw = w / 2, hh = h / 2;
    const int n = std::max(1, hw + hh);
    TBandBrush brush(dc, c0, c1, n, balance);
    const int frames = std::max({1, hw, hh});
    const std::array<TStepRun, 5> runs{{{int64_t(view.Left) - r.Left, int64_t(view.Right) - r.Left},
                                        {int64_t(r.Right) - view.Right, int64_t(r.Right) - view.Left},
                                        {int64_t(view.Top) - r.Top, int64_t(view.Bottom) - r.Top},
                                        {int64_t(r.Bottom) - view.Bottom, int64_t(r.Bottom) - view.Top},
                                        {frames - 1, frames}}};
    ForEachStep(runs, frames, [&](int t) {
        const int i = std::min(t, hw), j = std::min(t, hh);
        brush.Step(i + j);
        brush.Fill(r.Left + i, r.Top + j, 1, h - 2 * j);
        brush.Fill(r.Right - i - 1, r.Top + j, 1, h - 2 * j);
        brush.Fill(r.Left + i, r.Top + j, w - 2 * i, 1);
        brush.Fill(r.Left + i, r.Bottom - j - 1, w - 2 * i, 1);
    });
    // Odd in both directions the frames stop one pixel short of the centre.
    if (w % 2 == 1 && h % 2 == 1) {
        brush.Step(n);
        brush.Fill(r.Left + hw, r.Top + hh, 1, 1);
    }
}

// Lines at 45 degrees between two points walking round the rectangle from one corner: Q
// along the first horizontal edge then down or up the right edge, P along the left edge then
// the other horizontal edge. Each point moves while its coordinate is short of the limit, so
// it stops on R.Right, R.Top or R.Bottom itself; the end points of the lines (Q) lie there
// and are not drawn. Line i holds the pixels i diagonal steps from the corner: only those
// crossing the view are drawn.
void FillDiagonal(TTeeCanvas* canvas, TRect r, const TRect& view, bool up, TColor c0, TColor c1, int balance) {
    if (!up) --r.Bottom;
    TPen* pen = canvas->Pen();
    TPen saved;
    saved.Assign(pen);
    pen->SetWidth(1);
    pen->SetStyle(psSolid);
    pen->SetMode(pmCopy);
    const int w = r.Width(), h = r.Height();
    const int total = w + h;
    const int steps = total - 1;
    const int n = std::max(1, std::min(255, steps));
    // The diagonal step of the view's nearest and farthest corners, a pixel of slack each way.
    const int64_t across = int64_t(view.Left) - r.Left;
    const int64_t first = across + (up ? int64_t(r.Bottom) - view.Bottom : int64_t(view.Top) - r.Top);
    const int64_t last = across + int64_t(view.Width()) + (up ? int64_t(r.Bottom) - view.Top : int64_t(view.Bottom) - r.Top);
    const int sign = up ? -1 : 1;
    const int start = up ? r.Bottom : r.Top;
    ForEachStep<1>({{{first - 1, last + 1}}}, int64_t(steps) + 1, [&](int i) {
        const int py = std::min(i, h), qx = std::min(i, w);
        const TPoint p{r.Left + std::min(i - py, w), start + sign * py};
        const TPoint q{r.Left + qx, start + sign * std::min(i - qx, h)};
        pen->SetColor(TeeGradientStepColor(c0, c1, static_cast<int>(int64_t(n) * i / total), n, balance));
        canvas->Line(p, q);
    });
    pen->Assign(&saved);
}

}  // namespace

void TTeeCanvas3D::GradientFill(const TRect& rect, TColor startColor, TColor endColor, TGradientDirection direction,
                                int balance, int radialX, int radialY) {
    const TRect r = OrientRectangle(rect);
    if (r.IsEmpty()) return;
    // Past the platform's coordinate range (2^27) the step counts would overflow.
    constexpr int64_t maxExtent = int64_t(1) << 27;
    if (int64_t(r.Right) - r.Left > maxExtent || int64_t(r.Bottom) - r.Top > maxExtent) return;
    if (direction == gdRadial) {
        TCustomTeeGradient radial;
        radial.SetDirection(gdRadial);
        radial.SetStartColor(startColor);
        radial.SetEndColor(endColor);
        radial.SetBalance(balance);
        radial.SetRadialX(radialX);
        radial.SetRadialY(radialY);
        radial.DrawRadial(this, r);
        return;
    }
    switch (direction) {
        case gdBottomTop: case gdRightLeft: case gdFromCenter: case gdFromTopLeft: case gdFromBottomLeft:
            std::swap(startColor, endColor);
            break;
        default:
            break;
    }
    const TColor c0 = ColorToRGB(startColor), c1 = ColorToRGB(endColor);
    TRect view;
    if (!IntersectRect(view, r, Reach())) return;
    switch (direction) {
        case gdTopBottom: case gdBottomTop: FillBands(FCanvas, r, true, c0, c1, balance); break;
        case gdLeftRight: case gdRightLeft: FillBands(FCanvas, r, false, c0, c1, balance); break;
        case gdFromTopLeft: FillCorner(FCanvas, r, view, true, c0, c1, balance); break;
        case gdFromBottomLeft: FillCorner(FCanvas, r, view, false, c0, c1, balance); break;
        case gdFromCenter: FillFromCenter(FCanvas, r, view, c0, c1, balance); break;
        case gdDiagonalUp: FillDiagonal(this, r, view, true, c0, c1, balance); break;
        case gdDiagonalDown: FillDiagonal(this, r, view, false, c0, c1, balance); break;
        case gdRadial: break;
    }
}
