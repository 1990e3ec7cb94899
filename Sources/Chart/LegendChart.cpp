// What the legend asks of the chart control that owns it.
#include "Sources/Chart/Legend.h"

String LegendItemText(TCustomChartLegend* legend, int index) { return legend->FormattedLegend(index); }

void LegendChartRect(TCustomChartLegend*, TRect&) {}

void LegendChartPos(TCustomChartLegend*, int, int&, int&, int&) {}
