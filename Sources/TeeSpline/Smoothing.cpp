// The smoothing function's settings and the refill of its series.
#include <algorithm>

#include "Sources/TeeSpline/BSpline.h"
#include "Sources/TeeSpline/Smoothing.h"

// Replaces the contents of the function's parent series with samples of a spline over the source's
// points. AddPoints works in (position, value) pairs whichever axis holds the values, and turns
// them back into X and Y when adding.
TSmoothingFunction::TSmoothingFunction(TComponent* owner) : TTeeFunction(owner) {}

void TSmoothingFunction::DeclareProperties(TPropertyTable<TSmoothingFunction>& t) {
    using S = TSmoothingFunction;
    t.Publish("Period", 1.0);
    t.Bool("Interpolate", &S::FInterpolate, true);
    t.Int("Factor", &S::FFactor, 4).Setter(&S::SetFactor);
}

void TSmoothingFunction::SetFactor(int v) { SetProperty(FFactor, std::max(1, v)); }

void TSmoothingFunction::AddPoints(TChartSeries* source) {
    TChartSeries* parent = ParentSeries();
    if (!parent || !source) return;
    parent->Clear();
    const bool yMandatory = parent->MandatoryIsY();
    // A 2-D parent draws its samples in the order of the smoothed axis; its visible range then
    // follows that list.
    if (!parent->HasZValues()) {
        // With Y mandatory in both series, X is sorted ascending and Y keeps the order of adding;
        // if the two differ, the roles swap.
        const bool agree = yMandatory == source->MandatoryIsY();
        parent->NotMandatoryList()->SetOrder(agree ? loAscending : loNone);
        parent->MandatoryList()->SetOrder(agree ? loNone : loAscending);
    }
    const int count = source->Count();
    // An empty source leaves the parent cleared, while a single point passes through Smooth
    // unchanged.
    if (count == 0) return;
    TChartValueList* list = ValueList(source);
    TChartValueList* along = yMandatory ? source->XValues() : source->YValues();
    std::vector<TVertex> points(static_cast<size_t>(count));
    // The position comes first even when the parent's values lie along X.
    for (int i = 0; i < count; ++i) points[size_t(i)] = {along->GetValue(i), list->GetValue(i)};
    for (const TVertex& p : TBSpline::Smooth(points, FInterpolate, FFactor)) {
        if (yMandatory) parent->AddXY(p.X, p.Y, {}, clDefault);
        else parent->AddXY(p.Y, p.X, {}, clDefault);
    }
}
