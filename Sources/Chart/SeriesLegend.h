#pragma once
// One series' legend symbol drawn on any canvas, outside the chart's own drawing.

#include "Sources/Chart/CustomChart.h"

// Draws the symbol the legend shows for series into rect of canvas, with the legend's colour
// and symbol pen. A series without a chart is lent for the while to chart, or to a temporary
// chart when chart is null; it ends without a chart again, whatever happens.
void PaintSeriesLegend(TChartSeries* series, TCanvas* canvas, const TRect& rect, TCustomChart* chart = nullptr);
