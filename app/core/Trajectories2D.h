#pragma once
// Bohm trajectories of the 2-D picture. A trajectory moves in steps of `step` grid units: along
// z with the speed v, across x with the velocity kernels (G1's field in front of G2, both
// gratings' field behind it), and passes G2 only through an aperture. Tracing is pure: it
// returns the cells a trajectory colours, and painting them is a separate step.

#include <cstdint>
#include <functional>
#include <vector>

#include "app/core/ColourPlanes.h"
#include "app/core/KeepAlive.h"
#include "app/core/Matrix.h"
#include "app/core/SimParams.h"

struct TraceParams {
    SimParams Sim;
    double v = 72738.00932;   // m/s, longitudinal speed
    double z0m = 0;           // m, start of the shown z range
    double step = 0.5;        // grid units per step
};
// From the unit's variables.
TraceParams CurrentTraceParams();

struct TraceCell {
    int32_t Row = 0;
    int32_t Col = 0;
};

struct TracedPath {
    std::vector<TraceCell> Cells;   // in order of the trace; only cells inside nx x nz, a cell
                                    // the trace stays in for several steps once
    bool PassedG2 = false;          // went on behind G2 through an aperture
    bool Cut = false;               // ended by the abort test, not by its own course
};

// Steps a region allows: a few times nx + nz at the given step length, so no trace runs on
// forever; 0 when the step is not a positive finite number.
int MaxTraceSteps(const TraceParams& tp);

// Traces from row x0 at column 0. Each region ends when the row leaves -1 .. nx+1, the column
// reaches G2 (in front) or nz (behind), the velocity is not finite, or the steps run out. The
// part behind G2 is traced only when the trajectory reached G2 inside an aperture. aborted,
// when given, is tested after every step and within a step's long sums, and ends the trace.
TracedPath TraceTrajectory(const TraceParams& tp, double x0, const std::function<bool()>& aborted = {});

// Colour channels a data-file letter clears (upper-case letter; anything else is magenta).
enum : uint8_t { kClearR = 1, kClearG = 2, kClearB = 4 };
uint8_t ChannelsClearedByLetter(char letter) noexcept;

// How a trajectory is coloured: grid starts clear G (magenta over grey), data-file starts clear
// the channels of their letter, the click retrace writes one colour into all three planes.
struct TracePaint {
    uint8_t Clear = kClearG;
    bool SetColour = false;
    uint8_t Red = 0, Green = 0, Blue = 0;
};
TracePaint PaintForLetter(char letter) noexcept;
// rgb as the platform's ColorToRGB gives it: red in the low byte, then green, then blue.
TracePaint PaintForRgb(uint32_t rgb) noexcept;

// Colours the path's cells; with startMap, records start in every cell it colours. Cells
// outside any of the grids are left out.
void PaintPath(const TracedPath& path, const TracePaint& paint, ColourPlanes& planes, RealMatrix* startMap,
               double start);

// The grid mode's start rows: xs = 0, startStep, 2 startStep, ... below startColumns, only those strictly inside a
// slit of G1. At most kMaxGridStarts candidates are looked at.
inline constexpr int64_t kMaxGridStarts = 1 << 20;
bool InSlitG1Strict(const SimParams& sp, double xs);
std::vector<double> GridStarts(const SimParams& sp, int startColumns, double startStep);

// Traces every start (in parallel when threads != 1; 0 = one per usable processor) and hands
// the paths to apply in start order; apply returns false to stop. What apply sees does not
// depend on the thread count.
// keepAlive, when given and active, is beaten on the calling thread about every its interval
// while traces run (with threads = 1 between steps of a trace; otherwise the calling thread
// only waits for the tracing threads). stop is tested with it; true cuts the running traces
// short, and neither a cut trace nor any after it reaches apply.
void TraceInOrder(const TraceParams& tp, const std::vector<double>& starts, unsigned threads,
                  const std::function<bool(size_t index, const TracedPath& path)>& apply,
                  KeepAlive* keepAlive = nullptr, const std::function<bool()>& stop = {});
