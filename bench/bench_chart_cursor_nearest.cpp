// The pointer tools over a large series (a 1000 x 900 flat chart, a fast line of 100,000
// points): a move of a cursor that follows the mouse and snaps to the nearest point, and a
// move of the nearest point tool drawing its mark in XOR, without a repaint. Goal: each at
// most 5 ms. Every move alternates between two mouse positions, so each one changes the point.
#include <benchmark/benchmark.h>

#include <cmath>

#include "Sources/Chart.h"
#include "Sources/Series.h"
#include "Sources/TeeTools.h"
#include "bench/BenchChart.h"
#include "platform/forms/Forms.h"

namespace {

constexpr int kPoints = 100000;

struct TPointerToolsChart {
    TOwnedPtr<TForm> Form;
    TChart* Chart;
    TFastLineSeries* Line;
    TPointerToolsChart() {
        Chart = NewBenchChart<TChart>(Form, 1000, 900);
        Chart->SetView3D(false);
        Line = new TFastLineSeries(Form.get());
        Line->SetParentChart(Chart);
        for (int i = 0; i < kPoints; ++i) Line->AddXY(i, std::sin(i * 0.001) * 100 + (i % 7));
    }
    void Paint() { Chart->Paint(); }
    void Move(int x, int y) { Chart->Tools()->BroadcastMouseEvent(cmeMove, mbLeft, {}, x, y); }
    // Two positions inside the plot, a third of the way in from either side.
    TPoint At(int third) const {
        const TRect& r = Chart->ChartRect;
        return {r.Left + (r.Right - r.Left) * third / 3, (r.Top + r.Bottom) / 2};
    }
};

void AlternateMoves(benchmark::State& state, TPointerToolsChart& f) {
    const TPoint a = f.At(1), b = f.At(2);
    bool onA = false;
    for (auto _ : state) {
        onA = !onA;
        const TPoint& p = onA ? a : b;
        f.Move(p.X, p.Y);
    }
}

void BM_CursorFollowMouseSnapMove(benchmark::State& state) {
    TPointerToolsChart f;
    auto* cursor = new TCursorTool(f.Form.get());
    cursor->SetParentChart(f.Chart);
    cursor->SetFollowMouse(true);
    cursor->SetSnap(true);
    cursor->SetSeries(f.Line);
    f.Paint();  // places the cursor
    AlternateMoves(state, f);
}
BENCHMARK(BM_CursorFollowMouseSnapMove)->Unit(benchmark::kMillisecond);

void BM_NearestMoveWithoutRepaint(benchmark::State& state) {
    TPointerToolsChart f;
    auto* nearest = new TNearestTool(f.Form.get());
    nearest->SetParentChart(f.Chart);
    nearest->SetFullRepaint(false);
    nearest->SetSeries(f.Line);
    f.Paint();
    AlternateMoves(state, f);
}
BENCHMARK(BM_NearestMoveWithoutRepaint)->Unit(benchmark::kMillisecond);

}  // namespace
