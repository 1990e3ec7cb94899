// The declared properties at work: a chart's parts made, copied and streamed, and the pen and
// font copies every drawn shape and text makes into the canvas.
#include <benchmark/benchmark.h>

#include "Sources/Chart.h"
#include "platform/classes/Filer.h"
#include "platform/forms/Forms.h"

namespace {

void BM_NewChartPen(benchmark::State& state) {
    for (auto _ : state) {
        TChartPen pen;
        benchmark::DoNotOptimize(pen.GetVisible());
    }
}
BENCHMARK(BM_NewChartPen);

// What AssignVisiblePen does for every shape: the canvas pen takes a chart pen.
void BM_CanvasPenTakesChartPen(benchmark::State& state) {
    TPen canvasPen;
    TChartPen pens[2];
    pens[1].SetColor(clRed);
    pens[1].SetWidth(2);
    int i = 0;
    for (auto _ : state) canvasPen.Assign(&pens[i++ & 1]);
}
BENCHMARK(BM_CanvasPenTakesChartPen);

// What AssignFont does for every text: the canvas font takes a chart font.
void BM_CanvasFontTakesChartFont(benchmark::State& state) {
    TFont canvasFont;
    TTeeFont fonts[2];
    fonts[1].SetColor(clBlue);
    fonts[1].SetSize(12);
    int i = 0;
    for (auto _ : state) canvasFont.Assign(&fonts[i++ & 1]);
}
BENCHMARK(BM_CanvasFontTakesChartFont);

struct TChartFixture {
    TOwnedPtr<TChart> Chart;
    TChartFixture() {
        Application->Initialize();
        Chart.reset(new TChart(nullptr));
        Chart->SetName("Chart1");
        Chart->GetTitle()->GetText()->Add("Title");
        Chart->GetLegend()->SetAlignment(laBottom);
        Chart->GetBackWall()->SetSize(3);
    }
};

void BM_ChartAssign(benchmark::State& state) {
    TChartFixture source, target;
    for (auto _ : state) target.Chart->Assign(source.Chart.get());
}
BENCHMARK(BM_ChartAssign)->Unit(benchmark::kMicrosecond);

void BM_ChartStreamWrite(benchmark::State& state) {
    TChartFixture f;
    for (auto _ : state) {
        TMemoryStream s;
        s.WriteComponent(f.Chart.get());
        benchmark::DoNotOptimize(s.Size());
    }
}
BENCHMARK(BM_ChartStreamWrite)->Unit(benchmark::kMicrosecond);

void BM_ChartStreamRead(benchmark::State& state) {
    TChartFixture source, target;
    TMemoryStream s;
    s.WriteComponent(source.Chart.get());
    for (auto _ : state) {
        s.SetPosition(0);
        s.ReadComponent(target.Chart.get());
    }
}
BENCHMARK(BM_ChartStreamRead)->Unit(benchmark::kMicrosecond);

}  // namespace
