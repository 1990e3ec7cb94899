#pragma once
// The series animation tool: the values of a series start all at one value and grow in steps
// to their real values, the chart repainting (and the application handling its messages)
// after every step, so that the window stays responsive while the animation runs.

#include "Sources/ZeDovudu.h"

enum TSeriesAnimationLoop : uint8_t { salNo, salOneWay, salCircular };
inline const TEnumInfo TSeriesAnimationLoopInfo{"TSeriesAnimationLoop", {"salNo", "salOneWay", "salCircular"}};

class TSeriesAnimationTool;
using TSeriesAnimationStep = std::function<void(TSeriesAnimationTool* sender, int step)>;

class TSeriesAnimationTool : public TTeeCustomToolSeries {
    WT_CLASS(TSeriesAnimationTool, TTeeCustomToolSeries)
public:
    explicit TSeriesAnimationTool(TComponent* owner);
    // A run in progress ends without touching the tool again.
    ~TSeriesAnimationTool() override;
    static void DeclareProperties(TPropertyTable<TSeriesAnimationTool>& t);

    String GetEditorClass() const override { return "TSeriesAnimToolEditor"; }
    static String Description();
    static String LongDescription();

    // Runs the animation to its end or until Stop; nothing without a series or while running.
    // However the run ends (Stop, an exception, the series or the tool freed meanwhile), the
    // series gets its real values back and leaves its update bracket, unless it was freed.
    virtual void Execute();
    void Execute(TObject* /*sender*/) { Execute(); }
    // While running: the run ends after the current step, and OnStop is called.
    void Stop();
    bool Running() const { return !FStopped; }

    // --- properties -------------------------------------------------------------------------
    // Minimum milliseconds per step.
    int GetDelay() const { return FDelay; }
    void SetDelay(int v) { SetProperty(FDelay, v); }
    // Points animated together, one group after the other; 0: all at once.
    int GetDrawEvery() const { return FDrawEvery; }
    void SetDrawEvery(int v) { SetProperty(FDrawEvery, v); }
    TSeriesAnimationLoop GetLoop() const { return FLoop; }
    void SetLoop(TSeriesAnimationLoop v) { SetProperty(FLoop, v); }
    // Start from the smallest value, else from StartValue.
    bool GetStartAtMin() const { return FStartAtMin; }
    void SetStartAtMin(bool v) { SetProperty(FStartAtMin, v); }
    double GetStartValue() const { return FStartValue; }
    void SetStartValue(double v) { SetProperty(FStartValue, v); }
    // Steps per pass; below 1 act as 1.
    int GetSteps() const { return FSteps; }
    void SetSteps(int v) { SetProperty(FSteps, v); }
    TNotifyEvent OnStart;
    // After each step's values are set.
    TSeriesAnimationStep OnStep;
    TNotifyEvent OnStop;

private:
    class TRun;

    int FDelay;
    int FDrawEvery;
    TSeriesAnimationLoop FLoop;
    bool FStartAtMin;
    double FStartValue;
    int FSteps;
    bool FStopped = true;
    TRun* FRun = nullptr;
    TPropertyDefaults<TSeriesAnimationTool> FDefaults{this};

    // One pass from the start value to the real values (or back, on a circular loop's
    // backward pass). False when the tool or the series was freed meanwhile.
    bool Pass(TRun& run, bool forward);
    // Repaint and let the application run for at least Delay milliseconds; false as above.
    bool ShowStep(TRun& run);
    static void Finish(TRun& run);
};
