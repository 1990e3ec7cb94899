#include <gtest/gtest.h>

#include <sched.h>
#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <limits>
#include <vector>

#include "app/core/Surface3D.h"
#include "tests/simcore/AddressSpaceLimit.h"

namespace {

// Traces started ahead take their heights from psi as it stands when they are lifted, not
// when they were started: psi x 1.001 at the point's cell. On a psi smaller than the grid the
// points on cells it does not hold are left out. Either way they match Trace3D start by start.
TEST(TraceAhead, HeightsComeFromPsiAtLiftAndMatchTrace3D) {
    TraceParams tp;
    const int bx = 4, bz = 4, nx = tp.Sim.nx, nz = tp.Sim.nz;
    const std::vector<double> starts = TrajectoryStarts3D(tp.Sim, nx / 2, 0.5, bx);
    ASSERT_GT(starts.size(), 10u);
    auto value = [](int r, int k) { return r * 1000.0 + k + 1; };
    auto cellOf = [&](const SurfacePoint& p) {
        return TraceCell{static_cast<int32_t>(std::nearbyint(p.X * bx + nx / 2)),
                         static_cast<int32_t>(std::nearbyint(p.Z * bz))};
    };
    auto lift = [&](int rows, int cols) {
        RealMatrix psi(rows, cols);
        TTrace3DAhead ahead(tp, bx, bz, starts);
        for (int r = 0; r < rows; ++r)
            for (int k = 0; k < cols; ++k) psi[r][k] = value(r, k);
        std::vector<std::vector<SurfacePoint>> traces = ahead.Lift(psi);
        EXPECT_EQ(traces.size(), starts.size());
        for (size_t i = 0; i < traces.size() && i < starts.size(); ++i) {
            const std::vector<SurfacePoint> alone = Trace3D(tp, psi, bx, bz, starts[i]);
            EXPECT_EQ(traces[i].size(), alone.size()) << rows << " " << i;
            for (size_t k = 0; k < alone.size() && k < traces[i].size(); ++k) {
                EXPECT_EQ(traces[i][k].X, alone[k].X);
                EXPECT_EQ(traces[i][k].Y, alone[k].Y);
                EXPECT_EQ(traces[i][k].Z, alone[k].Z);
            }
        }
        return traces;
    };
    const auto whole = lift(nx, nz);
    const int rows = nx / 2 + 7, cols = nz / 3;
    const auto part = lift(rows, cols);
    ASSERT_EQ(whole.size(), part.size());
    size_t kept = 0, dropped = 0;
    for (size_t i = 0; i < whole.size(); ++i) {
        size_t k = 0;
        for (const SurfacePoint& p : whole[i]) {
            const TraceCell cell = cellOf(p);
            ASSERT_TRUE(cell.Row >= 0 && cell.Row < nx && cell.Col >= 0 && cell.Col < nz);
            EXPECT_EQ(p.Y, value(cell.Row, cell.Col) * 1.001);
            if (cell.Row >= rows || cell.Col >= cols) {
                ++dropped;
                continue;
            }
            ASSERT_LT(k, part[i].size()) << i;
            EXPECT_EQ(part[i][k].X, p.X);
            EXPECT_EQ(part[i][k].Y, p.Y);
            EXPECT_EQ(part[i][k].Z, p.Z);
            ++k;
            ++kept;
        }
        EXPECT_EQ(k, part[i].size()) << i;
    }
    EXPECT_GT(kept, starts.size());
    EXPECT_GT(dropped, starts.size());
}

// Too little address space left for a thread's stack: the courses are traced by Lift instead.
TEST(TraceAhead, WithoutThreadsLiftTracesThem) {
    EXPECT_EXIT(
        {
            TraceParams tp;
            const std::vector<double> starts = TrajectoryStarts3D(tp.Sim, tp.Sim.nx / 2, 0.5, 4);
            RealMatrix psi(tp.Sim.nx, tp.Sim.nz);
            for (int r = 0; r < psi.Rows(); ++r)
                for (int k = 0; k < psi.Cols(); ++k) psi[r][k] = r + k + 1;
            LimitAddressSpaceToHeadroom(4u << 20);
            alarm(60);
            TTrace3DAhead ahead(tp, 4, 4, starts);
            const std::vector<std::vector<SurfacePoint>> traces = ahead.Lift(psi);
            if (traces.size() != starts.size()) std::_Exit(2);
            for (size_t i = 0; i < starts.size(); ++i) {
                const std::vector<SurfacePoint> alone = Trace3D(tp, psi, 4, 4, starts[i]);
                if (alone.empty() || traces[i].size() != alone.size()) std::_Exit(3);
                for (size_t k = 0; k < alone.size(); ++k)
                    if (traces[i][k].Y != alone[k].Y || traces[i][k].X != alone[k].X) std::_Exit(4);
            }
            std::_Exit(0);
        },
        ::testing::ExitedWithCode(0), "");
}

// With two thousand million slits under Gaussians far wider than the grating every step sums
// as many waves (narrow ones fade out a few slits away): one step is minutes of work on any
// machine, so no course ends before the abort. Waiting for them keeps the caller's loop
// beating and reports progress; an abort ends the wait and the tracing threads inside their
// steps, and nothing is lifted. 0 when it does.
int LiftAbortedAfterThreeBeats() {
    TraceParams tp;
    tp.Sim.N1 = std::numeric_limits<int>::max();
    tp.Sim.sigma0 = 1e-3;
    const std::vector<double> starts = TrajectoryStarts3D(tp.Sim, tp.Sim.nx / 2, 0.5, 4);
    if (starts.size() < 50) return 2;
    RealMatrix psi(tp.Sim.nx, tp.Sim.nz);
    int beats = 0;
    int reports = 0;
    bool cut = false;
    std::vector<std::vector<SurfacePoint>> traces;
    {
        TTrace3DAhead ahead(tp, 4, 4, starts);
        Trace3DProgress progress;
        progress.OnYield = [&] { ++beats; };
        progress.OnProgress = [&](int pct) { reports += pct >= 0 && pct < 100; };
        progress.Aborted = [&] { return beats >= 3; };
        traces = ahead.Lift(psi, progress, cut);
    }
    if (!cut || !traces.empty()) return 3;
    if (beats != 3 || reports < 1) return 4;
    return 0;
}

TEST(TraceAhead, AnAbortEndsTheWaitAndTheTracing) {
    EXPECT_EXIT(
        {
            alarm(60);
            std::_Exit(LiftAbortedAfterThreeBeats());
        },
        ::testing::ExitedWithCode(0), "");
}

// On one processor the courses are traced by Lift itself: a close that came before it cuts
// them before the first step, without a beat of tracing first. 0 when it does.
int LiftAfterACloseTracesNothing() {
    cpu_set_t one;
    CPU_ZERO(&one);
    CPU_SET(sched_getcpu(), &one);
    if (sched_setaffinity(0, sizeof one, &one) != 0) return 2;
    TraceParams tp;
    tp.Sim.N1 = std::numeric_limits<int>::max();   // a step is minutes of terms
    tp.Sim.sigma0 = 1e-3;
    TTrace3DAhead ahead(tp, 4, 4, TrajectoryStarts3D(tp.Sim, tp.Sim.nx / 2, 0.5, 4));
    int beats = 0, asked = 0;
    Trace3DProgress progress;
    progress.OnYield = [&] { ++beats; };
    progress.Aborted = [&] { return ++asked > 0; };
    bool cut = false;
    const std::vector<std::vector<SurfacePoint>> traces = ahead.Lift(RealMatrix(tp.Sim.nx, tp.Sim.nz), progress, cut);
    if (!cut || !traces.empty()) return 3;
    return beats == 0 && asked == 1 ? 0 : 4;
}

TEST(TraceAhead, OnOneProcessorACloseBeforeTheWaitTracesNothing) {
    EXPECT_EXIT(
        {
            alarm(60);
            std::_Exit(LiftAfterACloseTracesNothing());
        },
        ::testing::ExitedWithCode(0), "");
}

}  // namespace
