// Axes: mapping through the selected method pointer against the same computation written
// inline, and drawing the visible axes (labels, ticks, grids) of a 3-D panel of the main
// window's size.
#include <benchmark/benchmark.h>

#include <chrono>

#include "bench/BenchChart.h"
#include "Sources/ZeDovudu.h"
#include "platform/forms/Forms.h"
#include "platform/rtl/Rounding.h"

namespace {

// Paint reaches InternalDraw, which leaves the time of its axis loop in AxesSeconds; the
// benchmarks read it after each paint, so it describes the latest drawing only.
class TBenchChart : public TBareAxisPanel {
public:
    using TBareAxisPanel::TBareAxisPanel;
    double AxesSeconds = 0;
    // Only the axes' own work is timed: placement, range and drawing.
    void InternalDraw(const TRect& bounds) override {
        PlacePlot(bounds);
        // The plot and the projection are set up before the clock starts, since the axes are
        // placed and drawn against both.
        Canvas()->Projection(Width3D, ChartBounds, ChartRect);
        const auto start = std::chrono::steady_clock::now();
        for (int i = 0; i < AxesList()->Count(); ++i) {
            TChartAxis* a = AxesList()->Get(i);
            // The visibility test of a hidden axis is inside the timed span, but its placement and
            // drawing are skipped.
            a->IsVisible = CalcIsAxisVisible(a);
            if (!IsAxisVisible(a)) continue;
            a->InternalCalcPositions();
            a->AdjustMaxMin();
            a->CalcRect(ChartRect, false);
            a->Draw(true);
        }
        AxesSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
};

struct TAxesFixture {
    TOwnedPtr<TForm> Form;
    TBenchChart* Chart;
    TAxesFixture() {
        Chart = NewBenchChart<TBenchChart>(Form, 1032, 948);
        Chart->SetView3D(true);
        auto* s = new TChartSeries(Form.get());
        s->SetParentChart(Chart);
        // X rises evenly from 0 to 29.9 while y jumps about between 0 and 50: point 3 has 111 %
        // 101 = 10, so y = 5. The series only gives the axes a range to fit; InternalDraw never
        // draws it.
        for (int i = 0; i < 300; ++i) s->AddXY(i * 0.1, (i * 37 % 101) * 0.5);
        Chart->AxesList()->SetFastCalc(true);
    }
};

void BM_AxisDrawVisible3D(benchmark::State& state) {
    TAxesFixture f;
    for (auto _ : state) {
        // Invalidate asks for a fresh drawing each time; a paint that skipped InternalDraw would
        // report the previous AxesSeconds again.
        f.Chart->Invalidate();
        f.Chart->Paint();
        state.SetIterationTime(f.Chart->AxesSeconds);
    }
}
// With manual time the result is what SetIterationTime was given, so the rest of each paint runs
// but is not counted.
BENCHMARK(BM_AxisDrawVisible3D)->UseManualTime()->Unit(benchmark::kMicrosecond);

void BM_AxisDrawNoGrid(benchmark::State& state) {
    TAxesFixture f;
    // Grids are switched off before the first paint, so the difference from BM_AxisDrawVisible3D
    // is their share. The index runs to 5, so the list must hold at least six axes.
    for (int i = 0; i < 6; ++i) f.Chart->AxesList()->Get(i)->GetGrid()->SetVisible(false);
    for (auto _ : state) {
        f.Chart->Invalidate();
        f.Chart->Paint();
        state.SetIterationTime(f.Chart->AxesSeconds);
    }
}
BENCHMARK(BM_AxisDrawNoGrid)->UseManualTime()->Unit(benchmark::kMicrosecond);

void BM_AxisDrawNoLabels(benchmark::State& state) {
    TAxesFixture f;
    for (int i = 0; i < 6; ++i) f.Chart->AxesList()->Get(i)->SetLabels(false);
    for (auto _ : state) {
        f.Chart->Invalidate();
        f.Chart->Paint();
        state.SetIterationTime(f.Chart->AxesSeconds);
    }
}
BENCHMARK(BM_AxisDrawNoLabels)->UseManualTime()->Unit(benchmark::kMicrosecond);

// Prepares one axis for mapping without painting: the plot rectangle is set by hand, then
// positions, range and adjustment follow in the same order as LayOut. Both mapping benchmarks use
// it, so they work on equal values and an equal scale.
struct TMapFixture {
    TAxesFixture Base;
    TChartAxis* Axis;
    std::vector<double> Values;
    TMapFixture() {
        Axis = Base.Chart->BottomAxis();
        Base.Chart->ChartRect = {0, 0, 1000, 800};
        Base.Chart->ChartWidth = 1000;
        Axis->InternalCalcPositions();
        Axis->SetMinMax(0, 100);
        Axis->AdjustMaxMin();
        // Scattered values, all different because 10007 is prime and larger than 4096. They run
        // from 0 to at most 100.06, so a few may lie just past the axis maximum; i = 2 gives 15838
        // % 10007 = 5831, hence 58.31.
        for (int i = 0; i < 4096; ++i) Values.push_back((i * 7919 % 10007) * 0.01);
    }
};

void BM_AxisMapThroughPointer(benchmark::State& state) {
    TMapFixture f;
    for (auto _ : state) {
        int64_t sum = 0;
        for (double v : f.Values) sum += f.Axis->CalcXPosValue(v);
        // Keeps the sum in use, as the compiler could otherwise drop the whole mapping loop.
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(f.Values.size()));
}
BENCHMARK(BM_AxisMapThroughPointer);

void BM_AxisMapInline(benchmark::State& state) {
    TMapFixture f;
    // Start, minimum and scale are read once, outside the timed loop, leaving only the arithmetic
    // to compare with CalcXPosValue. With a start of 0 and 10 pixels per unit, 58.31 would map to
    // 583.
    const int start = f.Axis->StartPixel;
    const double mn = f.Axis->Minimum(), ppu = f.Axis->PixelsPerUnit();
    for (auto _ : state) {
        int64_t sum = 0;
        for (double v : f.Values) sum += start + RoundNearest((v - mn) * ppu);
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(f.Values.size()));
}
BENCHMARK(BM_AxisMapInline);

}  // namespace
