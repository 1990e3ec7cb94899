#pragma once
// The base of chart themes: a theme restyles a chart axis by axis; descendants say how.

#include "Sources/Chart/CustomChart.h"

class TChartTheme : public TPersistent {
    WT_CLASS(TChartTheme, TPersistent)
public:
    explicit TChartTheme(TCustomChart* chart) : Chart(chart) {}
    // Restyles one axis; nothing here.
    virtual void ChangeAxis(TChartAxis* /*axis*/) {}
    // Every axis of the chart's axes list, then every custom axis; nothing without a chart.
    virtual void Apply();
    virtual String Description();

    TCustomChart* Chart;
};

