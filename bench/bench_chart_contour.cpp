// The contour series and the B-spline: a paint of a 75 x 75 grid with 10 levels (trace, join,
// draw; goal 5 ms on one core) flat and at the main window's 3-D view, the same filled as colour
// bands (goals 1.5 ms at 75 x 75 and 8 ms at 300 x 300), the trace alone, and an interpolated
// smoothing of a 2,000-point line (goal 1 ms).
#include <benchmark/benchmark.h>

#include <cmath>

#include "bench/BenchChart.h"
#include "Sources/TeeSpline.h"
#include "Sources/TeeSurfa.h"
#include "platform/forms/Forms.h"

namespace {

// Two humps and a ripple: closed and open lines, a saddle between the humps.
double Height(int x, int z, int n) {
    const double u = double(x) / n, w = double(z) / n;
    return std::exp(-30 * ((u - 0.35) * (u - 0.35) + (w - 0.5) * (w - 0.5))) +
           0.8 * std::exp(-25 * ((u - 0.7) * (u - 0.7) + (w - 0.45) * (w - 0.45))) + 0.05 * std::sin(12 * u);
}

struct TContourFixture {
    TOwnedPtr<TForm> Form;
    TSeriesBenchChart* Chart;
    TContourSeries* Series;
    TContourFixture(int n, bool view3D, bool filled = false) {
        Application->Initialize();
        Form.reset(new TForm(nullptr));
        Chart = new TSeriesBenchChart(Form.get());
        Chart->SetParent(Form.get());
        SetMainWindowView(Chart, view3D);
        Series = new TContourSeries(Form.get());
        Series->SetParentChart(Chart);
        for (int z = 0; z < n; ++z)
            for (int x = 0; x < n; ++x) Series->AddXYZ(x, Height(x, z, n), z);
        Series->SetNumLevels(10);
        if (filled) Series->GetBrush()->SetStyle(bsSolid);
        Chart->Series = Series;
    }
    void Paint() {
        Chart->Invalidate();
        Chart->Paint();
    }
};

void BM_ContourPaint(benchmark::State& state) {
    TContourFixture f(static_cast<int>(state.range(0)), state.range(1) != 0);
    for (auto _ : state) {
        f.Paint();
        state.SetIterationTime(f.Chart->DrawSeconds);
    }
    state.SetItemsProcessed(state.iterations() * (state.range(0) - 1) * (state.range(0) - 1));
}
BENCHMARK(BM_ContourPaint)->Args({75, 0})->Args({75, 1})->Args({200, 0})->UseManualTime()->Unit(benchmark::kMillisecond);

// The same data between paints: only the drawing is timed, as a drag or a resize repaints.
void BM_ContourFilledPaint(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    TContourFixture f(n, state.range(1) != 0, true);
    for (auto _ : state) {
        f.Paint();
        state.SetIterationTime(f.Chart->DrawSeconds);
    }
    state.SetItemsProcessed(state.iterations() * (n - 1) * (n - 1));
}
BENCHMARK(BM_ContourFilledPaint)
    ->Args({75, 0})
    ->Args({75, 1})
    ->Args({300, 0})
    ->Args({300, 1})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

void BM_ContourTrace(benchmark::State& state) {
    TContourFixture f(static_cast<int>(state.range(0)), false);
    f.Paint();
    for (auto _ : state) f.Series->TraceLevels();
}
BENCHMARK(BM_ContourTrace)->Arg(75)->Arg(200)->Unit(benchmark::kMillisecond);

void BM_SmoothLine(benchmark::State& state) {
    std::vector<TVertex> line;
    for (int i = 0; i < state.range(0); ++i) line.push_back({double(i), std::sin(i * 0.05) * 100 + (i % 7)});
    const bool interpolated = state.range(1) != 0;
    for (auto _ : state) benchmark::DoNotOptimize(TBSpline::Smooth(line, interpolated, 4));
}
BENCHMARK(BM_SmoothLine)->Args({2000, 1})->Args({2000, 0})->Args({20000, 1})->Unit(benchmark::kMicrosecond);

}  // namespace
