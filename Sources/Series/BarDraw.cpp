// How one bar is drawn: its rectangle, shadow and transparency, the thirteen shapes flat and in
// 3-D, the gradient, the bevel and the tick lines across it.
#include <algorithm>
#include <cmath>
#include <cstdint>

#include "Sources/ReZadozu.h"
#include "Sources/Series/BarSeries.h"
#include "platform/rtl/Rounding.h"
#include "platform/rtl/ScopeExit.h"

namespace {

// The shapes a shadow object can blur: rectangles.
bool RectangularStyle(TBarStyle style) { return style == bsRectangle || style == bsRectGradient || style == bsBevel; }

}  // namespace

// --- the bar's rectangle --------------------------------------------------------------------------

void TBarSeries::CalcBarBounds(int valueIndex, TRect& rect) {
    const int x = CalcXPos(valueIndex);
    TChartPen* pen = GetBarPen();
    const bool penShown = pen->GetVisible();
    // The sums are done in 64 bits and clamped once at the end, so a far-off bar cannot wrap
    // round.
    int64_t right;
    if (GetBarWidthPercent() == 100 && GetCustomBarSize() == 0 && GetMultiBar() != mbSelfStack) {
        // Bars touch their neighbours.
        const int64_t pw = penShown ? std::max(1, pen->GetWidth()) : 0;
        // On an inverted axis the neighbour to the right is the previous point, otherwise the next
        // one. The bar at the right end has no such neighbour and falls back on its own width.
        // With the next bar at 140, a pen 1 wide gives 141 and a pen 3 wide gives 140.
        if (GetHorizAxis() && GetHorizAxis()->GetInverted())
            right = valueIndex > 0 ? CalcXPos(valueIndex - 1) : x + int64_t(BarWidth) + pw;
        else
            right = (valueIndex < Count() - 1 ? CalcXPos(valueIndex + 1) : x + int64_t(BarWidth)) + 1 - pw / 2;
    } else {
        right = x + int64_t(BarWidth) + 1;
    }
    int top = CalcYPos(valueIndex), bottom = GetOriginPos(valueIndex);
    // Without a pen the platform leaves out the right and bottom edge.
    if (!penShown) {
        // The end lying lower on the screen grows by a pixel, which keeps the bar's direction. A
        // bar of zero height takes the other branch and comes out one pixel high, so it stays
        // visible.
        if (bottom > top) bottom = AddSat(bottom, 1);
        else top = AddSat(top, 1);
        ++right;
    }
    // The rectangle is not normalised: Top is the value and Bottom the origin, so a bar growing
    // downwards has Top greater than Bottom. Code that needs ordered edges must sort them itself.
    rect = {x, top, ClampToInt(right), bottom};
}

void THorizBarSeries::CalcBarBounds(int valueIndex, TRect& rect) {
    const int y = CalcYPos(valueIndex);
    TChartPen* pen = GetBarPen();
    const bool penShown = pen->GetVisible();
    int64_t bottom;
    if (GetBarWidthPercent() == 100 && GetCustomBarSize() == 0 && GetMultiBar() != mbSelfStack) {
        const int64_t pw = penShown ? pen->GetWidth() : 0;
        const bool inverted = GetVertAxis() && GetVertAxis()->GetInverted();
        // Screen Y grows downwards while a normal axis grows upwards, so the bar below this one is
        // the previous point, and the next one when the axis is inverted.
        const int next = inverted ? valueIndex + 1 : valueIndex - 1;
        bottom = next >= 0 && next < Count() ? CalcYPos(next) : y + int64_t(BarWidth) - pw;
    } else {
        bottom = y + int64_t(BarWidth) - 1;
    }
    int x = CalcXPos(valueIndex), origin = GetOriginPos(valueIndex);
    if (!penShown) {
        // A bar growing leftwards is widened at both ends: origin 100 and value 60 become 101 and
        // 59. A bar of zero length also comes this way and ends up two pixels long.
        if (origin >= x) {
            origin = AddSat(origin, 1);
            x = SubSat(x, 1);
        } else {
            x = AddSat(x, 1);
        }
        ++bottom;
    }
    // Left is the origin and Right the value, so a bar growing leftwards has Left greater than
    // Right.
    rect = {origin, y, x, ClampToInt(bottom)};
}

// --- one bar ------------------------------------------------------------------------------------

void TCustomBarSeries::DrawValue(int valueIndex) {
    TChartSeries::DrawValue(valueIndex);
    if (!FParent) return;
    // NormalBarColor and BarBounds are how the drawing methods below learn about the current bar.
    // Both must be set before any of them is called, and they hold good for this one point only.
    NormalBarColor = GetValueColor(valueIndex);
    // A point without a colour draws nothing at all, not even its shadow.
    if (NormalBarColor == clNone) return;
    BarBounds = CalcBarBounds(valueIndex);
    // The shadow comes first so that the bar covers the part lying under it.
    if (FShadow->GetVisible() && FShadow->GetSize() != 0) DrawShadow(valueIndex);
    DrawWithTransparency(valueIndex, FTransparency);
}

// A shadow that is not blurred is the bar itself drawn once more: the shared bounds and colours
// are changed, the usual drawing path runs, and the guard puts them back before DrawValue draws
// the real bar.
void TCustomBarSeries::DrawShadow(int valueIndex) {
    TChartPen* pen = GetBarPen();
    const TRect bar = BarBounds;
    // The bar's rectangle, colour and pen come back on every path.
    const TScopeExit restore([this, pen, bar, colour = NormalBarColor, penColour = pen->GetColor()] {
        BarBounds = bar;
        NormalBarColor = colour;
        pen->SetColor(penColour);
    });
    NormalBarColor = FShadow->GetColor();
    pen->SetColor(FShadow->GetColor());
    TCanvas3D* canvas = FParent->Canvas();
    if (FShadow->GetSmooth() && RectangularStyle(FBarStyle)) {
        // The shadow object offsets the shape it is given by itself.
        if (!FParent->GetView3D()) {
            FShadow->Draw(canvas, bar);
        } else if (FParent->GetView3DOptions()->GetOrthogonal()) {
            // In 3-D the shadow lies at the bar's back face. An orthogonal view keeps that face a
            // rectangle; the branch below needs its four projected corners.
            FShadow->Draw(canvas, canvas->CalcRect3D(bar, EndZ));
        } else {
            TPoint corners[4];
            canvas->FourPointsFromRect(bar, EndZ, corners);
            FShadow->Draw(canvas, corners, 3);
        }
        return;
    }
    // The shadow stands on the bar's origin, moved sideways and shortened at its end.
    const int h = FShadow->GetHorizSize(), v = FShadow->GetVertSize();
    TRect& r = BarBounds;
    if (MandatoryIsY()) {
        // For an upright bar from 10 to 30 across and 50 to 100 down, with both shadow sizes 5,
        // the shadow spans 15 to 35 across and 55 to 100 down.
        r.Left = AddSat(r.Left, h);
        r.Right = AddSat(r.Right, h);
        if (r.Bottom > r.Top) r.Top = AddSat(r.Top, v);
        else r.Bottom = SubSat(r.Bottom, v);
    } else {
        r.Top = AddSat(r.Top, v);
        r.Bottom = AddSat(r.Bottom, v);
        if (r.Right > r.Left) r.Right = AddSat(r.Right, h);
        else r.Left = SubSat(r.Left, h);
    }
    // The shadow brings its own transparency, independent of the bar's.
    DrawWithTransparency(valueIndex, FShadow->GetTransparency());
}

void TCustomBarSeries::DrawWithTransparency(int valueIndex, TTeeTransparency transparency) {
    TCanvas3D* canvas = FParent->Canvas();
    // Declared outside the condition so that it is still alive while DrawBar runs; inside the
    // block it would end before anything was drawn. With zero transparency it is never begun.
    TBlendScope blend;
    if (transparency >= 1) {
        TRect r = BarBounds;
        if (FParent->GetView3D()) {
            if (GetBarPen()->GetVisible()) {
                // The outline reaches past the right and bottom edges, so the blended region grows
                // by the pen's width to take it in.
                r.Right = AddSat(r.Right, GetBarPen()->GetWidth());
                r.Bottom = AddSat(r.Bottom, GetBarPen()->GetWidth());
            }
            // Front and back face both.
            const TRect front = OrientRectangle(canvas->CalcRect3D(r, StartZ));
            const TRect back = OrientRectangle(canvas->CalcRect3D(r, EndZ));
            // The union of both faces encloses the projected bar. A region of the front face alone
            // would leave out the sides and the back.
            r = {std::min(front.Left, back.Left), std::min(front.Top, back.Top), std::max(front.Right, back.Right),
                 std::max(front.Bottom, back.Bottom)};
        }
        blend.Begin(canvas, r, transparency);
    }
    // Sorting the ends gives DrawBar startPos <= endPos whichever way the bar grows: a bar with
    // Top 100 and Bottom 40 arrives as 40 and 100.
    const int a = Along({BarBounds.Left, BarBounds.Top}), b = Along({BarBounds.Right, BarBounds.Bottom});
    DrawBar(valueIndex, std::min(a, b), std::max(a, b));
}

void TCustomBarSeries::BarRectangle(int left, int top, int right, int bottom) {
    TCanvas3D* canvas = FParent->Canvas();
    TPen* pen = canvas->Pen();
    TBrush* brush = canvas->Brush();
    // Thin bars get special care only with a solid brush; with any other style the rectangle is
    // drawn as it stands.
    if (brush->GetStyle() == bsSolid) {
        const bool empty = left == right || top == bottom;
        // Without a pen the platform fills one pixel less each way: a bar one pixel thin would
        // vanish.
        const int64_t w = pen->GetStyle() == psClear ? 2 : pen->GetWidth();
        // The differences are taken in 64 bits because two far-apart int edges could overflow. A
        // bar 3 pixels wide with a pen of 4 is thin, and so is one 1 pixel wide with a hidden pen,
        // since 2 > 1.
        const bool thin = w > std::llabs(int64_t(right) - left) || w > std::llabs(int64_t(bottom) - top);
        if (empty || thin) {
            // On so thin a bar the outline covers the whole inside, so it takes the fill colour
            // and is switched on if hidden: the pen now draws the bar. The canvas keeps these
            // changes, so the middle line of a flat slanted cube is drawn with them too.
            pen->SetColor(brush->GetColor());
            if (pen->GetStyle() == psClear) pen->SetStyle(psSolid);
        }
        // An empty rectangle has no inside to show, so a line stands for it. A thin one only loses
        // its fill, which the outline already replaces.
        if (empty) canvas->Line(left, top, right, bottom);
        else if (thin) brush->SetStyle(bsClear);
    }
    canvas->Rectangle(left, top, right, bottom);
}

void TCustomBarSeries::DrawBar(int valueIndex, int startPos, int endPos) {
    // Pen and brush are set anew for each bar, which also undoes what BarRectangle may have
    // changed for the one before.
    SetPenBrushBar(NormalBarColor, valueIndex);
    const TBarStyle style = GetBarStyle(valueIndex);
    TCanvas3D* canvas = FParent->Canvas();
    const TRect& b = BarBounds;
    const bool vertical = MandatoryIsY();
    const int lo = AcrossLow(b), hi = AcrossHigh(b);
    // Summed in 64 bits, since lo + hi can exceed an int although their mean cannot.
    const int mid = int((int64_t(lo) + hi) / 2);
    const int size = SubSat(hi, lo);
    // Where a pyramid's apex and base are along the value axis.
    const int tip = vertical ? startPos : endPos, base = vertical ? endPos : startPos;
    const int centre = int((int64_t(startPos) + endPos) / 2);
    // The side corners swap with the orientation so that the outline runs clockwise on screen both
    // ways: top, right, bottom, left for a vertical bar and left, top, right, bottom for a
    // horizontal one.
    const TPoint diamond[4] = {At(mid, startPos), At(vertical ? hi : lo, centre), At(mid, endPos),
                               At(vertical ? lo : hi, centre)};
    // Both boxes cover the same area and differ only in which end comes first. That order alone
    // inverts a pyramid or cone, so the inverted styles share the drawing calls of the upright
    // ones.
    const TRect upright = Box(lo, hi, tip, base), turned = Box(lo, hi, base, tip);
    if (!FParent->GetView3D()) {
        switch (style) {
            case bsRectangle:
            case bsCilinder:
            case bsRectGradient:
            case bsBevel: BarRectangle(b.Left, b.Top, b.Right, b.Bottom); break;
            case bsPyramid:
            case bsCone: {
                const TPoint p[3] = {At(lo, base), At(mid, tip), At(hi, base)};
                // The count passed to the polygon calls is the last index: 2 for three points, 3
                // for the diamond's four.
                canvas->Polygon(p, 2);
                break;
            }
            case bsInvPyramid:
            case bsInvCone: {
                const TPoint p[3] = {At(lo, tip), At(mid, base), At(hi, tip)};
                canvas->Polygon(p, 2);
                break;
            }
            case bsEllipse: canvas->Ellipse(b); break;
            case bsArrow: canvas->Arrow(true, At(mid, base), At(mid, tip), size, size / 2, MiddleZ); break;
            case bsInvArrow: canvas->Arrow(true, At(mid, tip), At(mid, base), size, size / 2, MiddleZ); break;
            case bsSlantCube:
                BarRectangle(b.Left, b.Top, b.Right, b.Bottom);
                if (vertical) canvas->DoVertLine(mid, b.Top, b.Bottom);
                else canvas->DoHorizLine(b.Left, b.Right, mid);
                break;
            case bsDiamond: canvas->Polygon(diamond, 3); break;
        }
    } else {
        switch (style) {
            case bsRectangle:
            case bsRectGradient:
            // The gradient and bevel styles are plain cubes at this stage; their decoration is
            // laid over the front face after the switch.
            case bsBevel: canvas->Cube(upright, StartZ, EndZ, FDark3D); break;
            case bsPyramid:
                canvas->Pyramid(vertical, upright.Left, upright.Top, upright.Right, upright.Bottom, StartZ, EndZ, FDark3D);
                break;
            case bsInvPyramid:
                canvas->Pyramid(vertical, turned.Left, turned.Top, turned.Right, turned.Bottom, StartZ, EndZ, FDark3D);
                break;
            case bsCilinder: canvas->Cylinder(vertical, b.Left, b.Top, b.Right, b.Bottom, StartZ, EndZ, FDark3D); break;
            // Ellipse, arrows and diamond have no thickness, so they stand halfway into the bar's
            // depth.
            case bsEllipse: canvas->EllipseWithZ(b, MiddleZ); break;
            case bsArrow: canvas->Arrow(true, At(mid, base), At(mid, tip), size, size / 2, MiddleZ); break;
            case bsInvArrow: canvas->Arrow(true, At(mid, tip), At(mid, base), size, size / 2, MiddleZ); break;
            case bsCone:
                canvas->Cone(vertical, upright.Left, upright.Top, upright.Right, upright.Bottom, StartZ, EndZ, FDark3D,
                             ConePercent);
                break;
            case bsInvCone:
                canvas->Cone(vertical, turned.Left, turned.Top, turned.Right, turned.Bottom, StartZ, EndZ, FDark3D,
                             ConePercent);
                break;
            case bsSlantCube: {
                // A four-sided cylinder, the sides count back however the drawing ends.
                const TSavedValue sides(TeeNumCylinderSides, 4);
                canvas->Cylinder(vertical, b.Left, b.Top, b.Right, b.Bottom, StartZ, EndZ, FDark3D);
                break;
            }
            case bsDiamond: canvas->PolygonWithZ(diamond, 3, MiddleZ); break;
        }
    }
    // Decoration follows the shape, which would otherwise paint over it, and the tick lines come
    // last so that they stay visible on top of both.
    if (style == bsRectGradient) BarGradient(valueIndex, Box(lo, hi, tip, base));
    else if (style == bsBevel) DrawBevel();
    DrawTickLines(startPos, endPos, style);
}

// --- gradient and bevel ---------------------------------------------------------------------------

void TCustomBarSeries::CalcGradientColor(int valueIndex) {
    TColor end = NormalBarColor;
    if (FGradient->GetRelative()) {
        TChartValueList* list = MandatoryList();
        // The scale begins at the fixed origin if there is one, otherwise at the smallest value,
        // and ends at the largest.
        const double low = FUseYOrigin ? FYOrigin : list->MinValue(), high = list->MaxValue();
        const double ratio = (list->GetValue(valueIndex) - low) / (high - low);
        // Symbolic colours are resolved first, because channels can only be taken from a real RGB
        // value.
        const TColor start = ColorToRGB(FGradient->GetStartColor()), bar = ColorToRGB(NormalBarColor);
        // All bars of one height: nothing to scale by, the gradient stays at its start.
        if (high == low || !std::isfinite(ratio)) {
            end = start;
        } else {
            auto channel = [ratio](uint8_t s, uint8_t e) {
                // A channel going from 0 to 200 with low 0, high 100 and value 25 has a ratio of
                // 0.25 and gives 50. A value below a fixed origin has a negative ratio, so the
                // result is clamped before it is narrowed to a byte.
                return uint8_t(std::clamp<int64_t>(s + RoundNearest64((double(e) - s) * ratio), 0, 255));
            };
            end = RGB(channel(GetRValue(start), GetRValue(bar)), channel(GetGValue(start), GetGValue(bar)),
                      channel(GetBValue(start), GetBValue(bar)));
        }
    }
    // The series has one gradient for all its bars, so the end colour must be set again before
    // each bar is filled.
    FGradient->SetEndColor(end);
}

void TCustomBarSeries::BarGradient(int valueIndex, TRect rect) {
    CalcGradientColor(valueIndex);
    TCanvas3D* canvas = FParent->Canvas();
    const bool penShown = GetBarPen()->GetVisible();
    const int w = GetBarPen()->GetWidth();
    // Inside the pen's frame.
    if (FParent->GetView3D() && !FParent->GetView3DOptions()->GetOrthogonal()) {
        TPoint p[4];
        canvas->FourPointsFromRect(rect, StartZ, p);
        if (penShown) {
            // Each corner moves inwards by the pen's width, in the order top left, top right,
            // bottom right, bottom left. With a pen of 2 the first moves by (2, 2) and the third
            // by (-2, -2).
            const int dx[4] = {w, -w, -w, w}, dy[4] = {w, w, -w, -w};
            for (int k = 0; k < 4; ++k) p[k] = {AddSat(p[k].X, dx[k]), AddSat(p[k].Y, dy[k])};
        }
        FGradient->Draw(canvas, p);
        return;
    }
    if (penShown) {
        // Left and top always give way by one pixel; right and bottom give way by the pen's width,
        // less one in 3-D. A pen of 3 takes 3 pixels in a flat view and 2 in 3-D. The inset is
        // made before the projection below.
        const int64_t inner = FParent->GetView3D() ? int64_t(w) - 1 : w;
        rect = {AddSat(rect.Left, 1), AddSat(rect.Top, 1), SubSat(rect.Right, inner),
                SubSat(rect.Bottom, inner)};
    }
    if (FParent->GetView3D()) rect = canvas->CalcRect3D(rect, StartZ);
    FGradient->Draw(canvas, rect, 0);
}

void TCustomBarSeries::DrawBevel() {
    const bool view3D = FParent->GetView3D();
    // The frame is drawn on a rectangle, and outside an orthogonal view the front face need not be
    // one, so the bevel is left out there.
    if (view3D && !FParent->GetView3DOptions()->GetOrthogonal()) return;
    // The bounds may run backwards, and the insets below would then enlarge the rectangle instead
    // of shrinking it.
    TRect r = OrientRectangle(BarBounds);
    if (GetBarPen()->GetVisible()) {
        const int w = GetBarPen()->GetWidth();
        r = {AddSat(r.Left, w), AddSat(r.Top, w), SubSat(r.Right, w), SubSat(r.Bottom, w)};
        if (view3D) r = {r.Left, r.Top, AddSat(r.Right, 1), AddSat(r.Bottom, 1)};
    }
    TCanvas3D* canvas = FParent->Canvas();
    // On the bar's front face, which a deeper series has away from depth 0.
    if (view3D) r = canvas->CalcRect3D(r, StartZ);
    canvas->Frame3D(r, ApplyBright(NormalBarColor, DarkerColorQuantity), ApplyDark(NormalBarColor, DarkColorQuantity),
                    FBevelSize);
}

// --- tick lines ---------------------------------------------------------------------------------

void TCustomBarSeries::DrawTickLines(int startPos, int endPos, TBarStyle style) {
    TChartAxis* axis = MandatoryAxis();
    if (!FTickLines->GetVisible() || !axis) return;
    FParent->Canvas()->AssignVisiblePen(FTickLines.get());
    const std::vector<int> ticks = axis->Ticks();
    // Ticks lying exactly on an end are skipped because the bar's own edge is there. For a bar
    // from 40 to 100, ticks at 40, 60, 80 and 100 give lines at 60 and 80.
    for (int t : ticks)
        if (startPos < t && t < endPos) DrawTickLine(t, style);
}

// Continues a tick line into the depth along one of two opposite sides. Both triples list their
// corners in the same order, so the two sides wind in opposite directions when seen from the
// front. That is why the first side is taken when it is not culled and the second when it is. At
// most one line is drawn.
void TCustomBarSeries::DrawTickDepth(const TPoint3D (&face)[3], const TPoint3D (&other)[3], const TPoint& onFace,
                                     const TPoint& onOther) {
    TCanvas3D* canvas = FParent->Canvas();
    auto culled = [canvas](const TPoint3D (&corners)[3]) {
        const TPoint p[3] = {canvas->Calculate3DPosition(corners[0]), canvas->Calculate3DPosition(corners[1]),
                             canvas->Calculate3DPosition(corners[2])};
        return TeeCull(p);
    };
    if (!culled(face)) canvas->ZLine3D(onFace.X, onFace.Y, StartZ, EndZ);
    else if (culled(other)) canvas->ZLine3D(onOther.X, onOther.Y, StartZ, EndZ);
}

void TBarSeries::DrawTickLine(int pos, TBarStyle style) {
    TCanvas3D* canvas = FParent->Canvas();
    const TRect& b = BarBounds;
    if (style == bsArrow) {
        // The line spans the middle half of the arrow's width: an arrow 40 wide loses 10 on each
        // side. It lies at the middle depth, where the arrow itself is drawn.
        const int q = int((int64_t(b.Right) - b.Left) / 4);
        canvas->HorizLine3D(AddSat(b.Left, q), SubSat(b.Right, q), pos, MiddleZ);
        return;
    }
    // Other shapes get no tick lines, because their outline does not fill the bar's rectangle and
    // a line across it would stick out.
    if (!RectangularStyle(style)) return;
    canvas->HorizLine3D(b.Left, b.Right, pos, StartZ);
    if (!FParent->GetView3D()) return;
    // The right side is tried first, then the left, and the line goes to the same side as the
    // corners tested.
    DrawTickDepth({{b.Right, b.Bottom, StartZ}, {b.Right, b.Bottom, EndZ}, {b.Right, b.Top, EndZ}},
                  {{b.Left, b.Bottom, StartZ}, {b.Left, b.Bottom, EndZ}, {b.Left, b.Top, EndZ}}, {b.Right, pos},
                  {b.Left, pos});
}

// The corners are the vertical bar's turned, so each face's winding turns too: the line goes to
// the bottom when the top face's corners are not culled.
void THorizBarSeries::DrawTickLine(int pos, TBarStyle style) {
    TCanvas3D* canvas = FParent->Canvas();
    const TRect& b = BarBounds;
    if (style == bsArrow) {
        // The quarter is taken from the height, since the thickness of a horizontal arrow runs
        // vertically.
        const int q = int((int64_t(b.Bottom) - b.Top) / 4);
        canvas->VertLine3D(pos, AddSat(b.Top, q), SubSat(b.Bottom, q), MiddleZ);
        return;
    }
    if (!RectangularStyle(style)) return;
    // The front line is drawn in flat and 3-D views alike; only the part running into the depth
    // needs 3-D.
    canvas->VertLine3D(pos, b.Top, b.Bottom, StartZ);
    if (!FParent->GetView3D()) return;
    DrawTickDepth({{b.Left, b.Top, StartZ}, {b.Left, b.Top, EndZ}, {b.Right, b.Top, EndZ}},
                  {{b.Left, b.Bottom, StartZ}, {b.Left, b.Bottom, EndZ}, {b.Right, b.Bottom, EndZ}}, {pos, b.Bottom},
                  {pos, b.Top});
}
