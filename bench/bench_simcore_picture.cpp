// The 2-D picture's trajectories at the defaults (grid starts, step 1): one thread against
// several, and the grey mapping alone; the 3-D view's courses.
#include <benchmark/benchmark.h>

#include "app/core/FieldEvaluation.h"
#include "app/core/Picture2D.h"
#include "app/core/SettingsFile.h"
#include "app/core/Surface3D.h"
#include "app/core/Trajectories2D.h"

namespace {
TraceParams Defaults() {
    TraceParams tp;
    tp.step = 1;
    tp.Sim.izG2 = ColumnOfG2(tp.Sim);
    return tp;
}

void BM_GridTrajectories(benchmark::State& state) {
    const TraceParams tp = Defaults();
    const std::vector<double> starts = GridStarts(tp.Sim, 150, 0.5);
    ColourPlanes planes(300, 300);
    RealMatrix map(300, 300);
    for (auto _ : state) {
        TraceInOrder(tp, starts, static_cast<unsigned>(state.range(0)), [&](size_t k, const TracedPath& path) {
            PaintPath(path, PaintForLetter('M'), planes, &map, starts[k]);
            return true;
        });
        benchmark::DoNotOptimize(planes.G[0][0]);
    }
    state.counters["trajectories"] = static_cast<double>(starts.size());
}

// The same with the beats that keep the window alive (and its abort test) while tracing.
void BM_GridTrajectoriesKeptAlive(benchmark::State& state) {
    const TraceParams tp = Defaults();
    const std::vector<double> starts = GridStarts(tp.Sim, 150, 0.5);
    ColourPlanes planes(300, 300);
    RealMatrix map(300, 300);
    int beats = 0;
    for (auto _ : state) {
        KeepAlive keepAlive([&] { ++beats; }, kKeepAliveInterval);
        TraceInOrder(tp, starts, static_cast<unsigned>(state.range(0)), [&](size_t k, const TracedPath& path) {
            PaintPath(path, PaintForLetter('M'), planes, &map, starts[k]);
            return true;
        }, &keepAlive, [] { return false; });
        benchmark::DoNotOptimize(planes.G[0][0]);
    }
    benchmark::DoNotOptimize(beats);
}

// The longest picture the settings accept on the default grid: a start every 150/16384 rows
// below row 150 and steps of 300/65536 columns, on all processors.
void BM_GridTrajectoriesAtTheBounds(benchmark::State& state) {
    TraceParams tp = Defaults();
    tp.step = tp.Sim.nz / kMaxStepsPerTrace;
    const std::vector<double> starts = GridStarts(tp.Sim, 150, 150 / kMaxTrajectoryStarts);
    ColourPlanes planes(300, 300);
    RealMatrix map(300, 300);
    for (auto _ : state) {
        TraceInOrder(tp, starts, 0, [&](size_t k, const TracedPath& path) {
            PaintPath(path, PaintForLetter('M'), planes, &map, starts[k]);
            return true;
        });
        benchmark::DoNotOptimize(planes.G[0][0]);
    }
    state.counters["trajectories"] = static_cast<double>(starts.size());
}

// The 3-D view's courses at the defaults (a start every two rows of blocks of four), on the
// calling thread: what an Apply with "Show trajectories:" waits for on one processor.
void BM_Trace3DCourses(benchmark::State& state) {
    const TraceParams tp = Defaults();
    const std::vector<double> starts = TrajectoryStarts3D(tp.Sim, 150, 0.5, 4);
    size_t points = 0;
    for (auto _ : state)
        for (double x0 : starts) points += TraceCourse(tp, 4, 4, x0).Points.size();
    benchmark::DoNotOptimize(points);
    state.counters["courses"] = static_cast<double>(starts.size());
}

void BM_GreyPlanes(benchmark::State& state) {
    const TraceParams tp = Defaults();
    RealMatrix psi;
    FieldProgress progress;
    EvaluateField(tp.Sim, true, psi, progress);
    ColourPlanes planes;
    for (auto _ : state) {
        MakeGreyPlanes(psi, static_cast<int>(state.range(0)), 1, planes);
        benchmark::DoNotOptimize(planes.R[0][0]);
    }
}
}  // namespace

BENCHMARK(BM_GridTrajectories)->Arg(1)->Arg(4)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_GridTrajectoriesKeptAlive)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_GridTrajectoriesAtTheBounds)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_Trace3DCourses)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GreyPlanes)->Arg(1)->Arg(5)->Unit(benchmark::kMillisecond);
