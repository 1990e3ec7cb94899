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
    const int half = (nx / bx) / 2;
    for (int bi = 0; bi < rows; ++bi)
        for (int bk = 0; bk < cols; ++bk) {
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

std::vector<double> TrajectoryStarts3D(const SimParams& sp, int nxb, double dxb, int bx) {
    return GridStarts(sp, nxb, bx * dxb);
}

int MaxTrace3DSteps(int nx, int nz) { return 4 * (std::max(nx, 0) + std::max(nz, 0)) + 16; }

TraceCourse3D TraceCourse(const TraceParams& tp, int bx, int bz, double x0) {
    TraceCourse3D course;
    const SimParams& sp = tp.Sim;
    if (bx < 1 || bz < 1 || !std::isfinite(x0)) return course;
    const int nx = sp.nx, nz = sp.nz;
    const int half = nx / 2;
    const double forward = tp.v * sp.Zscale;
    double x = x0, z = 0;
    for (int steps = MaxTrace3DSteps(nx, nz); steps > 0; --steps) {
        const int ix = RoundToInt(x), iz = RoundToInt(z);
        if (ix < -1 || ix > nx + 1 || iz >= nz) break;
        if (ix >= 0 && ix < nx && iz >= 0 && iz % bz == 0) {
            course.Points.push_back({(x - half) / bx, 0, z / bz});
            course.Cells.push_back({ix, iz});
        }
        const double vx = VelocityG1(sp, x, z);
        const double h = std::hypot(vx * sp.Xscale, forward);
        if (!std::isfinite(vx) || !std::isfinite(h) || h == 0) break;
        const double dz = forward / h, dxs = vx * sp.Xscale / h;
        if (!std::isfinite(dz) || !std::isfinite(dxs) || (dz == 0 && dxs == 0)) break;
        z += dz;
        x -= dxs;
    }
    return course;
}

std::vector<SurfacePoint> LiftCourse(const TraceCourse3D& course, const RealMatrix& psi) {
    std::vector<SurfacePoint> points;
    points.reserve(course.Points.size());
    for (size_t i = 0; i < course.Points.size(); ++i) {
        const TraceCell cell = course.Cells[i];
        if (cell.Row >= psi.Rows() || cell.Col >= psi.Cols()) continue;
        SurfacePoint p = course.Points[i];
        p.Y = psi[cell.Row][cell.Col] * 1.001;
        points.push_back(p);
    }
    return points;
}

std::vector<SurfacePoint> Trace3D(const TraceParams& tp, const RealMatrix& psi, int bx, int bz, double x0) {
    return LiftCourse(TraceCourse(tp, bx, bz, x0), psi);
}

namespace {
std::vector<TraceCourse3D> TraceCourses(const TraceParams& tp, int bx, int bz, const std::vector<double>& starts,
                                        unsigned threads) {
    std::vector<TraceCourse3D> courses(starts.size());
    auto trace = [&](int i) { courses[size_t(i)] = TraceCourse(tp, bx, bz, starts[size_t(i)]); };
    if (threads == 1 || starts.size() < 2) {
        for (size_t i = 0; i < starts.size(); ++i) trace(int(i));
        return courses;
    }
    WorkerPool pool(threads);
    pool.Run(static_cast<int>(starts.size()), trace);
    return courses;
}
}  // namespace

TTrace3DAhead::TTrace3DAhead(const TraceParams& tp, int bx, int bz, std::vector<double> starts) {
    auto trace = [tp, bx, bz, starts = std::move(starts)](unsigned threads) {
        return TraceCourses(tp, bx, bz, starts, threads);
    };
    const unsigned processors = UsableProcessors();
    if (processors > 1) {
        try {
            FCourses = std::async(std::launch::async, [trace, processors] {
                // A step below the window's threads: the window's own thread (the road to the
                // shown result) and the helpers its painter hands large fills to must not queue
                // behind the tracing on a busy machine. The threads made here inherit it.
                setpriority(PRIO_PROCESS, 0, 5);
                return trace(processors - 1);
            });
            return;
        } catch (const std::system_error&) {
            // The system gives no thread: Lift traces them.
        }
    }
    FCourses = std::async(std::launch::deferred, std::move(trace), 1u);
}

std::vector<std::vector<SurfacePoint>> TTrace3DAhead::Lift(const RealMatrix& psi) {
    const std::vector<TraceCourse3D> courses = FCourses.get();
    std::vector<std::vector<SurfacePoint>> traces;
    traces.reserve(courses.size());
    for (const TraceCourse3D& course : courses) traces.push_back(LiftCourse(course, psi));
    return traces;
}
