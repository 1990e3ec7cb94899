// The 3-D tools on a chart like the main window's (1000 x 900, the 75 x 75 surface at rotation
// 334, elevation 304, zoom 80, perspective 15): a rotate drag step with the repaint it causes
// (goal: at least 60 per second on one core), and a nearest-cell move that changes the cell,
// that is the hit test and the recolouring of all 5,625 points without the repaint (goal 1 ms),
// between two cells and between a cell and a point off the surface.
#include <benchmark/benchmark.h>

#include <cmath>

#include "Sources/Chart.h"
#include "Sources/TeeSurfaceTool.h"
#include "Sources/TeeTools.h"
#include "bench/BenchChart.h"
#include "bench/BenchRotateDrag.h"
#include "platform/forms/Forms.h"

namespace {

double Intensity(int x, int z, int n) {
    const double u = double(x) / n, w = double(z) / n;
    const double fringes = std::cos(40 * u * (0.3 + w));
    return fringes * fringes * std::exp(-4 * u * u) * (1 + w);
}

struct TToolsFixture {
    TOwnedPtr<TForm> Form;
    TChart* Chart;
    TSurfaceSeries* Surface;
    TRotateTool* Rotate;
    TSurfaceNearestTool* Nearest;
    TToolsFixture() {
        Chart = NewBenchChart<TChart>(Form, 1000, 900);
        TView3DOptions* v = Chart->GetView3DOptions();
        v->SetOrthogonal(false);
        v->SetRotation(334);
        v->SetElevation(304);
        v->SetZoom(80);
        v->SetPerspective(15);
        Chart->AxesList()->SetFastCalc(true);
        Surface = new TSurfaceSeries(Form.get());
        Surface->SetParentChart(Chart);
        const int n = 75;
        Surface->SetNumXValues(n);
        Surface->SetNumZValues(n);
        for (int x = 1; x <= n; ++x)
            for (int z = 1; z <= n; ++z) Surface->AddXYZ(x, Intensity(x - n / 2, z, n), z);
        Rotate = new TRotateTool(Form.get());
        Rotate->SetParentChart(Chart);
        Nearest = new TSurfaceNearestTool(Form.get());
        Nearest->SetParentChart(Chart);
        Nearest->SetSeries(Surface);
        Paint();
    }
    void Paint() { Chart->Paint(); }
    void Mouse(TChartMouseEvent e, int x, int y) { Chart->Tools()->BroadcastMouseEvent(e, mbLeft, {}, x, y); }
    // Two points over different cells, scanning from the centre outwards.
    void TwoCells(TPoint& a, TPoint& b) {
        a = b = {-1, -1};
        int first = -1;
        for (int y = 450; y < 900 && b.X < 0; y += 7)
            for (int x = 500; x < 1000; x += 7) {
                const int c = Surface->Clicked(x, y);
                if (c < 0) continue;
                if (first < 0) {
                    first = c;
                    a = {x, y};
                } else if (c != first) {
                    b = {x, y};
                    break;
                }
            }
    }
};

// Argument 0 hides the surface: what the rest of the chart costs per step.
void BM_RotateDragStepWithRepaint(benchmark::State& state) {
    TToolsFixture f;
    f.Surface->SetActive(state.range(0) != 0);
    RotateDragSteps(state, [&](TChartMouseEvent e, int x, int y) { f.Mouse(e, x, y); }, [&] { f.Paint(); });
}
BENCHMARK(BM_RotateDragStepWithRepaint)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

void BM_NearestCellMoveBetweenCells(benchmark::State& state) {
    TToolsFixture f;
    TPoint a, b;
    f.TwoCells(a, b);
    if (b.X < 0) {
        state.SkipWithError("no two cells found");
        return;
    }
    bool onA = false;
    for (auto _ : state) {
        onA = !onA;
        const TPoint& p = onA ? a : b;
        f.Mouse(cmeMove, p.X, p.Y);
    }
}
BENCHMARK(BM_NearestCellMoveBetweenCells)->Unit(benchmark::kMicrosecond);

void BM_NearestCellMoveOnAndOffSurface(benchmark::State& state) {
    TToolsFixture f;
    TPoint a, b;
    f.TwoCells(a, b);
    if (a.X < 0) {
        state.SkipWithError("no cell found");
        return;
    }
    bool onA = false;
    for (auto _ : state) {
        onA = !onA;
        if (onA) f.Mouse(cmeMove, a.X, a.Y);
        else f.Mouse(cmeMove, 3, 3);
    }
}
BENCHMARK(BM_NearestCellMoveOnAndOffSurface)->Unit(benchmark::kMicrosecond);

}  // namespace
