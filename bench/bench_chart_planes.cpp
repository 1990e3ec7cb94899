// 10,000 PlaneFour3D calls per pass onto a 640 x 480 picture: a 100 x 100 surface of cells,
// the load the surface series puts on the canvas every frame.
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "Sources/ReZadozu.h"
#include "platform/graphics/Bitmap.h"

namespace {

constexpr int kWidth = 640, kHeight = 480, kCells = 100;

// Projects like the screen canvas but fills nothing: the cost of the call and projection.
class NoFillCanvas : public TTeeCanvas3D {
public:
    void PolygonFour() override { benchmark::DoNotOptimize(FFourPoints); }
};

struct Grid {
    std::vector<int> x, y;  // (kCells + 1)^2 corner positions; row j is depth j
    Grid() : x(kCells + 1), y((kCells + 1) * (kCells + 1)) {
        for (int i = 0; i <= kCells; ++i) x[i] = 70 + i * 5;
        for (int j = 0; j <= kCells; ++j)
            for (int i = 0; i <= kCells; ++i)
                y[j * (kCells + 1) + i] = 300 - int(60 * std::sin(i * 0.11) * std::cos(j * 0.07));
    }
};

void DrawSurface(benchmark::State& state, TTeeCanvas3D& canvas, bool orthogonal) {
    TBitmap bmp(kWidth, kHeight);
    TView3DOptions view;
    view.SetOrthogonal(orthogonal);
    const TRect r{0, 0, kWidth, kHeight};
    canvas.InitWindow(bmp.Canvas(), &view, clWhite, true, r);
    canvas.Projection(kCells * 2, r, r);
    canvas.ResetState();
    canvas.Pen()->SetColor(clSilver);
    const Grid g;
    for (auto _ : state) {
        for (int j = kCells - 1; j >= 0; --j) {  // back to front
            const int z0 = j * 2, z1 = z0 + 2;
            for (int i = 0; i < kCells; ++i) {
                canvas.Brush()->SetColor(RGB(uint8_t(i * 2), uint8_t(j * 2), 128));
                const TPoint cell[4] = {{g.x[i], g.y[j * (kCells + 1) + i]},
                                        {g.x[i + 1], g.y[j * (kCells + 1) + i + 1]},
                                        {g.x[i + 1], g.y[(j + 1) * (kCells + 1) + i + 1]},
                                        {g.x[i], g.y[(j + 1) * (kCells + 1) + i]}};
                canvas.PlaneFour3D(cell, z0, z1);
            }
        }
        benchmark::DoNotOptimize(bmp.Bits());
    }
    state.SetItemsProcessed(state.iterations() * kCells * kCells);
}

void BM_PlaneFour3DOrthogonal(benchmark::State& s) {
    TTeeCanvas3D c;
    DrawSurface(s, c, true);
}
void BM_PlaneFour3DRotated(benchmark::State& s) {
    TTeeCanvas3D c;
    DrawSurface(s, c, false);
}
void BM_PlaneFour3DProjectionOnly(benchmark::State& s) {
    NoFillCanvas c;
    DrawSurface(s, c, false);
}

}  // namespace

BENCHMARK(BM_PlaneFour3DOrthogonal)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlaneFour3DRotated)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlaneFour3DProjectionOnly)->Unit(benchmark::kMicrosecond);
