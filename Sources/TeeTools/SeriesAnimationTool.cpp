// The series animation tool.
#include "Sources/TeeTools/SeriesAnimationTool.h"

#include <algorithm>
#include <cmath>

#include "Sources/Teeproco.h"
#include "platform/forms/Forms.h"
#include "platform/rtl/Ticks.h"

// What a run keeps: the series' real values, and whether the tool and the series still exist
// (either may be freed by a handler while the run lets the application work).
class TSeriesAnimationTool::TRun : public TComponent {
public:
    // Asks the series to announce its destruction to Notification, then copies its values in
    // order, so Backup[j] is the real value of point j.
    TRun(TSeriesAnimationTool* tool, TChartSeries* series) : TComponent(nullptr), Tool(tool), Series(series) {
        series->FreeNotification(this);
        const TChartValueList* values = series->MandatoryList();
        for (int i = 0; i < values->Count(); ++i) Backup.push_back(values->GetValue(i));
    }
    // Clears only the Series pointer. Tool is cleared by the tool's own destructor.
    void Notification(TComponent* component, TOperation operation) override {
        TComponent::Notification(component, operation);
        if (operation == opRemove && component == Series) Series = nullptr;
    }
    bool Alive() const { return Tool && Series; }
    // The smaller of both counts, because a handler may add or delete points during the run. With
    // 10 values kept and 7 points left it gives 7, so neither list is read past its end. Series
    // must not be null.
    int Count() const { return std::min(Series->MandatoryList()->Count(), static_cast<int>(Backup.size())); }
    // Points first..last (those still there) take value(real value).
    template <class F> void Set(int first, int last, F value) {
        TChartValueList* values = Series->MandatoryList();
        // For an empty series this makes last -1, and the loop does nothing.
        last = std::min(last, Count() - 1);
        for (int j = first; j <= last; ++j) values->SetValue(j, value(Backup[static_cast<size_t>(j)]));
    }
    void Restore() { Set(0, Count() - 1, [](double real) { return real; }); }

    TSeriesAnimationTool* Tool;  // nullptr once freed
    TChartSeries* Series;        // nullptr once freed
    std::vector<double> Backup;
};

TSeriesAnimationTool::TSeriesAnimationTool(TComponent* owner) : TTeeCustomToolSeries(owner) {}

TSeriesAnimationTool::~TSeriesAnimationTool() {
    // The run belongs to Execute's stack frame and outlives the tool. Clearing Tool makes Alive()
    // false there, so the code on the stack stops using this object.
    if (FRun) FRun->Tool = nullptr;
}

void TSeriesAnimationTool::DeclareProperties(TPropertyTable<TSeriesAnimationTool>& t) {
    using A = TSeriesAnimationTool;
    t.Publish("Active");
    t.Int("Delay", &A::FDelay, 0);
    t.Int("DrawEvery", &A::FDrawEvery, 0);
    t.Enum("Loop", &A::FLoop, TSeriesAnimationLoopInfo, salNo);
    t.Publish("Series");
    t.Bool("StartAtMin", &A::FStartAtMin, true);
    t.Float("StartValue", &A::FStartValue, 0.0);
    t.Int("Steps", &A::FSteps, 100);
    t.Event("OnStart");
    t.Event("OnStep");
    t.Event("OnStop");
    t.Publish("ShowInEditor");
}

String TSeriesAnimationTool::Description() { return TeeMsg_SeriesAnimTool; }

String TSeriesAnimationTool::LongDescription() { return TeeMsg_SeriesAnimationDesc; }

void TSeriesAnimationTool::Stop() {
    if (FStopped) return;
    // Set before the handler runs, so a Stop call from inside OnStop returns at once.
    FStopped = true;
    if (OnStop) OnStop(this);
}

void TSeriesAnimationTool::Execute() {
    TChartSeries* series = GetSeries();
    // Until Stop is called FStopped stays false, so an Execute call made by a handler or a
    // processed message returns here.
    if (!series || Running()) return;
    TOwnedPtr<TRun> run(new TRun(this, series));
    series->BeginUpdate();
    FStopped = false;
    FRun = run.get();
    try {
        if (OnStart) OnStart(this);
        // OnStart may have freed the tool or the series, so this comes before FLoop is read.
        if (run->Alive()) {
            if (FLoop == salNo) {
                Pass(*run, true);
            } else {
                // FStopped is read again only after Pass returned true, which means the tool still
                // exists.
                for (bool forward = true; !FStopped; forward = !forward)
                    if (!Pass(*run, forward)) break;
            }
        }
    } catch (...) {
        Finish(*run);
        throw;
    }
    Finish(*run);
}

// Static: the tool may be gone.
void TSeriesAnimationTool::Finish(TRun& run) {
    TChartSeries* series = run.Series;
    // Set up before Restore and Stop, so the update bracket is closed even when one of them
    // throws.
    TScopeExit endUpdate([series] {
        if (!series) return;
        series->EndUpdate();
        if (TCustomAxisPanel* chart = series->ParentChart()) chart->Invalidate();
    });
    if (series) run.Restore();
    if (TSeriesAnimationTool* tool = run.Tool) {
        // Cleared before Stop, because OnStop may start a new run that sets FRun itself.
        tool->FRun = nullptr;
        tool->Stop();
    }
    endUpdate.End();
}

bool TSeriesAnimationTool::ShowStep(TRun& run) {
    if (TCustomAxisPanel* chart = run.Series->ParentChart()) chart->Invalidate();
    // Kept in a local, so a change of Delay counts from the next step. Messages are handled at
    // least once even with a delay of 0, and Stop does not shorten the wait.
    const int delay = FDelay;
    const uint32_t start = GetTickCount();
    do {
        Application->ProcessMessages();
        if (!run.Alive()) return false;
    } while (delay > 0 && GetTickCount() - start < static_cast<uint32_t>(delay));
    return true;
}

bool TSeriesAnimationTool::Pass(TRun& run, bool forward) {
    const int n = run.Count();
    double start = FStartValue;
    if (FStartAtMin) {
        // A NaN (or infinite) value is no start: it would make every point NaN for the run.
        start = 0.0;
        // Without this flag the first value would be compared with 0, and the values 5 and 8 would
        // start from 0 instead of 5.
        bool found = false;
        for (int j = 0; j < n; ++j)
            if (const double v = run.Backup[size_t(j)]; std::isfinite(v) && (!found || v < start)) {
                start = v;
                found = true;
            }
    }
    // Every point goes to the start value, so later groups wait there until their turn.
    run.Set(0, n - 1, [start](double) { return start; });
    if (!ShowStep(run)) return false;

    const int steps = std::max(1, FSteps);
    const double step = 1.0 / steps;
    const bool backward = FLoop == salCircular && !forward;
    const int every = FDrawEvery;
    // Index of the last group. With 10 points and DrawEvery 4 it is 2 (points 0-3, 4-7, 8-9), with
    // 8 points it is 1, and with no points -1, which skips the loop.
    const int lastGroup = every <= 0 ? 0 : n / every - (n % every == 0 ? 1 : 0);
    for (int k = 0; k <= lastGroup; ++k) {
        const int first = every <= 0 ? 0 : k * every;
        const int last = every <= 0 ? n - 1 : std::min(n - 1, first + every - 1);
        for (int i = 0; i <= steps; ++i) {
            const double f = (backward ? steps - i : i) * step;
            // Going forward, the value moves in a straight line from start to real. With start 10,
            // real 30 and 4 steps, i = 1 gives f = 0.25 and 7.5 + 7.5 = 15.
            const double offset = backward ? 0.0 : start - start * f;
            run.Set(first, last, [f, offset](double real) { return f * real + offset; });
            // A copy: the handler may free the tool, and with it OnStep.
            if (const TSeriesAnimationStep onStep = OnStep) onStep(this, i);
            // Alive comes first because ShowStep uses the series at once.
            if (!run.Alive() || !ShowStep(run)) return false;
            if (FStopped) {
                run.Restore();
                return ShowStep(run);
            }
        }
    }
    // Puts back the exact values, since steps * step can miss 1 by a rounding error, as it does
    // for 49 steps.
    run.Restore();
    return ShowStep(run);
}
