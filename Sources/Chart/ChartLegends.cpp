// The chart's side of its legend: creating and copying it, the legend texts and symbols, and
// what the drawing phases ask of it.
#include "Sources/Chart/CustomChart.h"

void TCustomChart::CreateLegend() {}
void TCustomChart::FreeLegend() { FLegend = nullptr; }
void TCustomChart::AssignLegend(TCustomChart*) {}
void TCustomChart::SetLegend(TChartLegend*) {}
bool TCustomChart::LegendCustomPositioned() const { return false; }
bool TCustomChart::LegendShouldDraw() { return false; }
bool TCustomChart::LegendVertical() const { return true; }
void TCustomChart::DrawTheLegend() {}

void TCustomChart::DrawLegendShape(const TRect& r) { TCustomAxisPanel::DrawLegendShape(r); }

String TCustomChart::FormattedValueLegend(TChartSeries* series, int valueIndex) {
    if (!series) return {};
    return {};
}

String TCustomChart::InternalFormattedLegend(TCustomChartLegend*, int) { return {}; }

String TCustomChart::FormattedLegend(int index) { return InternalFormattedLegend(nullptr, index); }
