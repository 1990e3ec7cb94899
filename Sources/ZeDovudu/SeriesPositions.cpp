// Points to pixels and back through the series' resolved axes.
#include "Sources/ZeDovudu.h"

int TChartSeries::CalcXPos(int valueIndex) {
    return FGetHorizAxis ? FGetHorizAxis->CalcXPosValue(FX->GetValue(valueIndex)) : 0;
}

int TChartSeries::CalcYPos(int valueIndex) {
    return FGetVertAxis ? FGetVertAxis->CalcYPosValue(FY->GetValue(valueIndex)) : 0;
}

int TChartSeries::CalcXPosValue(double value) const {
    return FGetHorizAxis ? FGetHorizAxis->CalcXPosValue(value) : 0;
}

int TChartSeries::CalcYPosValue(double value) const {
    return FGetVertAxis ? FGetVertAxis->CalcYPosValue(value) : 0;
}

int TChartSeries::CalcPosValue(double value) const {
    return FMandatoryIsY ? CalcYPosValue(value) : CalcXPosValue(value);
}

double TChartSeries::XScreenToValue(int px) const { return FGetHorizAxis ? FGetHorizAxis->CalcPosPoint(px) : 0; }

double TChartSeries::YScreenToValue(int py) const { return FGetVertAxis ? FGetVertAxis->CalcPosPoint(py) : 0; }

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
