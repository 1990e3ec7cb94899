// Where a point's origin lies, how series of one class stack, and the value range the series
// reports to its axes.
#include <algorithm>
#include <limits>

#include "Sources/Series/CustomSeries.h"

// Turns values into stacked positions and ranges. PointOrigin adds up what lies beneath a point,
// and CalcStackedPos places that sum plus the point's own value on the axis. A stacked origin is
// the same sum with value 0, so a point starts where the one below it ends; an unstacked one lies
// at the minimum end of the axis, or at 0 without an axis. The X and Y overrides change only the
// mandatory direction and leave the other to the base class.
int TCustomSeries::GetOriginPos(int valueIndex) {
    if (IsStacked()) return CalcStackedPos(valueIndex, 0);
    TChartAxis* axis = MandatoryAxis();
    if (!axis) return 0;
    // The minimum end of the mandatory axis.
    if (MandatoryIsY()) return PassPixel(axis, axis->GetInverted() ? axis->StartPixel : axis->EndPixel);
    return PassPixel(axis, axis->GetInverted() ? axis->EndPixel : axis->StartPixel);
}

bool TCustomSeries::SameClassOrigin(TChartSeries* series) { return SameClass(series); }

// Sums the series before this one, or all of them with sumAll, so the chart's series order is the
// stacking order. With 3, -2 and 4 at one index, the third starts at 3 and its total is 7, while
// the -2 starts at 0. A value of zero stacks with the positive ones.
double TCustomSeries::PointOrigin(int valueIndex, bool sumAll) {
    if (!FParent || valueIndex < 0 || valueIndex >= Count()) return 0;
    const double v = MandatoryList()->GetValue(valueIndex);
    double sum = 0;
    for (int i = 0; i < FParent->SeriesCount(); ++i) {
        TChartSeries* s = FParent->GetSeries(i);
        if (!sumAll && s == this) break;
        if (!s->GetActive() || !SameClassOrigin(s) || s->Count() <= valueIndex) continue;
        const double g = s->GetOriginValue(valueIndex);
        // Positive and negative values stack apart.
        if (v >= 0 ? g > 0 : g < 0) sum += g;
    }
    return sum;
}

int TCustomSeries::CalcStackedPos(int valueIndex, double value) {
    TChartAxis* axis = MandatoryAxis();
    if (!axis) return 0;
    const double s = PointOrigin(valueIndex, false) + value;
    if (FStacked == cssStack100) {
        const double total = PointOrigin(valueIndex, true);
        // For the same values the third point runs from 3 * 100 / 7, about 42.9, to 100. A total
        // of 0 must not divide and gives the axis' end pixel.
        return total != 0 ? CalcPosValue(s * 100 / total) : PassPixel(axis, axis->EndPixel);
    }
    return std::min(CalcPosValue(s), PassPixel(axis, axis->EndPixel));
}

int TCustomSeries::CalcXPos(int valueIndex) {
    if (IsStacked() && !MandatoryIsY()) return CalcStackedPos(valueIndex, XValues()->GetValue(valueIndex));
    return TCustomLineSeries::CalcXPos(valueIndex);
}

int TCustomSeries::CalcYPos(int valueIndex) {
    if (IsStacked() && MandatoryIsY()) return CalcStackedPos(valueIndex, YValues()->GetValue(valueIndex));
    return TCustomLineSeries::CalcYPos(valueIndex);
}

void TCustomSeries::SetStacked(TCustomSeriesStack v) {
    if (FStacked == v) return;
    FStacked = v;
    // The field is written directly, which spares a repaint and another round through the chart
    // for each series.
    if (FParent)
        for (int i = 0; i < FParent->SeriesCount(); ++i)
            if (auto* s = dynamic_cast<TCustomSeries*>(FParent->GetSeries(i)); s && InheritsFrom(s->ClassType()))
                s->FStacked = v;
    Repaint();
}

void TCustomSeries::CalcZOrder() {
    // The first series has no slot to share yet and takes a new one.
    if (FStacked != cssNone && FParent && FParent->GetView3D() && FParent->MaxZOrder >= 0 && GetZOrder() == DepthSlot) {
        // Sharing the latest depth slot makes stacked series stand on each other instead of one
        // behind the other.
        DepthSlot = FParent->MaxZOrder;
        return;
    }
    TCustomLineSeries::CalcZOrder();
}

double TCustomSeries::CalcMinMaxValue(bool isMin) {
    TChartValueList* list = MandatoryList();
    double result = isMin ? std::numeric_limits<double>::infinity() : -std::numeric_limits<double>::infinity();
    bool any = false;
    for (int i = 0; i < Count(); ++i) {
        if (FTreatNulls != tnIgnore && IsNull(i)) continue;
        const double v = list->GetValue(i);
        result = isMin ? std::min(result, v) : std::max(result, v);
        any = true;
    }
    // Without a counted value the result is still infinite, which must not reach an axis.
    return any ? result : 0;
}

namespace {

// The range of the mandatory values, with the stacked sums for cssStack.
double MandatoryExtreme(TCustomSeries* s, bool isMin) {
    if (s->GetStacked() == cssStack100) return isMin ? 0 : 100;
    double result = s->CalcMinMaxValue(isMin);
    if (s->GetStacked() == cssStack) {
        TChartValueList* list = s->MandatoryList();
        for (int i = 0; i < s->Count(); ++i) {
            // A 4 stacked on a 3 raises the maximum to 7, though the series' own largest value is
            // 4.
            const double v = s->PointOrigin(i, false) + list->GetValue(i);
            result = isMin ? std::min(result, v) : std::max(result, v);
        }
    }
    return result;
}

}  // namespace

double TCustomSeries::MaxXValue() { return MandatoryIsY() ? TCustomLineSeries::MaxXValue() : MandatoryExtreme(this, false); }
double TCustomSeries::MinXValue() { return MandatoryIsY() ? TCustomLineSeries::MinXValue() : MandatoryExtreme(this, true); }
double TCustomSeries::MaxYValue() { return MandatoryIsY() ? MandatoryExtreme(this, false) : TCustomLineSeries::MaxYValue(); }
double TCustomSeries::MinYValue() { return MandatoryIsY() ? MandatoryExtreme(this, true) : TCustomLineSeries::MinYValue(); }
