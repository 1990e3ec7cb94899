#pragma once
// The smoothing function: its series receives the B-spline curve through or near the points
// of its source, Factor samples per source point (at most 601 points).

#include "Sources/ZeDovudu.h"

class TSmoothingFunction : public TTeeFunction {
    WT_CLASS(TSmoothingFunction, TTeeFunction)
public:
    explicit TSmoothingFunction(TComponent* owner);
    static void DeclareProperties(TPropertyTable<TSmoothingFunction>& t);
    String GetEditorClass() const override { return "TSmoothFuncEditor"; }
    void AddPoints(TChartSeries* source) override;

    bool GetInterpolate() const { return FInterpolate; }
    void SetInterpolate(bool v) { SetProperty(FInterpolate, v); }
    int GetFactor() const { return FFactor; }
    // At least 1.
    void SetFactor(int v);

private:
    bool FInterpolate;
    int FFactor;
    TPropertyDefaults<TSmoothingFunction> FDefaults{this};
};
