/*
 * Reduces a matrix to block maxima for a 3-D surface and traces trajectories over the same grid. A
 * course depends on the velocity alone, so it can be traced before the matrix is at hand;
 * LiftCourse adds the heights later. TTrace3DAhead starts tracing in its constructor and delivers
 * in Lift, which does the tracing itself when no background thread was started. Both sides share
 * one State, whose atomics carry the progress count and the stop request.
 */
#include "app/core/Surface3D.h"

#include <sys/resource.h>

#include <algorithm>
#include <cmath>
#include <system_error>

#include "app/core/NumericKernels.h"
#include "app/core/VelocityKernels.h"
#include "app/core/WorkerPool.h"

void ForEachSurfaceBlock(const RealMatrix& psi, int nx, int nz, int bx, int bz, double clip,
                         const SurfacePointSink& add) {
    if (bx < 1 || bz < 1) return;
    // A grid smaller than the stated size gives only the blocks it holds whole.
    const int rows = std::min(nx, psi.Rows()) / bx;
    const int cols = std::min(nz, psi.Cols()) / bz;
    // Centred on the stated nx, not on the rows present, so a smaller matrix keeps its blocks in
    // place. With nx 300 and bx 4 there are 75 block rows, half is 37 and x runs from -37 to 37.
    const int half = (nx / bx) / 2;
    for (int bi = 0; bi < rows; ++bi)
        for (int bk = 0; bk < cols; ++bk) {
            // Starting at 0 makes a block of negative or NaN values come out as 0.
            double m = 0;
            for (int a = 0; a < bx; ++a) {
                const double* row = psi[bi * bx + a];
                for (int b = 0; b < bz; ++b)
                    if (row[bk * bz + b] > m) m = row[bk * bz + b];
            }
            if (m > clip) m = clip;
            add({static_cast<double>(bi - half), m, static_cast<double>(bk)});
        }
}

// dxb counts block rows here: 0.5 with bx 4 puts the starts 2 grid rows apart.
std::vector<double> TrajectoryStarts3D(const SimParams& sp, int nxb, double dxb, int bx) {
    return GridStarts(sp, nxb, bx * dxb);
}

// A step is one grid unit long, so the cap only ends courses that hardly advance in z. A 300 by
// 300 grid allows 2416 steps.
int MaxTrace3DSteps(int nx, int nz) { return 4 * (std::max(nx, 0) + std::max(nz, 0)) + 16; }

TraceCourse3D TraceCourse(const TraceParams& tp, int bx, int bz, double x0, const std::function<bool()>& stop) {
    TraceCourse3D course;
    const SimParams& sp = tp.Sim;
    if (bx < 1 || bz < 1 || !std::isfinite(x0)) return course;
    const int nx = sp.nx, nz = sp.nz;
    const int half = nx / 2;
    const double forward = tp.v * sp.Zscale;
    double x = x0, z = 0;
    for (int steps = MaxTrace3DSteps(nx, nz); steps > 0; --steps) {
        const int ix = RoundToInt(x), iz = RoundToInt(z);
        // One row beyond either edge is tolerated without recording a point, so a course grazing
        // the border can come back.
        if (ix < -1 || ix > nx + 1 || iz >= nz) break;
        if (ix >= 0 && ix < nx && iz >= 0 && iz % bz == 0) {
            // Points are in block units while Cells keep the grid indices, pushed in pairs because
            // LiftCourse matches them by index. Y stays 0 until then.
            course.Points.push_back({(x - half) / bx, 0, z / bz});
            course.Cells.push_back({ix, iz});
        }
        const double vx = VelocityG1(sp, x, z, stop);
        // Dividing both components by h gives a step of length 1 whatever the speed, so no column
        // is jumped over. h of 0 or a value that is not finite would spoil the position, hence the
        // checks.
        const double h = std::hypot(vx * sp.Xscale, forward);
        if (!std::isfinite(vx) || !std::isfinite(h) || h == 0) break;
        const double dz = forward / h, dxs = vx * sp.Xscale / h;
        if (!std::isfinite(dz) || !std::isfinite(dxs) || (dz == 0 && dxs == 0)) break;
        z += dz;
        x -= dxs;
        if (stop && stop()) break;
    }
    return course;
}

std::vector<SurfacePoint> LiftCourse(const TraceCourse3D& course, const RealMatrix& psi) {
    std::vector<SurfacePoint> points;
    points.reserve(course.Points.size());
    for (size_t i = 0; i < course.Points.size(); ++i) {
        const TraceCell cell = course.Cells[i];
        // The matrix may be smaller than the grid the course was traced on.
        if (cell.Row >= psi.Rows() || cell.Col >= psi.Cols()) continue;
        SurfacePoint p = course.Points[i];
        // The height is the cell's own value, not the block maximum, raised by a thousandth.
        p.Y = psi[cell.Row][cell.Col] * 1.001;
        points.push_back(p);
    }
    return points;
}

std::vector<SurfacePoint> Trace3D(const TraceParams& tp, const RealMatrix& psi, int bx, int bz, double x0) {
    return LiftCourse(TraceCourse(tp, bx, bz, x0), psi);
}

struct TTrace3DAhead::State {
    TraceParams tp;
    int bx = 4, bz = 4;
    std::vector<double> starts;
    std::vector<TraceCourse3D> courses;
    std::atomic<size_t> done{0};
    std::atomic<bool> stop{false};

    bool Stopped() const { return stop.load(std::memory_order_relaxed); }
    void Trace(size_t i, const std::function<bool()>& stopped) {
        if (Stopped()) return;
        // Each index writes only its own element of a vector sized beforehand, so the threads need
        // no lock. The relaxed counter serves progress alone; the results are published by the
        // future.
        courses[i] = TraceCourse(tp, bx, bz, starts[i], stopped);
        done.fetch_add(1, std::memory_order_relaxed);
    }
    void TraceAll(unsigned threads) {
        const std::function<bool()> stopped = [this] { return Stopped(); };
        if (threads <= 1 || starts.size() < 2) {
            for (size_t i = 0; i < starts.size(); ++i) Trace(i, stopped);
            return;
        }
        WorkerPool pool(threads);
        pool.Run(static_cast<int>(starts.size()), [&](int i) { Trace(static_cast<size_t>(i), stopped); });
    }
};

TTrace3DAhead::TTrace3DAhead(const TraceParams& tp, int bx, int bz, std::vector<double> starts)
    : FState(std::make_shared<State>()) {
    State& st = *FState;
    st.tp = tp;
    st.bx = bx;
    st.bz = bz;
    st.starts = std::move(starts);
    st.courses.resize(st.starts.size());
    const unsigned processors = UsableProcessors();
    // Set before the attempt, so a single processor or a failed thread start leaves the work to
    // Lift.
    FDeferred = true;
    if (processors < 2) return;
    try {
        // The task holds its own reference to State, which therefore stays put when the
        // TTrace3DAhead object is moved.
        FWork = std::async(std::launch::async, [state = FState, processors] {
            // A step below the window's threads: the window's own thread (the road to the
            // shown result) and the helpers its painter hands large fills to must not queue
            // behind the tracing on a busy machine. The threads made here inherit it.
            setpriority(PRIO_PROCESS, 0, 5);
            state->TraceAll(processors - 1);
        });
        FDeferred = false;
    } catch (const std::system_error&) {
        // The system gives no thread: Lift traces them.
    }
}

TTrace3DAhead::~TTrace3DAhead() {
    if (!FState) return;   // moved from
    // Stop comes before the wait, otherwise destruction would last until every remaining course
    // was traced.
    FState->stop.store(true, std::memory_order_relaxed);
    if (FWork.valid()) FWork.wait();
}

size_t TTrace3DAhead::Count() const { return FState ? FState->starts.size() : 0; }

std::vector<std::vector<SurfacePoint>> TTrace3DAhead::Lift(const RealMatrix& psi) {
    bool cut = false;
    return Lift(psi, Trace3DProgress(), cut);
}

std::vector<std::vector<SurfacePoint>> TTrace3DAhead::Lift(const RealMatrix& psi, const Trace3DProgress& progress,
                                                           bool& cut) {
    State& st = *FState;
    cut = false;
    const size_t total = st.starts.size();
    int shown = -1;
    auto report = [&] {
        // Whole percent, rounded down: 3 of 7 courses give 42. No starts count as 100, which
        // avoids a division by zero.
        const int pct = total == 0 ? 100 : static_cast<int>(100 * st.done.load(std::memory_order_relaxed) / total);
        if (pct != shown && progress.OnProgress) progress.OnProgress(pct);
        shown = pct;
    };
    auto aborted = [&] {
        if (!progress.Aborted || !progress.Aborted()) return false;
        st.stop.store(true, std::memory_order_relaxed);
        cut = true;
        return true;
    };
    // A close that came before the wait cuts every course, traced or not.
    if (aborted()) {
        if (FWork.valid()) FWork.wait();
        return {};
    }
    if (FDeferred) {
        KeepAlive keepAlive(progress.OnYield, progress.YieldInterval);
        // Asked after every step and inside a step's sum every kStopCheckTerms terms: a
        // question costs little more than a clock read, which is made every few of them.
        constexpr int kQuestionsBetweenClockReads = 16;
        int questions = 0;
        // Runs on the calling thread from within the trace, so this is also where progress is
        // reported and the window gets its turn.
        const std::function<bool()> stopped = [&] {
            if (++questions < kQuestionsBetweenClockReads) return false;
            questions = 0;
            if (!keepAlive.Due()) return false;
            report();
            keepAlive.Beat();
            return aborted();
        };
        for (size_t i = 0; i < total && !cut; ++i) st.Trace(i, stopped);
        // The course being traced may be incomplete, so an abort discards all of them.
        if (cut) return {};
    } else {
        while (FWork.wait_for(progress.YieldInterval) != std::future_status::ready) {
            report();
            if (progress.OnYield) progress.OnYield();
            if (aborted()) {
                FWork.wait();
                return {};
            }
        }
        // Rethrows whatever the tracing threw and empties the future, so a background trace can be
        // lifted only once.
        FWork.get();
    }
    std::vector<std::vector<SurfacePoint>> traces;
    traces.reserve(total);
    for (const TraceCourse3D& course : st.courses) traces.push_back(LiftCourse(course, psi));
    return traces;
}
