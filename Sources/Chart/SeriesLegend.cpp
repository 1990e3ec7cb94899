#include "Sources/Chart/SeriesLegend.h"

#include "Sources/Chart/CustomChart.h"

void PaintSeriesLegend(TChartSeries* series, TCanvas* canvas, const TRect& rect, TCustomChart* chart) {
    if (!series || !canvas) return;
    // A series without chart joins one for the while and leaves it again before a temporary
    // chart is freed: that chart would free the series with its own.
    TOwnedPtr<TCustomChart> temporary;
    const bool lent = !series->ParentChart();
    if (lent) {
        if (!chart) {
            temporary.reset(new TCustomChart(nullptr));
            chart = temporary.get();
        }
        series->SetParentChart(chart);
    }
    const TScopeExit leave([&] {
        if (lent) series->SetParentChart(nullptr);
    });
    TCustomAxisPanel* parent = series->ParentChart();
    canvas->Brush()->SetStyle(bsSolid);
    if (auto* owner = dynamic_cast<TCustomChart*>(parent)) {
        canvas->Brush()->SetColor(owner->GetLegend()->GetColor());
        owner->GetLegend()->PrepareSymbolPen();
    }
    TCanvas3D* chartCanvas = parent->Canvas();
    if (chartCanvas->SupportsFullRotation()) return;
    // The chart canvas draws on canvas for the while, with a lent buffer bitmap taken away; both
    // come back after. A buffer the canvas made itself stays: taking it away would free it.
    auto* buffered = dynamic_cast<TTeeCanvas3D*>(chartCanvas);
    TBitmap* lentBitmap = nullptr;
    if (buffered && !buffered->OwnsBitmap()) {
        lentBitmap = buffered->Bitmap();
        buffered->SetBitmap(nullptr);
    }
    const TScopeExit bitmapBack([&] {
        if (lentBitmap) buffered->SetBitmap(lentBitmap);
    });
    const TScopeExit canvasBack([chartCanvas, old = chartCanvas->ReferenceCanvas()] {
        chartCanvas->SetCanvas(old);
    });
    chartCanvas->SetCanvas(canvas);
    const TFrontPlaneScope frontPlane(chartCanvas);
    series->DrawLegend(-1, rect);
}
