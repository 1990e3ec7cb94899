// The line series' pass on a 1000 x 600 chart, 2-D: 100,000 points as a plain line, as stairs
// and with a colour per point (about a hundred to a pixel column), and 2,000 points with
// pointers and a horizontal line of 2,000 points (a few to a column). Only the series' pass is
// timed. Items are points.
#include <benchmark/benchmark.h>

#include <cmath>

#include "Sources/Series.h"
#include "bench/BenchChart.h"
#include "platform/forms/Forms.h"

namespace {

enum class TLineKind { Plain, Stairs, ColourEach, Pointers, Horizontal };

struct TLineFixture {
    TOwnedPtr<TForm> Form;
    TSeriesBenchChart* Chart;
    int Points;
    explicit TLineFixture(TLineKind kind) {
        Chart = NewBenchChart<TSeriesBenchChart>(Form, 1000, 600);
        Chart->SetView3D(false);
        Chart->AxesList()->SetFastCalc(true);
        const bool few = kind == TLineKind::Pointers || kind == TLineKind::Horizontal;
        Points = few ? 2000 : 100000;
        TLineSeries* s = kind == TLineKind::Horizontal ? new THorizLineSeries(Form.get()) : new TLineSeries(Form.get());
        s->SetParentChart(Chart);
        s->SetStairs(kind == TLineKind::Stairs);
        s->SetColorEachPoint(kind == TLineKind::ColourEach);
        s->GetPointer()->SetVisible(kind == TLineKind::Pointers);
        for (int i = 0; i < Points; ++i) {
            const double t = i * (few ? 5e-3 : 1e-4), wave = std::sin(t) + 0.05 * std::sin(i * 0.37);
            if (kind == TLineKind::Horizontal) s->AddXY(wave, i);
            else s->AddXY(i, wave);
        }
        Chart->Series = s;
    }
};

void Run(benchmark::State& state, TLineKind kind) {
    TLineFixture f(kind);
    for (auto _ : state) {
        f.Chart->Invalidate();
        f.Chart->Paint();
        state.SetIterationTime(f.Chart->DrawSeconds);
    }
    state.SetItemsProcessed(state.iterations() * int64_t(f.Points));
}

void BM_LinePlain(benchmark::State& state) { Run(state, TLineKind::Plain); }
void BM_LineStairs(benchmark::State& state) { Run(state, TLineKind::Stairs); }
void BM_LineColourEachPoint(benchmark::State& state) { Run(state, TLineKind::ColourEach); }
void BM_LinePointers(benchmark::State& state) { Run(state, TLineKind::Pointers); }
void BM_HorizLine(benchmark::State& state) { Run(state, TLineKind::Horizontal); }

BENCHMARK(BM_LinePlain)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LineStairs)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LineColourEachPoint)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LinePointers)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HorizLine)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
