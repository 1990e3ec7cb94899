// A smoothed line of the anti-alias canvas into its buffer: 1,000 pixels along the major axis,
// at 45 degrees and at a shallow slope, solid and dotted.
#include <benchmark/benchmark.h>

#include "Sources/TeeAntiAlias.h"

namespace {

void BM_AntiAliasLine(benchmark::State& state) {
    TAntiAliasCanvas canvas;
    canvas.InitWindow(nullptr, nullptr, clWhite, false, {0, 0, 1024, 1024});
    canvas.ResetState();
    canvas.Pen()->SetStyle(state.range(1) ? psDot : psSolid);
    const int rise = int(state.range(0));
    for (auto _ : state) {
        canvas.MoveTo(10, 10);
        canvas.LineTo(1010, 10 + rise);
    }
    state.counters["pixels"] = 1000;
}
BENCHMARK(BM_AntiAliasLine)->ArgNames({"rise", "dotted"})->Args({1000, 0})->Args({333, 0})->Args({1000, 1})->Unit(benchmark::kMicrosecond);

}  // namespace
