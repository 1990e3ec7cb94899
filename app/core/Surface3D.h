#pragma once
// What the 3-D view shows of a computation, without the chart: the surface as one point per
// block of cells, and the trajectories lifted just above it. Points are in the chart's units:
// X is a block row centred on the axis, Y |psi|^2, Z a block column.

#include <chrono>
#include <functional>
#include <future>
#include <memory>
#include <vector>

#include "app/core/KeepAlive.h"
#include "app/core/Matrix.h"
#include "app/core/Trajectories2D.h"

struct SurfacePoint {
    double X = 0, Y = 0, Z = 0;
};
using SurfacePointSink = std::function<void(const SurfacePoint& p)>;

// One point per bx x bz block of the first nx rows and nz columns of psi (quotients truncated),
// rows of blocks one after the other with the columns running fastest. Y is the block's
// largest value (from 0 up, never above clip); X = block row - (nx / bx) / 2, Z = block column.
void ForEachSurfaceBlock(const RealMatrix& psi, int nx, int nz, int bx, int bz, double clip,
                         const SurfacePointSink& add);

// The start rows 0, bx dxb, 2 bx dxb, ... below nxb that lie strictly inside a slit of G1.
std::vector<double> TrajectoryStarts3D(const SimParams& sp, int nxb, double dxb, int bx);

// The trajectory from row x0 at column 0 in unit steps along the G1 velocity (no z0 offset, no
// G2), with a point on every bz-th column it crosses inside the grid, at psi x 1.001. It ends
// when the rounded row leaves -1 .. nx + 1 or the column reaches nz, and also on a velocity or
// step that is not a finite non-zero number and after a few times nx + nz steps.
std::vector<SurfacePoint> Trace3D(const TraceParams& tp, const RealMatrix& psi, int bx, int bz, double x0);
// The bound on the steps of one trace.
int MaxTrace3DSteps(int nx, int nz);

// Trace3D in two halves: the course (where the points lie, and the cell each height comes
// from) does not read psi, so it can be traced while psi is still being computed.
struct TraceCourse3D {
    std::vector<SurfacePoint> Points;   // Y still 0
    std::vector<TraceCell> Cells;       // Row, Col of each point
};
// stop, when given, is asked after every step and within a step's long sum (VelocityG1); true
// ends the course where it is.
TraceCourse3D TraceCourse(const TraceParams& tp, int bx, int bz, double x0, const std::function<bool()>& stop = {});
// The course's points at psi x 1.001; a point on a cell psi does not hold is left out.
std::vector<SurfacePoint> LiftCourse(const TraceCourse3D& course, const RealMatrix& psi);

// How the 3-D trajectories' wait and series keep a user interface alive while they take long.
// The percent of the courses traced (or of the series made from them); an abort ends the
// tracing, and nothing is lifted.
using Trace3DProgress = WorkProgress;

// The courses from each start, traced side by side on the other usable processors from
// construction on, so that the caller's processor is free meanwhile (for psi). Without a
// thread to spare they are traced by Lift. The destructor stops courses still being traced
// and waits only for the steps under way.
class TTrace3DAhead {
public:
    TTrace3DAhead(const TraceParams& tp, int bx, int bz, std::vector<double> starts);
    TTrace3DAhead(TTrace3DAhead&&) = default;
    TTrace3DAhead& operator=(TTrace3DAhead&&) = delete;
    ~TTrace3DAhead();
    // Trace3D(tp, psi, bx, bz, start) for each start, in their order, once the courses are
    // done; call it once.
    std::vector<std::vector<SurfacePoint>> Lift(const RealMatrix& psi);
    // The same, waiting for the courses with progress; cut (and no traces) when
    // progress.Aborted answered true.
    std::vector<std::vector<SurfacePoint>> Lift(const RealMatrix& psi, const Trace3DProgress& progress, bool& cut);
    size_t Count() const;

private:
    struct State;
    std::shared_ptr<State> FState;
    std::future<void> FWork;   // deferred: Lift traces
    bool FDeferred = false;
};
