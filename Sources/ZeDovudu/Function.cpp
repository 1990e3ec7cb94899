/*
 * Computes the points of a function's parent series from one or more source series. AddPoints is
 * the entry: several sources are combined index by index through CalculateMany, while a single one
 * goes to DoCalculation, which handles all points at once or in groups by period. Results reach
 * the parent through AddXY, with the coordinates swapped for horizontal sources. A changed period
 * makes the parent check its sources again, unless an update is in progress.
 */
#include "Sources/Teeconst.h"
#include "Sources/ZeDovudu/AxisPanel.h"
#include "Sources/ZeDovudu/Function.h"
#include "Sources/ZeDovudu/Series.h"
#include "Sources/ZeDovudu/ValueList.h"
#include "platform/rtl/Rounding.h"

#include <cmath>

TTeeFunction::TTeeFunction(TComponent* owner) : TComponent(owner) {}

void TTeeFunction::DeclareProperties(TPropertyTable<TTeeFunction>& t) {
    using F = TTeeFunction;
    // The component's, copied from another function.
    t.Publish("Tag").CopiedThrough<F>();
    t.Float("Period", &F::FPeriod, 0.0).Setter(&F::SetPeriod);
    t.Enum("PeriodAlign", &F::FPeriodAlign, TFunctionPeriodAlignInfo, paCenter);
    t.Enum("PeriodStyle", &F::FPeriodStyle, TFunctionPeriodStyleInfo, psNumPoints);
}

void TTeeFunction::BeforeDestruction() {
    if (FParent) {
        // The parent drops its link first, so it is not left pointing at a destroyed function.
        FParent->ForgetFunction(this);
        FParent = nullptr;
    }
    inherited::BeforeDestruction();
}

void TTeeFunction::SetParentComponent(TComponent* component) {
    if (auto* s = dynamic_cast<TChartSeries*>(component)) SetParentSeries(s);
}

TComponent* TTeeFunction::GetParentComponent() const {
    return FParent;
}

void TTeeFunction::SetPeriod(double v) {
    // NaN and infinity are refused with the negative periods: no group could be formed from them.
    if (!(v >= 0) || std::isinf(v)) throw ChartException(TeeMsg_FunctionPeriod);
    if (FPeriod == v) return;
    FPeriod = v;
    ReCalculate();
}


// The old parent is released here, but FParent is not set to the new one; that is left to the
// series' SetFunction.
void TTeeFunction::SetParentSeries(TChartSeries* series) {
    if (series == FParent) return;
    if (FParent) {
        RemoveFreeNotification(FParent);
        FParent->ForgetFunction(this);
        FParent = nullptr;
    }
    if (series) series->SetFunction(this);
}

void TTeeFunction::EndUpdate() {
    if (!FUpdating) return;
    // ReCalculate does nothing while the flag is set, so it is cleared first. It is a flag and not
    // a count, so the first EndUpdate ends the update.
    FUpdating = false;
    ReCalculate();
}

void TTeeFunction::ReCalculate() {
    if (!FUpdating && FParent) FParent->CheckDataSource();
}

// A value source named on the parent's mandatory list picks which list of the source is read;
// without a parent or a name, the source's own mandatory list is used.
TChartValueList* TTeeFunction::ValueList(TChartSeries* source) const {
    if (FParent && !FParent->MandatoryList()->GetValueSource().empty())
        return source->GetYValueList(FParent->MandatoryList()->GetValueSource());
    return source->MandatoryList();
}

// x is the position and y the result. When the source's mandatory values are not Y, they trade
// places so that the result lands on the X axis.
void TTeeFunction::AddFunctionXY(bool yMandatorySource, double x, double y) {
    if (!FParent) return;
    if (yMandatorySource) FParent->AddXY(x, y);
    else FParent->AddXY(y, x);
}

void TTeeFunction::CalculatePeriod(TChartSeries* source, double x, int first, int last) {
    AddFunctionXY(source->MandatoryIsY(), x, Calculate(source, first, last));
}

// The range -1, -1 asks Calculate for the whole source. With positions from 0 to 10, a single
// result is placed at 5; otherwise the same value is added at 0 and at 10, giving a level line.
void TTeeFunction::CalculateAllPoints(TChartSeries* source, TChartValueList* xList) {
    const double v = Calculate(source, -1, -1);
    // A horizontal source feeding a vertical parent is not swapped, because the result belongs on
    // the parent's Y.
    const bool direct = !source->MandatoryIsY() && FParent && FParent->MandatoryIsY();
    auto add = [&](double x) {
        if (direct) FParent->AddXY(x, v);
        else AddFunctionXY(source->MandatoryIsY(), x, v);
    };
    if (!FParent || FParent->SingleFunctionResult) {
        add(xList->MinValue() + xList->Range() * 0.5);
    } else {
        add(xList->MinValue());
        add(xList->MaxValue());
    }
}

// Counting points, 10 points with period 3 give groups 0-2, 3-5 and 6-8; point 9 cannot fill a
// group and is left out. With psRange each group covers a stretch of X instead, so the last may
// hold fewer points, and the positions must ascend for the scan to find its ends.
void TTeeFunction::CalculateByPeriod(TChartSeries* source, TChartValueList* xList) {
    const int n = source->Count();
    if (n < 1) return;
    int start = 0;
    double x = xList->GetValue(0);
    const TDateTimeStep step = FPeriodStyle == psRange ? FindDateTimeStep(FPeriod) : dtNone;
    for (;;) {
        int last;
        double rangeBegin, rangeEnd;
        bool hasPoints = true;
        if (FPeriodStyle == psRange) {
            rangeBegin = x;
            AdvanceRange(x, step);
            // A period too small to move X would never end.
            if (!(x > rangeBegin)) break;
            // The end stays just short of the next range's start: a period of 10 from 0 ends at
            // 9.99.
            rangeEnd = x - 0.001 * FPeriod;
            last = start;
            while (last < n - 1 && xList->GetValue(last + 1) < x) ++last;
            // last begins at start even when that point lies beyond this range, so an empty range
            // has to be detected separately. It adds a result of 0 instead of calling Calculate.
            hasPoints = xList->GetValue(start) < x;
        } else {
            // A period that rounds below one point would never move on.
            const int64_t wide = std::max<int64_t>(1, RoundNearest64(FPeriod)) + start - 1;
            if (wide >= n) break;
            last = static_cast<int>(wide);
            rangeBegin = xList->GetValue(start);
            rangeEnd = xList->GetValue(last);
        }
        if (last < n) {
            const double resultX = FPeriodAlign == paFirst ? rangeBegin
                                   : FPeriodAlign == paLast ? rangeEnd
                                                            : (rangeBegin + rangeEnd) * 0.5;
            if (hasPoints) CalculatePeriod(source, resultX, start, last);
            else AddFunctionXY(source->MandatoryIsY(), resultX, 0);
        }
        // After an empty range start stays put, so the waiting point is tried against the next
        // range.
        if (FPeriodStyle == psNumPoints || hasPoints) start = last + 1;
        if (start > n - 1) break;
    }
}

void TTeeFunction::DoCalculation(TChartSeries* source, TChartValueList* xList) {
    if (FPeriod != 0) CalculateByPeriod(source, xList);
    else CalculateAllPoints(source, xList);
}

void TTeeFunction::AddPoints(TChartSeries* source) {
    // During an update nothing is added; EndUpdate triggers the calculation later.
    if (FUpdating || !source || !FParent) return;
    TDataSourcesList* sources = FParent->DataSources();
    if (sources->Count() >= 2) {
        // The longest source supplies the positions, labels and number of results, so no index of
        // a longer one is lost. The strict comparison keeps the passed source on a tie, and
        // sources that are not series are passed over.
        TChartSeries* chosen = source;
        for (int i = 0; i < sources->Count(); ++i)
            if (auto* s = dynamic_cast<TChartSeries*>(sources->Get(i)); s && s->Count() > chosen->Count()) chosen = s;
        for (int i = 0; i < chosen->Count(); ++i) {
            double x = chosen->NotMandatoryList()->GetValue(i);
            double y = CalculateMany(sources, i);
            // For a horizontal source the position read above is a Y, so the pair is swapped
            // before it is added.
            if (!chosen->MandatoryIsY()) std::swap(x, y);
            FParent->AddXY(x, y, chosen->Labels()->GetLabel(i), clDefault);
        }
    } else if (source->Count() > 0) {
        DoCalculation(source, source->NotMandatoryList());
    }
}

TTeeMovingFunction::TTeeMovingFunction(TComponent* owner) : TTeeFunction(owner) { PeriodMoves = true; }

void TTeeMovingFunction::DeclareProperties(TPropertyTable<TTeeMovingFunction>& t) {
    t.Publish("Period", 1.0);
    t.Publish("PeriodAlign", paLast);
}

// The window slides one point at a time, so groups overlap, unlike those of CalculateByPeriod: 5
// points with period 3 give 0-2, 1-3 and 2-4. Fewer points than the period give no result.
void TTeeMovingFunction::DoCalculation(TChartSeries* source, TChartValueList* xList) {
    // A window holds at least one point.
    const int p = std::max(1, RoundNearest(GetPeriod()));
    const int n = source->Count();
    if (n < p) return;
    for (int i = p - 1; i < n; ++i) {
        const double first = xList->GetValue(i - p + 1), last = xList->GetValue(i);
        const double x = GetPeriodAlign() == paFirst ? first : GetPeriodAlign() == paLast ? last : (first + last) * 0.5;
        AddFunctionXY(source->MandatoryIsY(), x, Calculate(source, i - p + 1, i));
    }
}
