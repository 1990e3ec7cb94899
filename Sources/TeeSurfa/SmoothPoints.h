#pragma once
// The smoothing of a series' traced lines: a polyline of screen points replaced by a cubic
// B-spline curve through or near them, four samples per point (at most 601).

#include <vector>

#include "Sources/ZeDovudu.h"

class TSmoothPoints : public TPersistent {
    WT_CLASS(TSmoothPoints, TPersistent)
public:
    explicit TSmoothPoints(TChartSeries* owner) : FOwner(owner) {}
    static void DeclareProperties(TPropertyTable<TSmoothPoints>& t);

    bool GetActive() const { return FActive; }
    void SetActive(bool v) { FOwner->SetBooleanProperty(FActive, v); }
    bool GetInterpolate() const { return FInterpolate; }
    void SetInterpolate(bool v) { FOwner->SetBooleanProperty(FInterpolate, v); }
    int Factor() const { return FFactor; }

    // min(4 x count, 600) + 1 points from the first point to the last, rounded; fewer than two
    // points come back as they are.
    void Calculate(const std::vector<TPoint>& points, std::vector<TPoint>& result) const;

protected:
    TPersistent* GetOwner() override { return FOwner; }
    void PropertyChanged() override { FOwner->Repaint(); }

private:
    TChartSeries* FOwner;
    bool FActive;
    bool FInterpolate;
    int FFactor = 4;
    TPropertyDefaults<TSmoothPoints> FDefaults{this};
};
