#pragma once
// What the chart's hit test reports, and the settings of its mouse handling.

#include <cstdint>

#include "Sources/ZeDovudu.h"

enum TChartClickedPartStyle : uint8_t {
    cpNone,
    cpLegend,
    cpAxis,
    cpSeries,
    cpTitle,
    cpFoot,
    cpChartRect,
    cpSeriesMarks,
    cpSubTitle,
    cpSubFoot,
    cpAxisTitle
};

// The chart part under a point.
struct TChartClickedPart {
    TChartClickedPartStyle Style = cpNone;
    int32_t ValueIndex = -1;  // the legend item or the series point; -1 when none
    TChartSeries* Series = nullptr;
    TChartAxis* Axis = nullptr;
};

// Each animated zoom step covers this part of the way that is left (3: one third).
extern double AnimatedZoomFactor;
// The keys that must be held for the scroll button to scroll.
extern TShiftState TeeScrollKeyShift;
// The wheel scrolls the vertical axes (when the chart allows vertical panning).
extern bool TeeUseMouseWheel;
