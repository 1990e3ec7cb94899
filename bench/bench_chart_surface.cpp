// The surface series at the main window's view (rotation 334, elevation 304, zoom 80,
// perspective 15, not orthogonal) on a 1000 x 900 chart: DrawAllValues of the simulation's
// 75 x 75 grid (goal 5 ms on one core) and of 100 x 100 and 200 x 200 grids, and the cell hit
// test of a point off the surface (goal 1 ms). WT_SURFACE_PICTURES=<folder> saves each drawn
// surface as a PNG to look at.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <cstdlib>

#include "bench/BenchChart.h"
#include "Sources/TeeSurfa.h"
#include "platform/forms/Forms.h"
#include "platform/graphics/Png.h"

namespace {

class TBenchChart : public TSeriesBenchChart {
public:
    using TSeriesBenchChart::TSeriesBenchChart;
    TSurfaceSeries* Surface = nullptr;
};

// A double-slit-like pattern: fringes across X fading along Z.
double Intensity(int x, int z, int n) {
    const double u = double(x) / n, w = double(z) / n;
    const double fringes = std::cos(40 * u * (0.3 + w));
    return fringes * fringes * std::exp(-4 * u * u) * (1 + w);
}

// A single smooth hump: little overdraw, for comparison.
double Hump(int x, int z, int n) {
    const double u = double(x) / n, w = double(z) / n - 0.5;
    return std::exp(-8 * (u * u + w * w));
}

struct TSurfaceFixture {
    TOwnedPtr<TForm> Form;
    TBenchChart* Chart;
    int N;
    explicit TSurfaceFixture(int n, double (*height)(int, int, int) = Intensity) : N(n) {
        Application->Initialize();
        Form.reset(new TForm(nullptr));
        Chart = new TBenchChart(Form.get());
        Chart->SetParent(Form.get());
        SetMainWindowView(Chart);
        auto* s = new TSurfaceSeries(Form.get());
        s->SetParentChart(Chart);
        s->SetStartColor(static_cast<TColor>(0x000080));
        s->SetMidColor(clRed);
        s->SetEndColor(clLime);
        s->Clear();
        s->SetNumXValues(n);
        s->SetNumZValues(n);
        const int half = n / 2;
        for (int x = -half; x < n - half; ++x)
            for (int z = 0; z < n; ++z) s->AddXYZ(x, height(x, z, n), z);
        Chart->Surface = s;
        Chart->Series = s;
    }
    void Paint() {
        Chart->Invalidate();
        Chart->Paint();
    }
    void SavePicture() {
        const char* dir = std::getenv("WT_SURFACE_PICTURES");
        if (!dir) return;
        Paint();
        std::unique_ptr<TBitmap> b(Chart->TeeCreateBitmap(clWhite, Chart->GetRectangle(), pf24bit));
        SavePngToFile(*b, String(dir) + "/bench_surface_" + IntToStr(N) + ".png");
    }
};

void BM_SurfaceDrawAllValues(benchmark::State& state) {
    TSurfaceFixture f(static_cast<int>(state.range(0)));
    f.SavePicture();
    for (auto _ : state) {
        f.Paint();
        state.SetIterationTime(f.Chart->DrawSeconds);
    }
    state.SetItemsProcessed(state.iterations() * int64_t(f.N - 1) * (f.N - 1));
}
BENCHMARK(BM_SurfaceDrawAllValues)->Arg(75)->Arg(100)->Arg(200)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_SurfaceDrawSmoothHump(benchmark::State& state) {
    TSurfaceFixture f(static_cast<int>(state.range(0)), Hump);
    for (auto _ : state) {
        f.Paint();
        state.SetIterationTime(f.Chart->DrawSeconds);
    }
}
BENCHMARK(BM_SurfaceDrawSmoothHump)->Arg(75)->Arg(200)->UseManualTime()->Unit(benchmark::kMillisecond);

// The series' own share: cells projected as before, the canvas leaving out the polygons.
class TNoPolygonCanvas : public TTeeCanvas3D {
public:
    void PolygonFour() override {}
};

void BM_SurfaceCellsWithoutRaster(benchmark::State& state) {
    TSurfaceFixture f(static_cast<int>(state.range(0)));
    f.Chart->SetInternalCanvas(new TNoPolygonCanvas);
    for (auto _ : state) {
        f.Paint();
        state.SetIterationTime(f.Chart->DrawSeconds);
    }
}
BENCHMARK(BM_SurfaceCellsWithoutRaster)->Arg(75)->Arg(200)->UseManualTime()->Unit(benchmark::kMillisecond);

// Cells without outlines (series pen hidden).
void BM_SurfaceDrawNoPen(benchmark::State& state) {
    TSurfaceFixture f(static_cast<int>(state.range(0)));
    f.Chart->Surface->GetPen()->Hide();
    for (auto _ : state) {
        f.Paint();
        state.SetIterationTime(f.Chart->DrawSeconds);
    }
}
BENCHMARK(BM_SurfaceDrawNoPen)->Arg(75)->Arg(200)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_SurfaceClickedOffSurface(benchmark::State& state) {
    TSurfaceFixture f(static_cast<int>(state.range(0)));
    f.Paint();
    for (auto _ : state) benchmark::DoNotOptimize(f.Chart->Surface->Clicked(5, 5));
}
BENCHMARK(BM_SurfaceClickedOffSurface)->Arg(75)->Arg(200)->Unit(benchmark::kMicrosecond);

}  // namespace
