// 100,000 psSmallDot pointers drawn in 3-D against 100,000 projected SetPixel calls: the
// pointer adds its style dispatch and nothing else (goal: at most three times the pixels).
#include <benchmark/benchmark.h>

#include "Sources/ZeDovudu.h"
#include "platform/graphics/Bitmap.h"

namespace {

constexpr int kWidth = 640, kHeight = 480, kDots = 100000;

struct Surface {
    TBitmap Bmp{kWidth, kHeight};
    TView3DOptions View;
    TTeeCanvas3D Canvas;
    Surface() {
        const TRect r{0, 0, kWidth, kHeight};
        Canvas.SetUseBuffer(false);
        Canvas.InitWindow(Bmp.Canvas(), &View, clWhite, true, r);
        Canvas.Projection(100, r, r);
        Canvas.ResetState();
    }
};

void BM_ProjectedSetPixel(benchmark::State& state) {
    Surface s;
    for (auto _ : state)
        for (int i = 0; i < kDots; ++i) s.Canvas.SetPixel3D(100 + i % 400, 50 + (i / 400) % 300, 10, clRed);
    state.SetItemsProcessed(state.iterations() * kDots);
}
BENCHMARK(BM_ProjectedSetPixel)->Unit(benchmark::kMillisecond);

void BM_SmallDotPointers3D(benchmark::State& state) {
    Surface s;
    TSeriesPointer pointer(nullptr);
    for (auto _ : state)
        for (int i = 0; i < kDots; ++i)
            pointer.DrawPointer(&s.Canvas, true, 100 + i % 400, 50 + (i / 400) % 300, 4, 4, clRed, psSmallDot);
    state.SetItemsProcessed(state.iterations() * kDots);
}
BENCHMARK(BM_SmallDotPointers3D)->Unit(benchmark::kMillisecond);

}  // namespace
