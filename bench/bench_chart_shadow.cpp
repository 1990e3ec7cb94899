// Smooth shadows: the separable blur of a framed box (right and bottom bands only) and of a
// whole shape, by shadow size.
#include <benchmark/benchmark.h>

#include "Sources/ReZadozu.h"
#include "platform/graphics/Bitmap.h"

namespace {

void SmoothShadow(benchmark::State& state, bool whole) {
    const int size = static_cast<int>(state.range(0));
    TBitmap window(400, 300);
    TTeeCanvas3D canvas;
    canvas.InitWindow(window.Canvas(), nullptr, clWhite, false, {0, 0, 400, 300});
    TTeeShadow shadow;
    shadow.SetColor(clBlack);
    shadow.SetSize(size);
    shadow.WholeShape = whole;
    for (auto _ : state) shadow.Draw(&canvas, TRect{50, 50, 250, 150});
}

void BoxShadow(benchmark::State& state) { SmoothShadow(state, false); }
void WholeShadow(benchmark::State& state) { SmoothShadow(state, true); }

}  // namespace

BENCHMARK(BoxShadow)->Arg(3)->Arg(8)->Arg(20);
BENCHMARK(WholeShadow)->Arg(3)->Arg(8)->Arg(20);
