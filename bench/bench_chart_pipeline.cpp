// One drawing pass of a 400 x 250 chart without axes holding three series of 10,000 ordered
// points whose points draw nothing: the pass's own share of a frame (phases, visible ranges,
// clipping, the loops over the points).
#include <benchmark/benchmark.h>

#include <cmath>

#include "bench/BenchChart.h"
#include "Sources/ZeDovudu.h"
#include "platform/forms/Forms.h"

namespace {

class TBenchChart : public TBareAxisPanel {
public:
    using TBareAxisPanel::TBareAxisPanel;
    void CalcWallsRect() override {
        ReCalcWidthHeight();
        CalcSize3DWalls();
    }
};

class TSilentSeries : public TChartSeries {
public:
    using TChartSeries::TChartSeries;
    void DrawValue(int) override {}
};

struct TPipelineFixture {
    TOwnedPtr<TForm> Form;
    TBenchChart* Chart;
    TRect Bounds, Plot;
    explicit TPipelineFixture(bool view3D) {
        Chart = NewBenchChart<TBenchChart>(Form, 400, 250);
        Chart->SetView3D(view3D);
        Chart->SetAxisVisible(false);
        for (int s = 0; s < 3; ++s) {
            auto* series = new TSilentSeries(Form.get());
            series->SetParentChart(Chart);
            series->BeginUpdate();
            for (int i = 0; i < 10000; ++i) series->AddXY(i, std::sin(i * 0.01) + s);
            series->EndUpdate();
        }
        // One whole paint sets the canvas window; the timed passes start from its rectangle.
        Chart->Paint();
        Bounds = Chart->ChartBounds;
        Plot = Chart->ChartRect;
    }
    void Pass() {
        Chart->ChartRect = Plot;
        Chart->ReCalcWidthHeight();
        Chart->InternalDraw(Bounds);
    }
};

void BM_PipelinePass(benchmark::State& state) {
    TPipelineFixture f(state.range(0) != 0);
    for (auto _ : state) f.Pass();
    state.SetLabel(state.range(0) ? "3-D" : "2-D");
}
BENCHMARK(BM_PipelinePass)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace
