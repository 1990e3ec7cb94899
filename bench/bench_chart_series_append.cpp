// Appending points with ascending X inside an update bracket: the cost per point must not grow
// with the size of the series (storage grows in fixed steps, in-order values need no search).

#include <benchmark/benchmark.h>

#include "Sources/ZeDovudu.h"

static void BM_SeriesAppendAscending(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    for (auto _ : state) {
        auto* s = new TChartSeries(nullptr);
        s->BeginUpdate();
        for (int i = 0; i < n; ++i) s->AddXY(i, (i * 7919) % 1000);
        s->EndUpdate();
        benchmark::DoNotOptimize(s->Count());
        state.PauseTiming();
        s->Free();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_SeriesAppendAscending)->Arg(10000)->Arg(1000000)->Unit(benchmark::kMillisecond);
