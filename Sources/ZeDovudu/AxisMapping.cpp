/*
 * Converts between axis values and pixels and lays out an axis around the plot.
 * InternalCalcPositions turns percentages into end pixels, the range is then recalculated, and
 * SetCalcPosValue caches one map for X and one for Y. CalcRect either takes room from the
 * rectangle for title, labels and ticks or, once the rectangle is settled, places them outwards
 * from its edge. Clicked later relies on those stored positions. Sums of pixels mostly saturate,
 * so extreme coordinates do not wrap round.
 */
#include <cmath>

#include "Sources/ZeDovudu/Axis.h"
#include "Sources/ZeDovudu/AxisPanel.h"
#include "Sources/ZeDovudu/AxisPixelMap.h"
#include "platform/rtl/Rounding.h"

// X runs from StartPixel, Y from EndPixel, each the other way when inverted. The unclamped
// maps round with the saturating rule: far values stay off the plot instead of wrapping onto it.
TAxisPixelMap TChartAxis::MakeMap(bool x) const {
    using TKind = TAxisPixelMap::TKind;
    TAxisPixelMap m;
    // A scale without extent returns with little more than this set, which puts values at the
    // middle of the axis instead of dividing by zero.
    m.FBase = CenterPixel;
    if (IsDepthAxis) {
        if (FScale.RangeZero) return m;
        m.FKind = TKind::Depth;
        m.FBase = 0;
        // Inverting swaps the origin and the sign: for 0 to 10 at 5 pixels per unit, value 10 maps
        // to 0 and value 0 to 50.
        m.FMinimum = FInverted ? FScale.Maximum : FScale.Minimum;
        m.FPixelsPerUnit = FInverted ? -FScale.PixelsPerUnit : FScale.PixelsPerUnit;
    } else if (FLogarithmic) {
        if (FScale.LogRange == 0) return m;
        m.FKind = TKind::Log;
        m.FNegate = !x;
        m.FBase = x ? StartPixel : EndPixel;
        // The pixel at the low end of the scale: the start for X and the end for Y, exchanged when
        // inverted.
        m.FLowPixel = x != FInverted ? StartPixel : EndPixel;
        m.FMinimum = FInverted ? FScale.LogMax : FScale.LogMin;
        m.FPixelsPerUnit = FInverted ? -FScale.PixelsPerLogUnit : FScale.PixelsPerLogUnit;
    } else {
        if (FScale.RangeZero) return m;
        const bool fast = FParentChart && FParentChart->AxesList()->GetFastCalc();
        m.FKind = fast ? TKind::Rounded : TKind::Clamped;
        // For 0 to 10 on pixels 100 to 300, X places 4 at 100 + 80 = 180, and inverted at 300 - 80
        // = 220. Y runs upwards, so there the plain case is the one that subtracts.
        m.FNegate = x ? FInverted : !FInverted;
        m.FBase = x != FInverted ? StartPixel : EndPixel;
        m.FMinimum = FScale.Minimum;
        m.FPixelsPerUnit = FScale.PixelsPerUnit;
    }
    return m;
}

// The maps hold copies, so this must run again after a change to the end pixels, the scale, the
// inversion, the logarithmic mode or the fast calculation flag.
void TChartAxis::SetCalcPosValue() {
    FXMap = MakeMap(true);
    FYMap = MakeMap(false);
}

TAxisPixelMap TAxisPixelMap::Shifted(int delta) const {
    TAxisPixelMap m = *this;
    // A depth map measures from 0 in depth rather than from a screen edge, so a shift on the
    // screen leaves it alone.
    if (FKind == TKind::Depth) return m;
    m.FBase = AddSat(FBase, delta);
    m.FLowPixel = AddSat(FLowPixel, delta);
    return m;
}

// Finds the furthest value, upwards or downwards, that still lands on the same pixel as the given
// one. The result has been checked through the map itself, so it maps to that pixel even where
// rounding is awkward.
double TAxisPixelMap::PixelEdge(double value, bool up) const {
    if (!Monotone() || std::isnan(value)) return value;
    const int pixel = (*this)(value);
    // Every value shares the one pixel, so there is no edge to find.
    if (FKind == TKind::Fixed) return up ? HUGE_VAL : -HUGE_VAL;
    // The pixel's far side is near half a pixel from its centre (a tie may go either way, and
    // the checked map rounds after adding the base): bracket it and halve.
    const double d = FNegate ? double(FBase) - pixel : double(pixel) - FBase;
    const double side = up == (FPixelsPerUnit > 0) ? 1 : -1;
    // With base and minimum 0 and 10 pixels per unit, 3.02 lies on pixel 30; going up, inner is
    // just under 3.05 and outer just over it.
    const double inner = FMinimum + (d + side * (0.5 - 1.0 / 1024)) / FPixelsPerUnit;
    double outer = FMinimum + (d + side * (0.5 + 1.0 / 1024)) / FPixelsPerUnit;
    auto beyond = [up](double a, double b) { return up ? a > b : a < b; };
    double onPixel = value;
    if (beyond(inner, value) && (*this)(inner) == pixel) onPixel = inner;
    if (!beyond(outer, onPixel) || (*this)(outer) == pixel) return onPixel;
    // At each turn onPixel is on the pixel and outer is off it. The search also stops when no
    // number is left between them.
    for (int step = 0; step < 24; ++step) {
        const double mid = onPixel + (outer - onPixel) / 2;
        if (!beyond(mid, onPixel) || !beyond(outer, mid)) break;
        if ((*this)(mid) == pixel) onPixel = mid;
        else outer = mid;
    }
    return onPixel;
}

double TChartAxis::CalcPosPoint(int value) const {
    // The two ends return the exact limits, as going through logarithms could miss them by a
    // rounding error.
    if (FLogarithmic) {
        const bool maxAtStart = FHorizontal ? FInverted : !FInverted;
        if (value == StartPixel) return maxAtStart ? FScale.Maximum : FScale.Minimum;
        if (value == EndPixel) return maxAtStart ? FScale.Minimum : FScale.Maximum;
    }
    // Distance from the end that counts as the origin: with ends 100 and 300, pixel 180 gives 80,
    // or 120 when inverted.
    const double offset = FInverted ? double(EndPixel) - value : double(value) - StartPixel;
    return FScale.ValueAt(offset, AxisLength, FLogarithmic, FHorizontal);
}

int TChartAxis::CalcSizeValue(double value) const { return FScale.Size(value, FLogarithmic); }

void TChartAxis::InternalCalcPositions() {
    if (!FParentChart) return;
    int size, origin;
    if (IsDepthAxis) {
        size = FParentChart->Width3D;
        origin = 0;
    } else if (FHorizontal) {
        size = FParentChart->ChartWidth;
        origin = FParentChart->ChartRect.Left;
    } else {
        size = FParentChart->ChartHeight;
        origin = FParentChart->ChartRect.Top;
    }
    // A chart 400 wide starting at 50, with positions 25 and 75 percent, gives pixels 150 and 350.
    StartPixel = AddSat(origin, RoundNearest(size * 0.01 * FStartPosition));
    EndPixel = AddSat(origin, RoundNearest(size * 0.01 * FEndPosition));
    RecalcSizeCenter();
}

void TChartAxis::RecalcSizeCenter() {
    AxisLength = SubSat(EndPixel, StartPixel);
    // The sum is taken in 64 bits, since two large pixels could overflow an int before the
    // division.
    CenterPixel = static_cast<int>((int64_t(StartPixel) + EndPixel) / 2);
    InternalCalcRange();
}

int TChartAxis::CalcZPos() const {
    if (!FParentChart) return 0;
    // The axis moves across its own direction: a depth axis by a share of the chart height, others
    // by a share of the 3D depth.
    const int s = IsDepthAxis ? FParentChart->ChartHeight : FParentChart->Width3D;
    return RoundNearest(s * FZPosition * 0.01);
}

int TChartAxis::DepthAxisPos() const {
    if (!FParentChart) return 0;
    return FOtherSide ? SubSat(FParentChart->ChartRect.Bottom, CalcZPos()) : AddSat(FParentChart->ChartRect.Top, CalcZPos());
}

int TChartAxis::DepthAxisAlign() const { return FOtherSide ? 0 : 2; }

int TChartAxis::GetRectangleEdge(const TRect& r) const {
    if (!FHorizontal) return FOtherSide ? r.Right : r.Left;
    return FOtherSide ? r.Top : r.Bottom;
}

int TChartAxis::InflateAxisPos(int value, int amount) const {
    // Outwards is down for a bottom axis, up for a top one, right for a right one and left for a
    // left one.
    const bool outwardIsPlus = FHorizontal ? !FOtherSide : FOtherSide;
    return outwardIsPlus ? AddSat(value, amount) : SubSat(value, amount);
}

// Shrinks the rectangle on the side where the axis sits; the opposite edge stays put.
void TChartAxis::InflateAxisRect(TRect& r, int value) const {
    if (FHorizontal) {
        if (FOtherSide) r.Top = AddSat(r.Top, value);
        else r.Bottom = SubSat(r.Bottom, value);
    } else {
        if (FOtherSide) r.Right = SubSat(r.Right, value);
        else r.Left = AddSat(r.Left, value);
    }
}

int TChartAxis::ApplyPosition(int aPos, const TRect& r) const {
    if (FPositionPercent == 0) return aPos;
    const double p = FPositionUnits == muPixels
                         ? FPositionPercent
                         : 0.01 * FPositionPercent * (FHorizontal ? double(r.Bottom) - r.Top : double(r.Right) - r.Left);
    // Wide, so that negating the far end of the int range is still a number.
    const int64_t offset = RoundNearest(p);
    // The offset points into the plot: a bottom axis at 10 percent of a rectangle from 0 to 200
    // moves from 200 to 180.
    return AddSat(aPos, FOtherSide != FHorizontal ? -offset : offset);
}

int TChartAxis::SizeTickAxis() const {
    // A pen of width 2 and ticks of length 4 need 3 + 4 = 7 pixels; longer minor ticks can raise
    // that.
    int result = AddSat(FAxisPen->GetVisible() ? AddSat(FAxisPen->GetWidth(), 1) : 0, FTicks->GetVisible() ? FTickLength : 0);
    if (FMinorTicks->GetVisible()) result = std::max(result, FMinorTickLength);
    return result;
}

int TChartAxis::SizeLabels() {
    const int s = InternalCalcSize(GetLabelsFont(), FLabelsAngle, String(), FLabelsSize);
    // Alternating labels use two rows, as DrawLabelAt moves every second one outwards.
    return FLabelsAlternate ? AddSat(s, s) : s;
}

// A non-zero size set by the user wins. Otherwise text pointing away from the axis needs its width
// and text along it one line height. An empty text stands for the axis labels, and the font set
// here is the one MaxLabelsWidth measures with.
int TChartAxis::InternalCalcSize(TTeeFont* font, int angle, const String& text, int defaultSize) {
    if (defaultSize != 0) return defaultSize;
    if (!FParentChart) return 0;
    TCanvas3D* canvas = FParentChart->Canvas();
    canvas->AssignFont(font);
    const bool across = FHorizontal ? (angle != 0 && angle != 180) : (angle != 90 && angle != 270);
    if (across) return text.empty() ? MaxLabelsWidth() : canvas->TextWidth(text);
    return canvas->GetFontHeight();
}

void TChartAxis::CalcRect(TRect& r, bool inflateChartRectangle) {
    // Refreshed first, because label widths depend on whether values print as dates.
    FIsDateTime = IsDateTime();
    if (!inflateChartRectangle) {
        AxisLinePos = ApplyPosition(GetRectangleEdge(r), r);
        LabelsPos = InflateAxisPos(AxisLinePos, SizeTickAxis());
        TitlePos = InflateAxisPos(LabelsPos, SizeLabels());
        return;
    }
    // Room is taken from the outside in. For a left edge at 0, a title of 15, labels of 30 and
    // ticks of 5 give TitlePos 15, LabelsPos 45 and a plot starting at 50.
    if (IsDepthAxis) {
        TitlePos = FOtherSide ? r.Right : r.Left;
    } else if (FTitle->GetVisible() && !FTitle->GetCaption().empty()) {
        InflateAxisRect(r, InternalCalcSize(FTitle->GetFont(), FTitle->GetAngle(), FTitle->GetCaption(), FTitleSize));
        TitlePos = GetRectangleEdge(r);
    }
    if (GetLabels()) {
        int s = SizeLabels();
        if (FParentChart && FParentChart->AxesList()->CalcPosLabels) s = FParentChart->AxesList()->CalcPosLabels(this, s);
        InflateAxisRect(r, s);
        LabelsPos = GetRectangleEdge(r);
    }
    const int t = AddSat(WallSize(this), SizeTickAxis());
    if (t > 0) InflateAxisRect(r, t);
    // Applied last, because a percentage refers to the rectangle left after all the room has been
    // taken.
    TitlePos = ApplyPosition(TitlePos, r);
    LabelsPos = ApplyPosition(LabelsPos, r);
}

int TChartAxis::WallSize(TChartAxis* axis) const { return FParentChart && axis ? FParentChart->CalcWallSize(axis) : 0; }

TRect TChartAxis::AxisRect() const {
    const int a = std::min(StartPixel, EndPixel), b = std::max(StartPixel, EndPixel);
    int c0 = AxisLinePos, c1 = AxisLinePos;
    if (GetLabels()) {
        // Labels may lie on either side of the line, so the smaller coordinate goes first; the
        // side away from them gets the click gap.
        if (LabelsPos >= AxisLinePos) {
            c0 = SubSat(AxisLinePos, TeeAxisClickGap);
            c1 = LabelsPos;
        } else {
            c0 = LabelsPos;
            c1 = AddSat(AxisLinePos, TeeAxisClickGap);
        }
    }
    return FHorizontal ? TRect{a, c0, b, c1} : TRect{c0, a, c1, b};
}

bool TChartAxis::Clicked(int x, int y) {
    // The place is the one the last pass laid out, so the axis must have been shown then; it
    // must still be shown now, or an axis hidden since would take clicks until the next pass.
    if (!FParentChart || !FParentChart->IsAxisVisible(this) || !FParentChart->CalcIsAxisVisible(this)) return false;
    TRect r = AxisRect();
    // The flat strip is projected at the depth of its wall, the full 3D width for an axis on the
    // other side, so clicks match the drawn place.
    if (FParentChart->GetView3D()) r = FParentChart->Canvas()->CalcRect3D(r, FOtherSide ? FParentChart->Width3D : 0);
    return PointInRect(r, x, y);
}
