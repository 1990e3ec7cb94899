// What the legend asks of the chart control that owns it; a legend on a plain axis panel
// formats its own texts and has no events to call.
#include "Sources/Chart/CustomChart.h"
#include "Sources/Chart/Legend.h"

namespace {

TCustomChart* ChartControl(TCustomChartLegend* legend) { return dynamic_cast<TCustomChart*>(legend->Chart()); }

}  // namespace

String LegendItemText(TCustomChartLegend* legend, int index) {
    if (TCustomChart* chart = ChartControl(legend)) return chart->InternalFormattedLegend(legend, index);
    return legend->FormattedLegend(index);
}

void LegendChartRect(TCustomChartLegend* legend, TRect& rect) {
    TCustomChart* chart = ChartControl(legend);
    if (chart && chart->OnGetLegendRect) chart->OnGetLegendRect(chart, rect);
}

void LegendChartPos(TCustomChartLegend* legend, int valueIndex, int& x, int& y, int& symbolX) {
    TCustomChart* chart = ChartControl(legend);
    if (chart && chart->OnGetLegendPos) chart->OnGetLegendPos(chart, valueIndex, x, y, symbolX);
}
