// Two-colour gradient fills of TTeeCanvas3D by pattern blits and lines rather than per pixel.
#include "Sources/ReZadozu/GradientFill.h"

#include <algorithm>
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

// A column grows from the fixed edge and a row grows along the moving edge, one pixel a step.
void FillCorner(TCanvas* dc, const TRect& r, bool fromTop, TColor c0, TColor c1, int balance) {
    const int w = r.Width(), h = r.Height();
    TBandBrush brush(dc, c0, c1, std::max(1, w + h), balance);
    int x = 0, y = 0;
    int e = fromTop ? r.Top : r.Bottom;
    do {
        brush.Step(x + y);
        // A rectangle taller than wide keeps stepping after the last column: nothing more is
        // painted to the right of it.
        if (x < w) {
            if (fromTop) brush.Fill(r.Left + x, r.Top, 1, e - r.Top);
            else brush.Fill(r.Left + x, e, 1, r.Bottom - e);
        }
        if (y < h) {
            ++y;
            const int length = std::min(x + 1, w);
            if (fromTop) {
                brush.Fill(r.Left, e, length, 1);
                if (e < r.Bottom) ++e;
            } else {
                brush.Fill(r.Left, e - 1, length, 1);
                if (e > r.Top) --e;
            }
        }
        if (x < w) ++x;
    } while (y < h || x < w);
}

// Frames one pixel wide from the border inwards.
void FillFromCenter(TCanvas* dc, const TRect& r, TColor c0, TColor c1, int balance) {
    const int w = r.Width(), h = r.Height();
    const int hw = w / 2, hh = h / 2;
    const int n = std::max(1, hw + hh);
    TBandBrush brush(dc, c0, c1, n, balance);
    int i = 0, j = 0;
    do {
        brush.Step(i + j);
        brush.Fill(r.Left + i, r.Top + j, 1, h - 2 * j);
        brush.Fill(r.Right - i - 1, r.Top + j, 1, h - 2 * j);
        brush.Fill(r.Left + i, r.Top + j, w - 2 * i, 1);
        brush.Fill(r.Left + i, r.Bottom - j - 1, w - 2 * i, 1);
        if (j < hh) ++j;
        if (i < hw) ++i;
    } while (j < hh || i < hw);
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
// and are not drawn.
void FillDiagonal(TTeeCanvas* canvas, TRect r, bool up, TColor c0, TColor c1, int balance) {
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
    TPoint p{r.Left, up ? r.Bottom : r.Top};
    TPoint q = p;
    for (int i = 0; i <= steps; ++i) {
        pen->SetColor(TeeGradientStepColor(c0, c1, static_cast<int>(int64_t(n) * i / total), n, balance));
        canvas->Line(p, q);
        if (q.X < r.Right) ++q.X;
        else if (up && q.Y > r.Top) --q.Y;
        else if (!up && q.Y < r.Bottom) ++q.Y;
        if (up && p.Y > r.Top) --p.Y;
        else if (!up && p.Y < r.Bottom) ++p.Y;
        else if (p.X < r.Right) ++p.X;
    }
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
    switch (direction) {
        case gdTopBottom: case gdBottomTop: FillBands(FCanvas, r, true, c0, c1, balance); break;
        case gdLeftRight: case gdRightLeft: FillBands(FCanvas, r, false, c0, c1, balance); break;
        case gdFromTopLeft: FillCorner(FCanvas, r, true, c0, c1, balance); break;
        case gdFromBottomLeft: FillCorner(FCanvas, r, false, c0, c1, balance); break;
        case gdFromCenter: FillFromCenter(FCanvas, r, c0, c1, balance); break;
        case gdDiagonalUp: FillDiagonal(this, r, true, c0, c1, balance); break;
        case gdDiagonalDown: FillDiagonal(this, r, false, c0, c1, balance); break;
        case gdRadial: break;
    }
}
