// Points to pixels and back through the series' resolved axes.
#include "Sources/ZeDovudu/Axis.h"
#include "Sources/ZeDovudu/AxisPanel.h"
#include "Sources/ZeDovudu/Series.h"
#include "platform/rtl/Rounding.h"

// Gives the series a pass for the life of the scope. If one is already in force, as in a nested
// call, it is left in use and FMade stays false, so only the scope that made the pass takes it
// away. FSeries keeps a pointer to FOwn, so the scope must outlive every use of the pass.
TChartSeries::TPassScope::TPassScope(TChartSeries* series) : FSeries(series) {
    if (series->FPass || !series->FParent) return;
    FOwn = series->FParent->SeriesPass(series);
    series->FPass = &FOwn;
    FMade = true;
}

TChartSeries::TPassScope::~TPassScope() {
    if (FMade) FSeries->FPass = nullptr;
}

int TChartSeries::CalcXPos(int valueIndex) { return CalcXPosValue(FX->GetValue(valueIndex)); }

int TChartSeries::CalcYPos(int valueIndex) { return CalcYPosValue(FY->GetValue(valueIndex)); }

// During a pass the pass's own map decides, which may be moved for a shadow. Otherwise the axis is
// asked, and a series without the axis gets 0.
int TChartSeries::CalcXPosValue(double value) const {
    if (FPass) return FPass->X(value);
    return FGetHorizAxis ? FGetHorizAxis->CalcXPosValue(value) : 0;
}

int TChartSeries::CalcYPosValue(double value) const {
    if (FPass) return FPass->Y(value);
    return FGetVertAxis ? FGetVertAxis->CalcYPosValue(value) : 0;
}

int TChartSeries::CalcPosValue(double value) const {
    return FMandatoryIsY ? CalcYPosValue(value) : CalcXPosValue(value);
}

// A moved pass's pixel is the axis's pixel as far back.
double TChartSeries::XScreenToValue(int px) const {
    if (!FGetHorizAxis) return 0;
    // With ShiftX at 5, pixel 105 of the pass is pixel 100 of the axis. The saturating subtraction
    // keeps extreme pixels from overflowing.
    return FGetHorizAxis->CalcPosPoint(FPass ? SubSat(px, FPass->ShiftX) : px);
}

double TChartSeries::YScreenToValue(int py) const {
    if (!FGetVertAxis) return 0;
    return FGetVertAxis->CalcPosPoint(FPass ? SubSat(py, FPass->ShiftY) : py);
}

TRect TChartSeries::PlotRect() const {
    if (FPass) return FPass->PlotRect;
    return FParent ? FParent->ChartRect : TRect{};
}

// The opposite step to XScreenToValue: takes a pixel of the axis into the pass by adding the
// shift. An axis that is neither of the series' own two has no shift in the pass, so its pixel
// comes back unchanged.
int TChartSeries::PassPixel(const TChartAxis* axis, int pixel) const {
    if (!FPass || !axis) return pixel;
    const int shift = axis == FGetHorizAxis ? FPass->ShiftX : axis == FGetVertAxis ? FPass->ShiftY : 0;
    return AddSat(pixel, shift);
}

// A size is a distance, which moving the pass does not alter, so the shift plays no part here.
int TChartSeries::CalcXSizeValue(double value) const {
    return FGetHorizAxis ? FGetHorizAxis->CalcSizeValue(value) : 0;
}

int TChartSeries::CalcYSizeValue(double value) const {
    return FGetVertAxis ? FGetVertAxis->CalcSizeValue(value) : 0;
}

String TChartSeries::XValueToText(double value) const {
    return FGetHorizAxis ? FGetHorizAxis->LabelValue(value) : String{};
}

String TChartSeries::YValueToText(double value) const {
    return FGetVertAxis ? FGetVertAxis->LabelValue(value) : String{};
}

void TChartSeries::CalcSelectionPos(int valueIndex, int& x, int& y) {
    x = CalcXPos(valueIndex);
    y = CalcYPos(valueIndex);
}

bool TChartSeries::IsPointInChartRect(int valueIndex) {
    return FParent && PointInRect(FParent->ChartRect, CalcXPos(valueIndex), CalcYPos(valueIndex));
}
