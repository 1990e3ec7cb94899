// |psi|^2 on the default grid and on a large one: the threaded, vectorised evaluation against
// the plain one-cell-at-a-time evaluation of the same formulas.
#include <benchmark/benchmark.h>

#include "app/core/FieldEvaluation.h"

namespace {
SimParams Case(int size) {
    SimParams sp;
    if (size == 1) {
        sp.nx = sp.nz = 1000;
        sp.N1 = sp.N2 = 50;
        sp.dz = 2 * sp.d * sp.d / sp.lambda / sp.nz;
    }
    return sp;
}

void BM_FieldFast(benchmark::State& state) {
    SimParams sp = Case(static_cast<int>(state.range(0)));
    RealMatrix psi;
    for (auto _ : state) {
        FieldProgress progress;
        EvaluateField(sp, true, psi, progress, static_cast<unsigned>(state.range(1)));
        benchmark::DoNotOptimize(psi[0][0]);
    }
}

// As the window runs it: a report per percent and the beats that keep the window alive.
void BM_FieldKeptAlive(benchmark::State& state) {
    SimParams sp = Case(static_cast<int>(state.range(0)));
    RealMatrix psi;
    int calls = 0;
    for (auto _ : state) {
        FieldProgress progress;
        progress.OnProgress = [&](int) { ++calls; };
        progress.OnYield = [&] { ++calls; };
        EvaluateField(sp, true, psi, progress, static_cast<unsigned>(state.range(1)));
        benchmark::DoNotOptimize(psi[0][0]);
    }
    benchmark::DoNotOptimize(calls);
}

void BM_FieldPlain(benchmark::State& state) {
    SimParams sp = Case(static_cast<int>(state.range(0)));
    RealMatrix psi;
    for (auto _ : state) {
        EvaluateFieldPlain(sp, psi);
        benchmark::DoNotOptimize(psi[0][0]);
    }
}
}  // namespace

// range(0): 0 = default 300 x 300 with 7 x 7 slits, 1 = 1000 x 1000 with 50 x 50 slits.
// range(1): threads (0 = all).
BENCHMARK(BM_FieldPlain)->Arg(0)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FieldFast)->Args({0, 1})->Args({0, 0})->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FieldKeptAlive)->Args({0, 0})->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FieldKeptAlive)->Args({1, 0})->Iterations(2)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FieldPlain)->Arg(1)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FieldFast)->Args({1, 1})->Args({1, 0})->Iterations(2)->Unit(benchmark::kMillisecond);
