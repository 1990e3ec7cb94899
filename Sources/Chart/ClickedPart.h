#pragma once
// The chart part under a point, as the chart's hit test reports it.

#include <cstdint>

class TChartSeries;
class TChartAxis;

enum TChartClickedPartStyle : uint8_t {
    cpNone, cpLegend, cpAxis, cpSeries, cpTitle, cpFoot, cpChartRect, cpSeriesMarks, cpSubTitle, cpSubFoot,
    cpAxisTitle
};

struct TChartClickedPart {
    TChartClickedPartStyle Style = cpNone;
    // The point or legend item; -1 when none.
    int ValueIndex = -1;
    TChartSeries* Series = nullptr;
    TChartAxis* Axis = nullptr;
};
