// The point series' parts, copying, depth span of a point, margins and chart membership.
#include <algorithm>
#include <cstdint>
#include <limits>

#include "Sources/TeePoin3/Point3DSeries.h"

TPoint3DSeries::TPoint3DSeries(TComponent* owner) : TCustom3DSeries(owner) {
    FPointer = std::make_unique<TSeriesPointer>(this);
    FBaseLine = std::make_unique<TChartHiddenPen>([this](TObject* s) { CanvasChanged(s); });
}

TPoint3DSeries::~TPoint3DSeries() = default;

void TPoint3DSeries::DeclareProperties(TPropertyTable<TPoint3DSeries>& t) {
    using P = TPoint3DSeries;
    t.Object("BaseLine", &P::FBaseLine);
    // Stored whatever its value.
    t.Float("DepthSize", &P::FDepthSize).NoDefault();
    t.Object("LinePen", &P::GetLinePen);
    // The line pen is the series' pen: written once, as LinePen.
    t.Publish("Pen").Stored(false);
    t.Object("Pointer", &P::FPointer);
    t.Event("OnClickPointer");
    t.Event("OnGetPointerStyle");
}

void TPoint3DSeries::CalcZPositions(int valueIndex) { PlaceZ(CalcZPos(valueIndex), std::max(1, GetDepthSize(valueIndex))); }

int TPoint3DSeries::GetDepthSize(int) {
    return FParent ? FParent->DepthAxis()->CalcSizeValue(FDepthSize) / 2 : 0;
}

double TPoint3DSeries::MaxZValue() { return TCustom3DSeries::MaxZValue() + FDepthSize; }

void TPoint3DSeries::SetParentChart(TCustomAxisPanel* chart) {
    TCustom3DSeries::SetParentChart(chart);
    if (chart) FPointer->SetParent(chart);
}

void TPoint3DSeries::Removed() {
    TCustom3DSeries::Removed();
    // A pointer left bound to a chart that may be freed next would draw on nothing.
    FPointer->SetParent(nullptr);
}

void TPoint3DSeries::CalcHorizMargins(int& left, int& right) {
    TCustom3DSeries::CalcHorizMargins(left, right);
    FPointer->CalcHorizMargins(left, right);
}

void TPoint3DSeries::CalcVerticalMargins(int& top, int& bottom) {
    TCustom3DSeries::CalcVerticalMargins(top, bottom);
    FPointer->CalcVerticalMargins(top, bottom);
}
