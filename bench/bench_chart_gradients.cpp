// Smooth resampling and gradient fills at chart sizes.
#include <benchmark/benchmark.h>

#include "Sources/ReZadozu.h"

namespace {

// Both benchmarks work straight on bitmaps, with no form or chart, and build their pictures and
// canvas before the loop so that only the resampling or the fill is timed.
void BM_SmoothStretch(benchmark::State& state) {
    const int from = static_cast<int>(state.range(0)), to = static_cast<int>(state.range(1));
    const auto option = static_cast<TSmoothStretchOption>(state.range(2));
    TBitmap source(from, from), target(to, to);
    for (int y = 0; y < from; ++y) {
        uint8_t* p = source.ScanLine(y);
        // Three bytes make a pixel, and the cast wraps the ramp at 256: byte 40 of row 0 is 280 -
        // 256 = 24.
        for (int x = 0; x < 3 * from; ++x) p[x] = uint8_t(x * 7 + y * 13);
    }
    for (auto _ : state) SmoothStretch(&source, &target, option);
    // Items are target pixels, so 400 to 800 counts 640,000 per iteration and 800 to 400 counts
    // 160,000.
    state.SetItemsProcessed(state.iterations() * int64_t(to) * to);
}
BENCHMARK(BM_SmoothStretch)
    ->Args({400, 800, ssBestQuality})
    ->Args({800, 400, ssBestQuality})
    ->Args({800, 400, ssBestPerformance})
    ->Unit(benchmark::kMillisecond);

void BM_GradientFill(benchmark::State& state) {
    const auto direction = static_cast<TGradientDirection>(state.range(0));
    TBitmap bitmap(800, 600);
    TTeeCanvas3D canvas;
    canvas.SetUseBuffer(false);
    canvas.InitWindow(bitmap.Canvas(), nullptr, clWhite, false, {0, 0, 800, 600});
    for (auto _ : state) canvas.GradientFill({0, 0, 800, 600}, clNavy, clYellow, direction, 50, 0, 0);
}
BENCHMARK(BM_GradientFill)
    ->Arg(gdTopBottom)
    ->Arg(gdFromCenter)
    ->Arg(gdFromTopLeft)
    ->Arg(gdRadial)
    ->Arg(gdDiagonalUp)
    ->Unit(benchmark::kMillisecond);

}  // namespace
