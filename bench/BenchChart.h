#pragma once
// An axis panel without walls, titles or legend of its own: what the chart benchmarks draw on.

#include "Sources/ZeDovudu.h"

class TBareAxisPanel : public TCustomAxisPanel {
public:
    using TCustomAxisPanel::TCustomAxisPanel;
    void CalcWallsRect() override {}
    int CalcWallSize(TChartAxis*) override { return 0; }
    void DrawTitlesAndLegend(bool) override {}
    void DrawWalls() override {}
    bool IsFreeSeriesColor(TColor, bool, TChartSeries*) override { return true; }
};
