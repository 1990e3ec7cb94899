// The anti-alias canvas: its state, pixel mixing and smoothed lines.
#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "Sources/TeeAntiAlias.h"
#include "Sources/TeeAntiAlias/PenMix.h"
#include "platform/graphics/Bitmap.h"
#include "platform/rtl/Rounding.h"

namespace {

// Floor of a coordinate, pushed far out of every bitmap when it does not fit an int.
int FloorToInt(float v) {
    constexpr float far = 1e9f;
    const float c = std::clamp(v, -far, far);
    const int t = static_cast<int>(c);
    return float(t) > c ? t - 1 : t;
}

// The steps of a line along its major axis from the lower end a0 to a1 within lo..hi: the
// next step First and the coordinate across the line before it (a fractional start is
// carried to a clipped first step directly).
struct TSteps {
    int64_t First, End;
    float Before;
    TSteps(int64_t a0, int64_t a1, float b0, float g, int lo, int hi)
        : First(std::max<int64_t>(a0 + 1, lo)), End(std::min<int64_t>(a1, hi)), Before(b0 + g * float(First - 1 - a0)) {}
};

// Steps of a line wholly inside the buffer and the clip, along x (AlongX) or y, straight into
// the buffer's rows (origin o). They stop at a pair carried out of lo..hi across the line by
// the rounding of a long line, leaving it to the checked steps. w1, w2: the last weights.
// The mixer and the weights are locals: a pixel written through a byte pointer could be any
// object the loop reads.
template <bool Solid, bool AlongX>
void BufferSteps(TSteps& s, float g, const TAntiAliasCanvas::TPenDots& dots, TPenMix mix, TRGB* const* rows,
                 TPoint o, int lo, int hi, float& w1, float& w2) {
    float b = s.Before, last1 = w1, last2 = w2;
    int64_t a = s.First;
    for (; a < s.End; ++a) {
        const float next = b + g;
        if constexpr (!Solid) {
            if (!TAntiAliasCanvas::DotAt(dots, int(a))) {
                b = next;
                continue;
            }
        }
        // Within +-2^26 here: the floor without FloorToInt's bounds, the same value.
        const int t = static_cast<int>(next);
        const int bi = t - int(float(t) > next);
        if (bi < lo || bi > hi) break;
        b = next;
        last1 = b - float(bi);
        last2 = 1 - last1;
        if constexpr (AlongX) {
            mix.PairInto(rows[bi + o.Y] + (a + o.X), last1, rows[bi + 1 + o.Y] + (a + o.X), last2);
        } else {
            TRGB* pixel = rows[a + o.Y] + (bi + o.X);
            mix.PairInto(pixel, last1, pixel + 1, last2);
        }
    }
    s.First = a;
    s.Before = b;
    w1 = last1;
    w2 = last2;
}

}  // namespace

TAntiAliasCanvas::~TAntiAliasCanvas() {
    if (Tool) Tool->CanvasGone(this);
}

void TAntiAliasCanvas::SetAntiAlias(TAntiAlias value) {
    if (FAntiAlias == value) return;
    FAntiAlias = value;
    Recompute();
    if (View3DOptions) View3DOptions->Repaint();
}

void TAntiAliasCanvas::Recompute() {
    FActive = FAntiAlias == aaYes && !Metafiling && FUseBuffer;
    if (FActive && FBitmap) TeeCalcLines(FLines, FBitmap);
    else FLines.clear();
    FLinesWidth = FLines.empty() ? 0 : FBitmap->GetWidth();
}

TRect TAntiAliasCanvas::InitWindow(TCanvas* destCanvas, TView3DOptions* view, TColor backColor, bool is3D,
                                   const TRect& bounds) {
    const TRect r = TTeeCanvas3D::InitWindow(destCanvas, view, backColor, is3D, bounds);
    Recompute();
    return r;
}

void TAntiAliasCanvas::SetUseBuffer(bool value) {
    TTeeCanvas3D::SetUseBuffer(value);
    Recompute();
}

void TAntiAliasCanvas::SetBitmap(TBitmap* bitmap) {
    TTeeCanvas3D::SetBitmap(bitmap);
    Recompute();
}

void TAntiAliasCanvas::AssignVisiblePenColor(TPen* pen, TColor colour) {
    TTeeCanvas3D::AssignVisiblePenColor(pen, colour);
    FSavedColor = ColorToRGB(GetMonochrome() ? clBlack : colour);
    TChartPen* chartPen = ChartPenOf(pen);
    FSmallDots = chartPen && chartPen->GetSmallDots();
}

bool TAntiAliasCanvas::Smoothing() const { return FActive && FCanvas && FPen->GetMode() == pmCopy; }

void TAntiAliasCanvas::Prepare(const TRect& area) {
    FShapeArea = {};
    FPenRGB = RGBValue(FSavedColor);
    FTarget = {};
    FTarget.Origin = FCanvas->GetViewportOrg();
    const bool rows = !FLines.empty() && FBitmap && FCanvas == FBitmap->Canvas();
    if (rows) {
        // The bitmap may have been resized since the window was initialised.
        const int h = FBitmap->GetHeight(), w = FBitmap->GetWidth();
        if (FLines.size() != size_t(h) || FLinesWidth != w ||
            FLines[0] != reinterpret_cast<TRGB*>(FBitmap->ScanLine(0))) {
            TeeCalcLines(FLines, FBitmap);
            FLinesWidth = w;
        }
        FTarget.Rows = FLines.data();
        FTarget.Width = w;
        FTarget.Height = h;
        FTarget.Visible = {-FTarget.Origin.X, -FTarget.Origin.Y, SubSat(w, FTarget.Origin.X),
                           SubSat(h, FTarget.Origin.Y)};
    } else {
        FTarget.Visible = FCanvas->GetClipBox();
    }
    // One test of the clip for the whole operation where it holds all the pixels it can
    // reach; pixel by pixel otherwise.
    // Beyond the bitmap the rows refuse a pixel themselves, and so do the platform's pixel calls.
    TRect reach = area;
    if (FCanvas->GetMapMode() != MM_TEXT || (rows && !IntersectRect(reach, area, FTarget.Visible))) return;
    TRegion clip;
    if (!FCanvas->GetClipRgn(clip)) {
        FTarget.AllVisible = true;
        return;
    }
    OffsetRect(reach, FTarget.Origin.X, FTarget.Origin.Y);
    FTarget.AllVisible = FBoxInClip.Holds(clip, reach);
}

void TAntiAliasCanvas::PrepareLine(const TRect& area) {
    const TRect& s = FShapeArea;
    if (area.Left >= s.Left && area.Top >= s.Top && area.Right <= s.Right && area.Bottom <= s.Bottom &&
        !s.IsEmpty()) {
        FPenRGB = RGBValue(FSavedColor);
        return;
    }
    Prepare(area);
}

void TAntiAliasCanvas::BlendColor1(int x, int y) {
    Prepare({x, y, x + 1, y + 1});
    Blend(x, y, Weight1);
}

void TAntiAliasCanvas::BlendColor2(int x, int y) {
    Prepare({x, y, x + 1, y + 1});
    Blend(x, y, Weight2);
}

void TAntiAliasCanvas::Blend(int x, int y, float w) {
    // The first row and column stay as they are, with or without the buffer's rows.
    if (x <= 0 || y <= 0 || !Visible(x, y)) return;
    if (FTarget.Rows) {
        const int64_t dx = int64_t(x) + FTarget.Origin.X, dy = int64_t(y) + FTarget.Origin.Y;
        if (dx <= 0 || dy <= 0 || dx >= FTarget.Width || dy >= FTarget.Height) return;
        TPenMix(FPenRGB).Into(FTarget.Rows[dy][dx], w);
        return;
    }
    const TColor old = GetPixel(x, y);
    if (old == CLR_INVALID) return;
    SetPixel(x, y, RGB(PenMixChannel(FPenRGB.Red, GetRValue(old), w), PenMixChannel(FPenRGB.Green, GetGValue(old), w),
                       PenMixChannel(FPenRGB.Blue, GetBValue(old), w)));
}

bool TAntiAliasCanvas::Visible(int x, int y) const { return FTarget.AllVisible || FCanvas->PtVisible(x, y); }

void TAntiAliasCanvas::Plot(int x, int y) {
    if (!Visible(x, y)) return;
    if (FTarget.Rows) {
        const int64_t dx = int64_t(x) + FTarget.Origin.X, dy = int64_t(y) + FTarget.Origin.Y;
        if (dx < 0 || dy < 0 || dx >= FTarget.Width || dy >= FTarget.Height) return;
        FTarget.Rows[dy][dx] = FPenRGB;
        return;
    }
    SetPixel(x, y, FSavedColor);
}

void TAntiAliasCanvas::GetPenDots(TPenDots& dots, bool& solid) const {
    static constexpr TPenDots small{true, false, true, false, true, false, true, false};
    static constexpr TPenDots dash{true, true, true, false, true, true, true, false};
    static constexpr TPenDots dot{true, true, false, false, true, true, false, false};
    static constexpr TPenDots dashDot{true, true, true, false, true, false, true, false};
    solid = false;
    if (FSmallDots) {
        dots = small;
        return;
    }
    switch (FPen->GetStyle()) {
    case psDash: dots = dash; break;
    case psDot: dots = dot; break;
    case psDashDot:
    case psDashDotDot: dots = dashDot; break;
    default:
        dots.fill(true);
        solid = true;
    }
}

void TAntiAliasCanvas::MoveTo(int x, int y) {
    FPenPos = {x, y};
    TTeeCanvas3D::MoveTo(x, y);
}

void TAntiAliasCanvas::LineTo(int x, int y) {
    const int64_t dx = int64_t(x) - FPenPos.X, dy = int64_t(y) - FPenPos.Y;
    if (!Smoothing() || FPen->GetStyle() == psClear || dx == 0 || dy == 0) {
        TTeeCanvas3D::LineTo(x, y);
        FPenPos = {x, y};
        return;
    }
    if (const int width = FPen->GetWidth(); width > 1) {
        WideLine(x, y, width);
        return;
    }
    if (!FSmallDots) FSavedColor = ColorToRGB(FPen->GetColor());
    SmoothLine(FPenPos, {x, y});
    MoveTo(x, y);
}

void TAntiAliasCanvas::LinesTo(const TPoint* points, int count) {
    if (count <= 0) return;
    if (Smoothing()) {
        // One clip test for the whole run, as for a shape's outline.
        int64_t left = FPenPos.X, top = FPenPos.Y, right = FPenPos.X, bottom = FPenPos.Y;
        for (int i = 0; i < count; ++i) {
            left = std::min<int64_t>(left, points[i].X);
            right = std::max<int64_t>(right, points[i].X);
            top = std::min<int64_t>(top, points[i].Y);
            bottom = std::max<int64_t>(bottom, points[i].Y);
        }
        const TRect area = Around(left, top, right, bottom, 1);
        Prepare(area);
        const TSavedValue<TRect> shape(FShapeArea, area);
        for (int i = 0; i < count; ++i) LineTo(points[i].X, points[i].Y);
        return;
    }
    TTeeCanvas3D::LinesTo(points, count);
    FPenPos = points[count - 1];
}

void TAntiAliasCanvas::WideLine(int x, int y, int width) {
    const TPoint from = FPenPos;
    // Lines side by side across the direction of the line; the outer two are smoothed.
    const bool sideways = std::abs(int64_t(y) - from.Y) > std::abs(int64_t(x) - from.X);
    {
        FPen->SetWidth(1);
        const TScopeExit restore([&] { FPen->SetWidth(width); });
        for (int k = 0; k < width; ++k) {
            const int shift = k - width / 2;
            const int sx = sideways ? shift : 0, sy = sideways ? 0 : shift;
            std::optional<TSmoothingOff> inner;
            if (k > 0 && k < width - 1) inner.emplace(this);
            MoveTo(AddSat(from.X, sx), AddSat(from.Y, sy));
            LineTo(AddSat(x, sx), AddSat(y, sy));
        }
    }
    MoveTo(x, y);
}

bool TAntiAliasCanvas::InBuffer(const TRect& area) const {
    // Below 2^24 the steps' coordinate across a line stays far within an int.
    constexpr int64_t small = int64_t{1} << 24;
    const TPoint o = FTarget.Origin;
    return FTarget.Rows && FTarget.AllVisible && area.Left >= 1 && area.Top >= 1 && area.Right < small &&
           area.Bottom < small && int64_t(area.Left) + o.X >= 1 && int64_t(area.Top) + o.Y >= 1 &&
           int64_t(area.Right) + o.X < FTarget.Width && int64_t(area.Bottom) + o.Y <= FTarget.Height;
}

void TAntiAliasCanvas::SmoothLine(TPoint from, TPoint to) {
    const TRect area = Around(from.X, from.Y, to.X, to.Y, 1);
    PrepareLine(area);
    TPenDots dots;
    bool solid = false;
    GetPenDots(dots, solid);
    SmoothSteps(from, to, InBuffer(area) ? &area : nullptr, dots, solid);
}

void TAntiAliasCanvas::SmoothSteps(TPoint from, TPoint to, const TRect* inBuffer, const TPenDots& dots, bool solid) {
    // Steps along the major axis from the lower end; the pixel pair straddling the line at
    // each step shares the pen colour by distance. In a and b below, a runs along the major
    // axis and b across it.
    const int64_t dx = int64_t(to.X) - from.X, dy = int64_t(to.Y) - from.Y;
    const bool alongX = std::abs(dx) > std::abs(dy);
    if (alongX ? dx < 0 : dy < 0) std::swap(from, to);
    const TPoint a0 = alongX ? from : TPoint{from.Y, from.X}, a1 = alongX ? to : TPoint{to.Y, to.X};
    const float g = float(a1.Y - int64_t(a0.Y)) / float(a1.X - int64_t(a0.X));
    const TRect& v = FTarget.Visible;
    TSteps steps(a0.X, a1.X, float(a0.Y), g, alongX ? v.Left : v.Top, alongX ? v.Right : v.Bottom);
    if (inBuffer) {
        const TPenMix mix(FPenRGB);
        const int lo = alongX ? inBuffer->Top : inBuffer->Left;
        const int hi = (alongX ? inBuffer->Bottom : inBuffer->Right) - 2;
        TRGB* const* rows = FTarget.Rows;
        const TPoint o = FTarget.Origin;
        if (alongX && solid) BufferSteps<true, true>(steps, g, dots, mix, rows, o, lo, hi, Weight1, Weight2);
        else if (alongX) BufferSteps<false, true>(steps, g, dots, mix, rows, o, lo, hi, Weight1, Weight2);
        else if (solid) BufferSteps<true, false>(steps, g, dots, mix, rows, o, lo, hi, Weight1, Weight2);
        else BufferSteps<false, false>(steps, g, dots, mix, rows, o, lo, hi, Weight1, Weight2);
    }
    if (steps.First < steps.End) CheckedSteps(steps.First, steps.End, steps.Before, g, alongX, dots, solid);
    if (inBuffer) {
        FTarget.Rows[from.Y + FTarget.Origin.Y][from.X + FTarget.Origin.X] = FPenRGB;
        FTarget.Rows[to.Y + FTarget.Origin.Y][to.X + FTarget.Origin.X] = FPenRGB;
    } else {
        Plot(from.X, from.Y);
        Plot(to.X, to.Y);
    }
}

void TAntiAliasCanvas::CheckedSteps(int64_t first, int64_t end, float b, float g, bool alongX, const TPenDots& dots,
                                    bool solid) {
    for (int64_t a = first; a < end; ++a) {
        b += g;
        if (!solid && !DotAt(dots, int(a))) continue;
        const int bi = FloorToInt(b);
        Weight1 = b - float(bi);
        Weight2 = 1 - Weight1;
        if (alongX) {
            Blend(int(a), bi, Weight1);
            Blend(int(a), bi + 1, Weight2);
        } else {
            Blend(bi, int(a), Weight1);
            Blend(bi + 1, int(a), Weight2);
        }
    }
}

void TAntiAliasCanvas::Polyline(const TPoint* points, int high) {
    if (!Smoothing() || high < 0) {
        TTeeCanvas3D::Polyline(points, high);
        return;
    }
    MoveTo(points[0]);
    for (int i = 1; i <= high; ++i) LineTo(points[i]);
}

void TAntiAliasCanvas::GradientFill(const TRect& rect, TColor startColor, TColor endColor,
                                    TGradientDirection direction, int balance, int radialX, int radialY) {
    const TSmoothingOff off(this);
    TTeeCanvas3D::GradientFill(rect, startColor, endColor, direction, balance, radialX, radialY);
}
