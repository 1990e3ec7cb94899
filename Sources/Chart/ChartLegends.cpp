// The chart's side of its legend: the legend texts and the symbols drawn in it.
#include "Sources/Chart/CustomChart.h"

// Supplies the legend's symbols and texts on the chart's behalf. A symbol with a visible gradient
// paints itself from the current brush colour, so the brush must be set before the call; the
// others take the axis panel's drawing. Item texts come from the legend and then pass through the
// event.
void TCustomChart::DrawLegendShape(const TRect& r) {
    TLegendSymbol* symbol = FLegend->GetSymbol();
    if (symbol->GetGradient()->GetVisible()) symbol->Draw(Canvas()->Brush()->GetColor(), r);
    else TCustomAxisPanel::DrawLegendShape(r);
}

bool TCustomChart::LegendSymbolContinuous() const { return FLegend->GetSymbol()->GetContinuous(); }

String TCustomChart::FormattedValueLegend(TChartSeries* series, int valueIndex) {
    if (!series) return {};
    TCustomChartLegend* legend = series->CurrentLegend ? series->CurrentLegend : FLegend.get();
    return legend->FormattedValue(series, valueIndex);
}

String TCustomChart::InternalFormattedLegend(TCustomChartLegend* legend, int index) {
    String text = legend->FormattedLegend(index);
    // The text goes by reference, so a handler can replace it for this item.
    if (OnGetLegendText) OnGetLegendText(this, legend->ComputedStyle, index, text);
    return text;
}

String TCustomChart::FormattedLegend(int index) { return InternalFormattedLegend(FLegend.get(), index); }
