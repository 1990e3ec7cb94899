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

// What every drawn shape and text does: the canvas pen or font takes the chart's, which
// alternates between two settings.
template <class Target, class Source, void (*Vary)(Source&)>
void BM_CanvasTakes(benchmark::State& state) {
    Target target;
    Source sources[2];
    Vary(sources[1]);
    int i = 0;
    for (auto _ : state) target.Assign(&sources[i++ & 1]);
}
void RedWidePen(TChartPen& pen) {
    pen.SetColor(clRed);
    pen.SetWidth(2);
}
void BlueLargeFont(TTeeFont& font) {
    font.SetColor(clBlue);
    font.SetSize(12);
}
BENCHMARK_TEMPLATE(BM_CanvasTakes, TPen, TChartPen, RedWidePen);
BENCHMARK_TEMPLATE(BM_CanvasTakes, TFont, TTeeFont, BlueLargeFont);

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
    TChartFixture source;
    TMemoryStream s;
    s.WriteComponent(source.Chart.get());
    TOwnedPtr<TChart> target(new TChart(nullptr));
    for (auto _ : state) {
        s.SetPosition(0);
        s.ReadComponent(target.get());
    }
    if (target->GetLegend()->GetAlignment() != laBottom) state.SkipWithError("the stream was not read");
}
BENCHMARK(BM_ChartStreamRead)->Unit(benchmark::kMicrosecond);

}  // namespace
