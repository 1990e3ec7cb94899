#include "Sources/Chart/SeriesLegend.h"

#include "Sources/Chart.h"

namespace {

// The series joins a chart for the while and leaves it again, before a temporary chart is
// freed: that chart would free the series with its own.
class TLentSeries {
public:
    TLentSeries(TChartSeries* series, TCustomChart* chart) : FSeries(series) {
        if (series->ParentChart()) return;
        if (!chart) {
            FTemporary.reset(new TCustomChart(nullptr));
            chart = FTemporary.get();
        }
        series->SetParentChart(chart);
        FLent = true;
    }
    ~TLentSeries() {
        if (FLent) FSeries->SetParentChart(nullptr);
    }
    TLentSeries(const TLentSeries&) = delete;
    TLentSeries& operator=(const TLentSeries&) = delete;

private:
    TChartSeries* FSeries;
    TOwnedPtr<TCustomChart> FTemporary;  // freed after the destructor's body
    bool FLent = false;
};

// The chart canvas draws on canvas for the while, with a lent buffer bitmap taken away; both
// come back after. A buffer the canvas made itself stays: taking it away would free it.
class TRedirectedCanvas {
public:
    TRedirectedCanvas(TCanvas3D* chartCanvas, TCanvas* canvas) : FChartCanvas(chartCanvas) {
        FBuffered = dynamic_cast<TTeeCanvas3D*>(chartCanvas);
        if (FBuffered && !FBuffered->OwnsBitmap()) {
            FLentBitmap = FBuffered->Bitmap();
            FBuffered->SetBitmap(nullptr);
        }
        FOldCanvas = chartCanvas->ReferenceCanvas();
        chartCanvas->SetCanvas(canvas);
    }
    ~TRedirectedCanvas() {
        FChartCanvas->SetCanvas(FOldCanvas);
        if (FLentBitmap) FBuffered->SetBitmap(FLentBitmap);
    }
    TRedirectedCanvas(const TRedirectedCanvas&) = delete;
    TRedirectedCanvas& operator=(const TRedirectedCanvas&) = delete;

private:
    TCanvas3D* FChartCanvas;
    TTeeCanvas3D* FBuffered = nullptr;
    TBitmap* FLentBitmap = nullptr;
    TCanvas* FOldCanvas = nullptr;
};

class TFrontPlane {
public:
    explicit TFrontPlane(TCanvas3D* canvas) : FCanvas(canvas) { canvas->FrontPlaneBegin(); }
    ~TFrontPlane() { FCanvas->FrontPlaneEnd(); }
    TFrontPlane(const TFrontPlane&) = delete;
    TFrontPlane& operator=(const TFrontPlane&) = delete;

private:
    TCanvas3D* FCanvas;
};

}  // namespace

void PaintSeriesLegend(TChartSeries* series, TCanvas* canvas, const TRect& rect, TCustomChart* chart) {
    if (!series || !canvas) return;
    TLentSeries lent(series, chart);
    TCustomAxisPanel* parent = series->ParentChart();
    canvas->Brush()->SetStyle(bsSolid);
    if (auto* owner = dynamic_cast<TCustomChart*>(parent)) {
        canvas->Brush()->SetColor(owner->GetLegend()->GetColor());
        owner->GetLegend()->PrepareSymbolPen();
    }
    TCanvas3D* chartCanvas = parent->Canvas();
    if (chartCanvas->SupportsFullRotation()) return;
    TRedirectedCanvas redirected(chartCanvas, canvas);
    TFrontPlane front(chartCanvas);
    series->DrawLegend(-1, rect);
}
