// Drawing a 300 x 300 bitmap full of small outlined polygons (the surface series' load).
#include <benchmark/benchmark.h>

#include "platform/graphics/Bitmap.h"

namespace {

// Times filled, outlined quadrilaterals tiling one bitmap that is reused across iterations, so
// each pass paints over the last. The wrappers differ only in the pen mode they pass; the
// benchmark argument is the cell size in pixels.
void FillWithPolygons(benchmark::State& state, TPenMode mode) {
    TBitmap bmp(300, 300);
    TCanvas& c = *bmp.Canvas();
    c.Pen()->SetColor(clSilver);
    c.Pen()->SetMode(mode);
    const int cell = static_cast<int>(state.range(0));
    for (auto _ : state) {
        for (int y = 0; y < 300; y += cell)
            for (int x = 0; x < 300; x += cell) {
                c.Brush()->SetColor(RGB(static_cast<uint8_t>(x), static_cast<uint8_t>(y), 128));
                // A skewed quadrilateral like a projected surface cell.
                const TPoint pts[4] = {{x, y + 1}, {x + cell, y}, {x + cell + 1, y + cell}, {x, y + cell + 1}};
                c.Polygon(pts, 4);
            }
        benchmark::DoNotOptimize(bmp.Bits());
    }
    // Cells per axis are rounded up, as the loops also start a partial cell at the edge: size 12
    // gives 25 x 25 = 625 polygons, size 7 would give 43 x 43.
    const int64_t perPass = (300 / cell + (300 % cell ? 1 : 0)) * int64_t(300 / cell + (300 % cell ? 1 : 0));
    state.SetItemsProcessed(state.iterations() * perPass);
}

void BM_PolygonsCopy(benchmark::State& s) { FillWithPolygons(s, pmCopy); }
void BM_PolygonsXor(benchmark::State& s) { FillWithPolygons(s, pmXor); }

}  // namespace

BENCHMARK(BM_PolygonsCopy)->Arg(4)->Arg(12)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PolygonsXor)->Arg(12)->Unit(benchmark::kMillisecond);
