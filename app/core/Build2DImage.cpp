/*
 * Makes the grey picture from the PSI grid, paints the trajectories over it if asked, and writes
 * the result to a BMP file. The starts come from the data file when that is wanted and readable,
 * otherwise from the regular grid. Picture and StartMap are shared state that later mouse work
 * relies on, so the planes and the map are prepared before any path is painted. Progress,
 * keep-alive and abort go through one Tracing object.
 */
#include "app/core/Build2DImage.h"

#include <ctime>

#include "app/core/BmpWriter.h"
#include "app/core/Picture2D.h"
#include "app/core/PictureState.h"
#include "app/core/Trajectories2D.h"
#include "app/core/Unit5State.h"
#include "platform/rtl/FileUtils.h"
#include "platform/rtl/Rounding.h"

String LoadingText(int pct) { return "Loading... " + IntToStr(pct) + "%"; }

String ElapsedTimeText(int seconds) { return Format("time = %d sec (%.1f min)\n", seconds, seconds / 60.0); }

namespace {
// What both kinds of trace share for one build. It only refers to the caller's progress and
// result, and keepAlive is initialised from progress, so progress must stay declared before it.
struct Tracing {
    Picture2DProgress& progress;
    Picture2DResult& result;
    double t0 = 0;
    KeepAlive keepAlive{progress.OnYield, progress.YieldInterval};

    double Now() const {
        return progress.Clock ? progress.Clock() : static_cast<double>(std::time(nullptr));
    }
    bool Aborted() const { return AbortFlag != 0 || (progress.Aborted && progress.Aborted()); }
    void Report(int pct, bool withTime) {
        // Many starts can fall on the same percent; only a change is passed on. The time is added
        // for data file traces only.
        if (pct == progress.Position) return;
        progress.Position = pct;
        if (progress.OnProgress)
            progress.OnProgress(pct, LoadingText(pct), withTime ? ElapsedTimeText(TruncSafe(Now() - t0)) : String());
        keepAlive.Ran();
    }
    // The keep-alive's stop: an abort seen there ends the traces wherever they are.
    std::function<bool()> Stop() {
        // Once set, result.Aborted stays set, so later calls keep saying stop. The function holds
        // this object's address and must not outlive it.
        return [this] {
            if (Aborted()) result.Aborted = true;
            return result.Aborted;
        };
    }
};

void TraceGrid(Tracing& t, const TraceParams& tp, unsigned threads) {
    const std::vector<double> starts = GridStarts(tp.Sim, nxb, dxb);
    TraceInOrder(tp, starts, threads, [&](size_t k, const TracedPath& path) {
        PaintPath(path, PaintForLetter('M'), Picture, &StartMap, starts[k]);
        ++t.result.Trajectories;
        // Every start moves the progress, also where no trajectory passes G2.
        t.Report(TruncSafe(100 * starts[k] / nxb), false);
        if (t.Aborted()) {
            t.result.Aborted = true;
            return false;
        }
        return true;
    }, &t.keepAlive, t.Stop());
}

void TraceDatFile(Tracing& t, const TraceParams& tp, const std::vector<DatStart>& lines, unsigned threads) {
    std::vector<double> starts;
    starts.reserve(lines.size());
    // Turns U, measured in units of d from the middle, into a grid row. With d/dx = 20, U = 0.5,
    // Xscale = 1 and nx = 400 the start is 10 + 200 = 210.
    for (const DatStart& s : lines) starts.push_back(tp.Sim.d / tp.Sim.dx * s.U * tp.Sim.Xscale + tp.Sim.nx * 0.5);
    const double count = static_cast<double>(lines.size());
    TraceInOrder(tp, starts, threads, [&](size_t k, const TracedPath& path) {
        PaintPath(path, PaintForLetter(lines[k].Letter), Picture, &StartMap, starts[k]);
        ++t.result.Trajectories;
        t.Report(TruncSafe(100 * static_cast<double>(k + 1) / count), true);
        // An abort seen after the last start cuts nothing off, so it is not marked here.
        if (k + 1 < lines.size() && t.Aborted()) {
            t.result.Aborted = true;
            return false;
        }
        return true;
    }, &t.keepAlive, t.Stop());
}
}  // namespace

Picture2DResult Build2DImage(const String& fileName, const Picture2DOptions& options, Picture2DProgress& progress) {
    Picture2DResult result;
    // Fills the planes afresh, which removes the paths of the previous build; painting must come
    // after it.
    MakeGreyPlanes(PSI, options.Contrast, Pscale, Picture);
    PrepareStartMap(PSI.Rows(), PSI.Cols());

    if (options.ShowTrajectories) {
        Tracing t{progress, result};
        t.t0 = t.Now();
        ClearStartMap();
        const TraceParams tp = CurrentTraceParams();
        DatList list;
        const auto goOn = [&t] {
            t.keepAlive.Poll();
            return !t.Aborted();
        };
        // Reading a long file also keeps the window answering and can be stopped. Any result other
        // than Ok falls back to the grid starts.
        if (options.UseDatFile && ReadDatFile(options.DatFileName, list, kMaxDatStarts, goOn) == TReadResult::Ok) {
            result.DatFileMode = true;
            result.DatStartsLeftOut = list.MoreThanUsed;
            TraceDatFile(t, tp, list.Starts, options.Threads);
        } else {
            TraceGrid(t, tp, options.Threads);
        }
    }

    // Reached after an abort as well: the file then holds the paths painted so far.
    result.Written = WriteBmpFile(fileName, Picture, &result.Message);
    return result;
}
