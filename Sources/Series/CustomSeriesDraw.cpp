// The line family's drawing passes and the walk from point to point: nulls, the line brought
// in from a point beyond the axis range, and the lone point.
#include <algorithm>
#include <cmath>
#include <optional>
#include <typeinfo>

#include "Sources/ReZadozu.h"
#include "Sources/Series/CustomSeries.h"
#include "Sources/Series/LineSeries.h"
#include "Sources/Series/PointMapper.h"
#include "platform/rtl/Rounding.h"
#include "platform/rtl/ScopeExit.h"

// A null point keeps clNone even in a coloured pass, because DrawPoint recognises nulls by that
// colour.
TColor TCustomSeries::GetValueColor(int valueIndex) {
    const TColor c = TCustomLineSeries::GetValueColor(valueIndex);
    return FPassColor == clDefault || c == clNone ? c : FPassColor;
}

// Nothing stored is changed for a pass: the colour, pen and pointer rule live in members that
// are put back however the pass ends.
void TCustomSeries::DrawPass(TColor colour, TChartPen* pen, bool pointers) {
    TSavedValue savedColour(FPassColor, colour);
    TSavedValue savedPen(FPassPen, pen);
    TSavedValue savedPointers(FHidePointers, !pointers);
    DrawPoints();
}

void TCustomSeries::DrawPoints() {
    TCanvas3D* canvas = FParent ? FParent->Canvas() : nullptr;
    // A class derived from one of the family may place or draw its points its own way
    // (CalcXPos, CalcYPos, DrawValue); stacked points stand on the series before.
    const std::type_info& type = typeid(*this);
    // The exact type is compared, so a class derived from one of these does not match and takes
    // the inherited loop, which calls its own overrides.
    const bool own = type == typeid(TLineSeries) || type == typeid(THorizLineSeries) || type == typeid(TPointSeries) ||
                     type == typeid(TAreaSeries) || type == typeid(THorizAreaSeries) || type == typeid(TCustomSeries);
    const int first = VisibleFirst, last = std::min(VisibleLast, Count() - 1);
    // With no points, last is -1, so an empty series also leaves here.
    if (!own || !canvas || !FPass || IsStacked() || !GetHorizAxis() || !GetVertAxis() || canvas->RecordsEntities() ||
        first < 0 || last < first) {
        TCustomLineSeries::DrawAllValues();
        return;
    }
    // Plain 2-D lines, nothing drawn between them, go to the canvas in runs.
    std::optional<TLineRun> lines;
    // Gathered lines reach the canvas later than they are drawn, so anything painted between them,
    // such as a pointer or an area, would end up in the wrong order.
    if (!FParent->GetView3D() && ConnectPoints && !FDrawArea && !PointerShown() && GetTransparency() <= 0)
        lines.emplace(*canvas);
    // Declared after lines, so FLines is put back before the run it points to is destroyed.
    TSavedValue savedLines(FLines, lines ? &*lines : nullptr);
    TPointMapper mapper(FPass->X, FPass->Y, {});
    const bool forward = DrawValuesForward();
    mapper.Each(XValues()->Value.data(), YValues()->Value.data(), forward ? first : last, forward ? last : first,
                [this](int i, TPoint p) { DrawPoint(i, p.X, p.Y); });
    // Flushing here keeps the passes in order: a shadow's last lines must be down before the next
    // pass paints over them.
    if (lines) lines->Flush();
}

void TCustomSeries::DrawAllValues() {
    const TPassScope inPass(this);
    const bool shadowMoves = FShadow->GetHorizSize() != 0 || FShadow->GetVertSize() != 0;
    if (FShadow->GetVisible() && shadowMoves && GetHorizAxis() && GetVertAxis()) {
        // One axis serving both directions moves by both.
        const int dx = FShadow->GetHorizSize(), dy = FShadow->GetVertSize();
        // With sizes 3 and 5 on one shared axis, both maps move by 8.
        const int both = AddSat(dx, dy);
        const bool one = GetHorizAxis() == GetVertAxis();
        TSeriesPass base;
        base.X = GetHorizAxis()->XMap();
        base.Y = GetVertAxis()->YMap();
        if (FPass) base = *FPass;
        TSeriesPass shadow = base.Shifted(one ? both : dx, one ? both : dy);
        // FPass points at the local shifted maps only inside this block; the outline and normal
        // passes then use the unshifted ones again.
        TSavedValue inShadow(FPass, &shadow);
        DrawPass(FShadow->GetColor(), nullptr, false);
    }
    if (FOutLine->GetVisible()) {
        TChartPen outline;
        outline.Assign(FOutLine.get());
        outline.SetWidth(ClampToInt(2 * int64_t(FOutLine->GetWidth()) + GetLinePen()->GetWidth()));
        DrawPass(FOutLine->GetColor(), &outline, true);
    }
    DrawPoints();
}

int TCustomSeries::InterpolateY(int otherIndex, double xValue, int valueIndex) {
    const double x0 = XValues()->GetValue(otherIndex), y0 = YValues()->GetValue(otherIndex);
    const double x1 = XValues()->GetValue(valueIndex), y1 = YValues()->GetValue(valueIndex);
    // Two points at the same X would divide by zero below.
    if (x1 == x0) return CalcYPos(otherIndex);
    const double t = (xValue - x0) / (x1 - x0);
    TChartAxis* axis = MandatoryAxis();
    double y;
    if (axis && axis->GetLogarithmic()) {
        // On a logarithmic axis a straight line on screen is linear in the logarithm. From 100 to
        // 10000 at t = 0.2 this gives about 251, where the linear formula would give 2080. A value
        // of zero or less has no logarithm, so the result is then 0.
        y = y0 > 0 && y1 > 0 ? std::exp(std::log(y0) + t * (std::log(y1) - std::log(y0))) : 0;
    } else {
        y = y0 + t * (y1 - y0);
    }
    return CalcYPosValue(y);
}

void TCustomSeries::BringIn(int valueIndex, int x, int y, TColor colour) {
    const int before = valueIndex - 1;
    // An area starts from the real previous point and its origin; a plain line starts at the chart
    // edge.
    if (FDrawArea) {
        PrevX = CalcXPos(before);
        PrevY = CalcYPos(before);
        PrevOriginPos = GetOriginPos(before);
    } else {
        TChartAxis* across = MandatoryIsY() ? GetHorizAxis() : GetVertAxis();
        PrevX = across && across->GetInverted() ? FParent->ChartRect.Right : FParent->ChartRect.Left;
        // Stairs keep the previous point's height up to the edge; a sloped line needs its height
        // where it crosses the edge.
        PrevY = FStairs ? CalcYPos(before) : InterpolateY(before, XScreenToValue(PrevX), valueIndex);
    }
    if (!IsNull(before)) DrawSegment(valueIndex, x, y, colour, false);
}

void TCustomSeries::DrawValue(int valueIndex) {
    // Used by the inherited loop: the pixel comes from the virtual CalcXPos and CalcYPos, whereas
    // DrawPoints passes in mapped pixels.
    if (FParent) DrawPoint(valueIndex, CalcXPos(valueIndex), CalcYPos(valueIndex));
}

void TCustomSeries::DrawPoint(int valueIndex, int x, int y) {
    TCanvas3D* canvas = FParent->Canvas();
    const TColor colour = GetValueColor(valueIndex);
    const int first = FirstDisplayedIndex(), last = LastDisplayedIndex();
    if (colour == clNone && FTreatNulls == tnSkip) {
        // The first point has no predecessor to borrow from, so it takes the position of the
        // series' first point that is not null.
        if (valueIndex == first) {
            for (int i = 0; i < Count(); ++i)
                if (!IsNull(i)) {
                    x = CalcXPos(i);
                    y = CalcYPos(i);
                    break;
                }
        } else {
            // The position carries through a run of nulls: with points at 40, null and 60, the
            // next segment runs from 40 to 60.
            x = PrevX;
            y = PrevY;
        }
    }
    if (canvas->Pen()->GetColor() != clBlack) canvas->Pen()->SetColor(clBlack);
    if (canvas->Brush()->GetColor() != colour) canvas->Brush()->SetColor(colour);
    // Starting the join at the point itself leaves no line across the gap.
    if (valueIndex > 0 && IsNull(valueIndex - 1) && FTreatNulls == tnDontPaint) {
        PrevX = x;
        PrevY = y;
    }
    OriginPos = GetOriginPos(valueIndex);
    if (valueIndex == first) {
        // Set once per walk, at its first point: a depth 20 wide and 10 high gives 0.5, and no
        // width gives 1.
        if (FDark3D) {
            const int dx = FParent->SeriesWidth3D;
            SlopeDarkRatio = dx == 0 ? 1.0 : std::fabs(double(FParent->SeriesHeight3D) / dx);
        }
        if (first == VisibleFirst && valueIndex > 0) BringIn(valueIndex, x, y, colour);
        // A lone point reaches neither DrawSegment branch below, so its pointer is drawn here.
        if (valueIndex == last && PointerShown() && colour != clNone) DrawPointer(x, y, colour, valueIndex);
        if (canvas->SupportsFullRotation() && FDrawArea && FParent->GetView3D())
            canvas->RectangleZ(x, y, OriginPos, StartZ, EndZ);
    } else if (valueIndex == last) {
        DrawSegment(valueIndex, x, y, colour, true);
        // When drawing runs backwards, the leftmost index comes last, and only then is the point
        // before it brought in.
        if (first == VisibleLast && valueIndex > 0) BringIn(valueIndex, x, y, colour);
    } else {
        DrawSegment(valueIndex, x, y, colour, true);
    }
    // Must follow the drawing above, which still needs the previous point's values.
    PrevX = x;
    PrevY = y;
    PrevOriginPos = OriginPos;
    PrevColor = colour;
}
