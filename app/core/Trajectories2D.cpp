/*
 * Computes the cells a trajectory crosses, region by region, and colours them in a separate step.
 * TraceTrajectory runs TraceRegion up to the column of G2 with VelocityG1 and, if the row reached
 * there lies in an aperture, once more behind it with VelocityG2. TraceInOrder can spread the
 * traces over a worker pool in batches, yet calls apply on the calling thread in start order. With
 * an active KeepAlive the calling thread beats and asks for a stop meanwhile, and an atomic flag
 * carries the answer to the tracing threads.
 */
#include "app/core/Trajectories2D.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <thread>

#include "app/core/NumericKernels.h"
#include "app/core/Unit5State.h"
#include "app/core/VelocityKernels.h"
#include "app/core/WorkerPool.h"

TraceParams CurrentTraceParams() {
    TraceParams tp;
    tp.Sim = CurrentSimParams();
    tp.v = v;
    tp.z0m = z0m;
    tp.step = step;
    return tp;
}

int MaxTraceSteps(const TraceParams& tp) {
    if (!(tp.step > 0) || !std::isfinite(tp.step)) return 0;
    const double extent = 4.0 * (std::max(tp.Sim.nx, 0) + std::max(tp.Sim.nz, 0)) + 16;
    // With nx = nz = 300 and a step of 0.5 the extent is 2416 and the bound 4832 steps. A step
    // above 1 counts as 1, and the cap is applied before the cast so that a tiny step cannot
    // overflow the int.
    const double steps = extent / std::min(tp.step, 1.0);
    constexpr double kCap = 1 << 24;
    return static_cast<int>(std::min(steps, kCap));
}

namespace {
// Why a region ended. Only Boundary lets TraceTrajectory go on behind G2; Stopped covers both an
// unusable step and a used-up step count.
enum class RegionEnd { Boundary, Side, Stopped, Cut };

// One region: steps until the column reaches columnLimit, the row leaves the grid's margin,
// or the velocity gives no finite step.
template <class Velocity>
RegionEnd TraceRegion(const TraceParams& tp, double& x, double& z, int columnLimit, int maxSteps,
                      Velocity velocity, const std::function<bool()>& aborted, std::vector<TraceCell>& cells) {
    const SimParams& sp = tp.Sim;
    // Grid cells per metre along each axis; they bring speeds in m/s and the offset z0m into grid
    // units.
    const double Xs = sp.Xscale / sp.dx;
    const double Zs = sp.Zscale / sp.dz;
    const double zOffset = tp.z0m * Zs;
    const double vz = tp.v * Zs;
    // Asked inside a velocity's sums as well, where a NaN then means the cut.
    bool cut = false;
    std::function<bool()> ask;
    // Once true, the answer is kept and aborted is not asked again. Without an abort test ask
    // stays empty, which the loop checks before calling it.
    if (aborted) ask = [&] { return cut = cut || aborted(); };
    for (int n = 0; n < maxSteps; ++n) {
        const int i = RoundToInt(x);
        const int j = RoundToInt(z);
        // Rows -1, nx and nx + 1 are stepped through without being recorded, so a trace may leave
        // the grid slightly and come back.
        if (i < -1 || i > sp.nx + 1) return RegionEnd::Side;
        if (j >= columnLimit) return RegionEnd::Boundary;
        // A step shorter than a cell stays in it: painting it once is enough, and a tiny step
        // would otherwise keep millions of copies.
        if (i >= 0 && i < sp.nx && j >= 0 && j < sp.nz &&
            (cells.empty() || cells.back().Row != i || cells.back().Col != j))
            cells.push_back({i, j});
        const double vx = velocity(sp, x, z + zOffset, ask);
        // Tested before the finite check, or an aborted sum would pass for a trace that stopped by
        // itself and the path would not be marked as cut.
        if (cut) return RegionEnd::Cut;
        if (!std::isfinite(vx)) return RegionEnd::Stopped;
        // Dividing by the speed in grid units gives every move the length tp.step, whatever the
        // velocity. With vx * Xs = 3, vz = 4 and a step of 0.5, s is 5, so z grows by 0.4 and x
        // falls by 0.3. If both parts are zero, the quotients are NaN and the region ends as
        // Stopped.
        const double s = std::hypot(vx * Xs, vz);
        const double nzNext = z + tp.step * vz / s;
        const double nxNext = x - tp.step * vx * Xs / s;
        if (!std::isfinite(nzNext) || !std::isfinite(nxNext)) return RegionEnd::Stopped;
        x = nxNext;
        z = nzNext;
        if (ask && ask()) return RegionEnd::Cut;
    }
    return RegionEnd::Stopped;
}
}  // namespace

TracedPath TraceTrajectory(const TraceParams& tp, double x0, const std::function<bool()>& aborted) {
    TracedPath path;
    const SimParams& sp = tp.Sim;
    const int maxSteps = MaxTraceSteps(tp);
    // The empty path is not marked as cut, so TraceInOrder still hands it to apply.
    if (maxSteps == 0 || !std::isfinite(x0)) return path;
    const int g2 = RoundToInt(sp.izG2);
    double x = x0, z = 0;
    RegionEnd end = TraceRegion(
        tp, x, z, g2, maxSteps, [](const SimParams& params, double a, double b, const std::function<bool()>& stop) {
            return VelocityG1(params, a, b, stop);
        },
        aborted, path.Cells);
    path.Cut = end == RegionEnd::Cut;
    if (end != RegionEnd::Boundary || !InSlitG2(sp, x)) return path;
    path.PassedG2 = true;
    // The second region starts one column behind G2 at the row just reached, with a fresh count of
    // maxSteps.
    z = sp.izG2 + 1;
    end = TraceRegion(
        tp, x, z, sp.nz, maxSteps, [](const SimParams& params, double a, double b, const std::function<bool()>& stop) {
            return VelocityG2(params, a, b, stop);
        },
        aborted, path.Cells);
    path.Cut = end == RegionEnd::Cut;
    return path;
}

// The letter names what is left of a white cell: R keeps only red, Y loses blue, C loses red, and
// X goes black. Lower-case letters take the default branch.
uint8_t ChannelsClearedByLetter(char letter) noexcept {
    switch (letter) {
        case 'B': return kClearG | kClearR;
        case 'C': return kClearR;
        case 'G': return kClearB | kClearR;
        case 'R': return kClearB | kClearG;
        case 'X': return kClearB | kClearG | kClearR;
        case 'Y': return kClearB;
        default: return kClearG;
    }
}

TracePaint PaintForLetter(char letter) noexcept {
    TracePaint paint;
    paint.Clear = ChannelsClearedByLetter(letter);
    return paint;
}

// 0xFF8000 gives red 0, green 128 and blue 255; bits above the low 24 are ignored.
TracePaint PaintForRgb(uint32_t rgb) noexcept {
    TracePaint paint;
    paint.Clear = 0;
    paint.SetColour = true;
    paint.Red = static_cast<uint8_t>(rgb & 0xFF);
    paint.Green = static_cast<uint8_t>((rgb >> 8) & 0xFF);
    paint.Blue = static_cast<uint8_t>((rgb >> 16) & 0xFF);
    return paint;
}

void PaintPath(const TracedPath& path, const TracePaint& paint, ColourPlanes& planes, RealMatrix* startMap,
               double start) {
    UcharMatrix& r = planes.R;
    UcharMatrix& g = planes.G;
    UcharMatrix& b = planes.B;
    const int rows = std::min({r.Rows(), g.Rows(), b.Rows()});
    const int cols = std::min({r.Cols(), g.Cols(), b.Cols()});
    for (const TraceCell& c : path.Cells) {
        if (c.Row < 0 || c.Row >= rows || c.Col < 0 || c.Col >= cols) continue;
        if (paint.SetColour) {
            r[c.Row][c.Col] = paint.Red;
            g[c.Row][c.Col] = paint.Green;
            b[c.Row][c.Col] = paint.Blue;
        } else {
            if (paint.Clear & kClearR) r[c.Row][c.Col] = 0;
            if (paint.Clear & kClearG) g[c.Row][c.Col] = 0;
            if (paint.Clear & kClearB) b[c.Row][c.Col] = 0;
        }
        // A map smaller than the planes does not hold back the colouring. Where paths cross, the
        // path painted last leaves its start here.
        if (startMap && c.Row < startMap->Rows() && c.Col < startMap->Cols()) (*startMap)[c.Row][c.Col] = start;
    }
}

bool InSlitG1Strict(const SimParams& sp, double xs) {
    const int h = sp.nx / 2;
    // Metres from the axis, which lies at row nx / 2 in whole-number division. The comparison
    // below is strict, so an offset of exactly half the slit width is outside.
    const double xph = (xs - h) * sp.dx / sp.Xscale;
    return AnySlitHolds(sp.N1, sp.d, xph, [&](double offset) { return offset < 0.5 * sp.w; });
}

std::vector<double> GridStarts(const SimParams& sp, int startColumns, double startStep) {
    std::vector<double> starts;
    if (!(startStep > 0) || !std::isfinite(startStep)) return starts;
    for (int64_t k = 0; k < kMaxGridStarts; ++k) {
        // Computed from k instead of by repeated addition, so rounding errors do not pile up. With
        // startColumns 150 and startStep 0.5 the candidates run from 0 to 149.5.
        const double xs = static_cast<double>(k) * startStep;
        if (!(xs < startColumns)) break;
        if (InSlitG1Strict(sp, xs)) starts.push_back(xs);
    }
    return starts;
}

namespace {
void TraceInOrderPlain(const TraceParams& tp, const std::vector<double>& starts, unsigned threads,
                       const std::function<bool(size_t, const TracedPath&)>& apply) {
    std::unique_ptr<WorkerPool> pool;
    // A pool is made only when there is work to divide; one that turns out to have a single thread
    // is passed over for the plain loop as well.
    if (threads != 1 && starts.size() > 1) pool = std::make_unique<WorkerPool>(threads);
    if (!pool || pool->Threads() == 1) {
        for (size_t i = 0; i < starts.size(); ++i)
            if (!apply(i, TraceTrajectory(tp, starts[i]))) return;
        return;
    }
    // Small batches keep the work wasted by a stop small and the progress moving.
    const size_t batch = static_cast<size_t>(pool->Threads()) * 4;
    // The slots are reused by each batch. Every index writes only its own slot, so the tracing
    // threads need no lock. With 4 threads, 40 starts run as batches of 16, 16 and 8.
    std::vector<TracedPath> paths(batch);
    for (size_t first = 0; first < starts.size(); first += batch) {
        const size_t count = std::min(batch, starts.size() - first);
        pool->Run(static_cast<int>(count),
                  [&](int k) { paths[static_cast<size_t>(k)] = TraceTrajectory(tp, starts[first + static_cast<size_t>(k)]); });
        for (size_t k = 0; k < count; ++k)
            if (!apply(first + k, paths[k])) return;
    }
}

// Stop questions of a trace on the calling thread between two looks at the clock: one comes
// after every step and one every kStopCheckTerms terms of a step's sums, so that the work in
// between stays a few milliseconds however many slits a step sums.
constexpr int kQuestionsBetweenPolls = 256;

void TraceInOrderKeptAlive(const TraceParams& tp, const std::vector<double>& starts, unsigned threads,
                           const std::function<bool(size_t, const TracedPath&)>& apply, KeepAlive& keepAlive,
                           const std::function<bool()>& stop) {
    int stopped = 0;   // set by the calling thread, read by the tracing ones: atomic access only
    auto isStopped = [&] { return __atomic_load_n(&stopped, __ATOMIC_RELAXED) != 0; };
    // The flag is never reset, so one true answer holds for the rest of the call even if stop
    // later answers false.
    auto testStop = [&] {
        if (stop && stop()) __atomic_store_n(&stopped, 1, __ATOMIC_RELAXED);
        return isStopped();
    };
    if (threads == 1) {
        int questions = 0;
        const std::function<bool()> poll = [&] {
            // The first 255 questions cost only this count; the 256th polls and asks stop. The
            // count carries over from one trace to the next.
            if (++questions < kQuestionsBetweenPolls) return false;
            questions = 0;
            keepAlive.Poll();
            return testStop();
        };
        for (size_t i = 0; i < starts.size(); ++i) {
            const TracedPath path = TraceTrajectory(tp, starts[i], poll);
            if (path.Cut || !apply(i, path)) return;
            keepAlive.Poll();
            // After the last path nothing is left to cut, so stop is not asked again.
            if (i + 1 < starts.size() && testStop()) return;
        }
        return;
    }
    // This thread only waits, so every hardware thread gets a tracing thread.
    const unsigned tracers = threads != 0 ? threads : UsableProcessors();
    // The calling thread takes one of the pool's places, hence one more than the tracing threads.
    WorkerPool pool(tracers + 1);
    const size_t batch = static_cast<size_t>(tracers) * 4;
    const std::function<bool()> cut = isStopped;
    std::vector<TracedPath> paths(batch);
    for (size_t first = 0; first < starts.size(); first += batch) {
        const size_t count = std::min(batch, starts.size() - first);
        // A trace the stop keeps from starting counts as cut.
        for (size_t k = 0; k < count; ++k) paths[k].Cut = true;
        // Without the marks set above, a slot that was never traced would still hold the previous
        // batch's path, and apply would get it under a new index.
        pool.Run(static_cast<int>(count),
                 [&](int k) { paths[static_cast<size_t>(k)] = TraceTrajectory(tp, starts[first + static_cast<size_t>(k)], cut); },
                 [&] {
                     // The tracing threads refer to paths and stopped in this frame, so when a
                     // beat throws they are told to end before the exception goes on.
                     try {
                         keepAlive.Beat();
                     } catch (...) {
                         __atomic_store_n(&stopped, 1, __ATOMIC_RELAXED);   // the running traces end too
                         throw;
                     }
                     return testStop();
                 },
                 keepAlive.Interval());
        // Paths in front of the first cut one still reach apply; those finished behind it are
        // dropped, so apply never sees a gap in the order.
        for (size_t k = 0; k < count; ++k)
            if (paths[k].Cut || !apply(first + k, paths[k])) return;
        keepAlive.Poll();
        if (first + count < starts.size() && testStop()) return;
    }
}
}  // namespace

// stop is asked only when keepAlive is active; otherwise only a false from apply ends the tracing
// early.
void TraceInOrder(const TraceParams& tp, const std::vector<double>& starts, unsigned threads,
                  const std::function<bool(size_t, const TracedPath&)>& apply, KeepAlive* keepAlive,
                  const std::function<bool()>& stop) {
    if (keepAlive && keepAlive->Active())
        TraceInOrderKeptAlive(tp, starts, threads, apply, *keepAlive, stop);
    else
        TraceInOrderPlain(tp, starts, threads, apply);
}
