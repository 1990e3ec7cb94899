// The grid series' paints on a 1000 x 900 chart at the main window's view: an iso-surface of
// 75 x 75 with 10 levels against the plain surface of that grid (goal: within 3 times), and a
// 300 x 300 colour grid by picture against cell by cell (goal: a tenth of the time or less);
// a click on towers of a 10000 x 10000 grid holding two points (goal: the cost of its points,
// not of its size).
#include <benchmark/benchmark.h>

#include <cmath>

#include "bench/BenchChart.h"
#include "Sources/TeeSurfa.h"
#include "platform/forms/Forms.h"

namespace {

// A canvas that takes no bitmaps, so a colour grid draws cell by cell.
class TNoBitmapCanvas : public TTeeCanvas3D {
public:
    bool GetIsNoBMPGrid() override { return true; }
};

template <class S> struct TGridFixture {
    TOwnedPtr<TForm> Form;
    TSeriesBenchChart* Chart;
    S* Series;
    TGridFixture(int n, bool view3D) {
        Application->Initialize();
        Form.reset(new TForm(nullptr));
        Chart = new TSeriesBenchChart(Form.get());
        Chart->SetParent(Form.get());
        SetMainWindowView(Chart, view3D);
        Series = new S(Form.get());
        Series->SetParentChart(Chart);
        for (int z = 1; z <= n; ++z)
            for (int x = 1; x <= n; ++x) {
                const double u = double(x) / n, w = double(z) / n;
                const double f = std::cos(12 * u * (0.5 + w));
                Series->AddXYZ(x, f * f * (1 + w), z);
            }
        Chart->Series = Series;
    }
    void Run(benchmark::State& state) {
        for (auto _ : state) {
            Chart->Invalidate();
            Chart->Paint();
            state.SetIterationTime(Chart->DrawSeconds);
        }
    }
};

void BM_PlainSurface(benchmark::State& state) {
    TGridFixture<TSurfaceSeries> f(int(state.range(0)), true);
    f.Series->GetPen()->Hide();
    f.Run(state);
}
BENCHMARK(BM_PlainSurface)->Arg(75)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_IsoSurfaceTenLevels(benchmark::State& state) {
    TGridFixture<TIsoSurfaceSeries> f(int(state.range(0)), true);
    f.Series->SetPaletteSteps(10);
    f.Series->CreateDefaultPalette(10);
    f.Run(state);
}
BENCHMARK(BM_IsoSurfaceTenLevels)->Arg(75)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_ColorGridPicture(benchmark::State& state) {
    TGridFixture<TColorGridSeries> f(int(state.range(0)), false);
    if (state.range(1) == 0) f.Series->GetPen()->Hide();
    f.Run(state);
}
BENCHMARK(BM_ColorGridPicture)->Args({300, 1})->Args({300, 0})->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_ColorGridCells(benchmark::State& state) {
    TGridFixture<TColorGridSeries> f(int(state.range(0)), false);
    f.Chart->SetInternalCanvas(new TNoBitmapCanvas);
    if (state.range(1) == 0) f.Series->GetPen()->Hide();
    f.Run(state);
}
BENCHMARK(BM_ColorGridCells)->Args({300, 1})->Args({300, 0})->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_TowerClickOnASparseGrid(benchmark::State& state) {
    const int n = int(state.range(0));
    Application->Initialize();
    TOwnedPtr<TForm> form(new TForm(nullptr));
    auto* chart = new TSeriesBenchChart(form.get());
    chart->SetParent(form.get());
    SetMainWindowView(chart, true);
    auto* towers = new TTowerSeries(form.get());
    towers->SetParentChart(chart);
    towers->AddXYZ(1, 1, 1);
    towers->AddXYZ(n, 2, n);
    chart->Series = towers;
    chart->Invalidate();
    chart->Paint();
    for (auto _ : state) benchmark::DoNotOptimize(towers->Clicked(500, 450));
}
BENCHMARK(BM_TowerClickOnASparseGrid)->Arg(10000)->Unit(benchmark::kMillisecond);

}  // namespace
