#pragma once
// What the chart's hit test reports, and the settings of its mouse handling.

#include <cstdint>

#include "Sources/ZeDovudu.h"

// TChartClickedPartStyle and TChartClickedPart.
#include "Sources/Chart/ClickedPart.h"

// Each animated zoom step covers this part of the way that is left (3: one third).
extern double AnimatedZoomFactor;
// The keys that must be held for the scroll button to scroll.
extern TShiftState TeeScrollKeyShift;
// The wheel scrolls the vertical axes (when the chart allows vertical panning).
extern bool TeeUseMouseWheel;
