#pragma once
// The 2-D picture on the unit's state: the grey planes R, G, B from PSI, the trajectories from
// the start grid or the data file with StartMap, and the BMP file. The window disables its
// panel, shows the busy view, and shows the progress texts through OnProgress.

#include <chrono>
#include <functional>

#include "app/core/DatFile.h"
#include "app/core/KeepAlive.h"
#include "platform/rtl/SysUtils.h"

struct Picture2DOptions {
    int Contrast = 1;                 // the contrast edit's integer
    bool ShowTrajectories = true;     // "Show trajectories:"
    bool UseDatFile = false;          // "Use DAT-file:"
    String DatFileName = kDatFileName;
    unsigned Threads = 0;             // tracing threads; 0 = one per usable processor
};

struct Picture2DProgress {
    // The progress bar's position; a report is made only when the percent differs.
    int Position = 0;
    // pct is the new position (Position holds it already); loadingText is for the busy label
    // ("Loading... 42%"), timeText for the status line in data-file mode, empty otherwise.
    // May let the user interface run.
    std::function<void(int pct, const String& loadingText, const String& timeText)> OnProgress;
    // Tested with the unit's abort flag where the trace loop allows a stop.
    std::function<bool()> Aborted;
    // Seconds of wall-clock time; the calendar clock when empty.
    std::function<double()> Clock;
    // Called on the calling thread at least every YieldInterval while trajectories are
    // traced; may let the user interface run. With it, Aborted is tested there as well and
    // cuts the running traces short. The picture does not depend on it.
    std::function<void()> OnYield;
    std::chrono::steady_clock::duration YieldInterval = kKeepAliveInterval;
};

struct Picture2DResult {
    bool Written = false;       // the file was written; load and show it only then
    String Message;             // why it was not
    bool DatFileMode = false;   // trajectories came from the data file
    bool DatStartsLeftOut = false;   // it holds more starts than a picture traces (kMaxDatStarts)
    int Trajectories = 0;       // traced and painted
    bool Aborted = false;       // the trajectories stopped early
};

Picture2DResult Build2DImage(const String& fileName, const Picture2DOptions& options, Picture2DProgress& progress);

// "Loading... " followed by the percent and "%".
String LoadingText(int pct);
// "time = %d sec (%.1f min)\n".
String ElapsedTimeText(int seconds);
