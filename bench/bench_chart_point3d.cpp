// Trajectory series at the main window's view (rotation 334, elevation 304, zoom 80,
// perspective 15, not orthogonal) on a 1000 x 900 chart: DrawAllValues of 75 point series of 75
// points each, small-dot pointers joined by one-pixel lines, as the simulation adds them; and
// the hit test of a position off every pointer (the worst case: all points looked at).
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <vector>

#include "bench/BenchChart.h"
#include "Sources/TeePoin3.h"
#include "platform/forms/Forms.h"

namespace {

class TBenchChart : public TBareAxisPanel {
public:
    using TBareAxisPanel::TBareAxisPanel;
    std::vector<TPoint3DSeries*> Paths;
    double DrawSeconds = 0;
    // Axes laid out for fixed extents; only the series' drawing is timed.
    void InternalDraw(const TRect& bounds) override {
        PlacePlot(bounds);
        LayOut(BottomAxis(), -40, 40);
        LayOut(LeftAxis(), 0, 1.2);
        LayOut(DepthAxis(), 0, 75);
        Canvas()->Projection(Width3D, ChartBounds, ChartRect);
        const auto start = std::chrono::steady_clock::now();
        for (TPoint3DSeries* s : Paths) {
            s->CalcFirstLastVisibleIndex();
            s->DrawAllValues();
        }
        DrawSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
};

struct TPathsFixture {
    TOwnedPtr<TForm> Form;
    TBenchChart* Chart;
    static constexpr int kPaths = 75, kPoints = 75;
    TPathsFixture() {
        Chart = NewBenchChart<TBenchChart>(Form, 1000, 900);
        Chart->SetView3D(true);
        Chart->Set3DPercent(100);
        TView3DOptions* v = Chart->GetView3DOptions();
        v->SetOrthogonal(false);
        v->SetRotation(334);
        v->SetElevation(304);
        v->SetZoom(80);
        v->SetPerspective(15);
        Chart->AxesList()->SetFastCalc(true);
        for (int t = 0; t < kPaths; ++t) {
            auto* s = new TPoint3DSeries(Form.get());
            s->SetParentChart(Chart);
            s->Marks()->SetVisible(false);
            s->GetLinePen()->SetWidth(1);
            s->GetPointer()->SetInflate(true);
            s->GetPointer()->SetStyle(psSmallDot);
            s->GetPointer()->SetVisible(true);
            double x = -37 + t;
            for (int z = 0; z < kPoints; ++z) {
                s->AddXYZ(x, 0.5 + 0.5 * std::cos(x / 3.0), z);
                x += 0.3 * std::sin(z / 5.0 + t);
            }
            Chart->Paths.push_back(s);
        }
    }
    void Paint() {
        Chart->Invalidate();
        Chart->Paint();
    }
};

void BM_TrajectoriesDrawAllValues(benchmark::State& state) {
    TPathsFixture f;
    for (auto _ : state) {
        f.Paint();
        state.SetIterationTime(f.Chart->DrawSeconds);
    }
    state.SetItemsProcessed(state.iterations() * int64_t(TPathsFixture::kPaths) * TPathsFixture::kPoints);
}
BENCHMARK(BM_TrajectoriesDrawAllValues)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_TrajectoryClickedMiss(benchmark::State& state) {
    TPathsFixture f;
    f.Paint();
    TPoint3DSeries* s = f.Chart->Paths.front();
    for (auto _ : state) benchmark::DoNotOptimize(s->Clicked(2, 2));
    state.SetItemsProcessed(state.iterations() * TPathsFixture::kPoints);
}
BENCHMARK(BM_TrajectoryClickedMiss)->Unit(benchmark::kMicrosecond);

}  // namespace
