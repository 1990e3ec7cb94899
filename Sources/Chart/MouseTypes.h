#pragma once
// The settings of the chart's mouse handling; the hit test's result is in ClickedPart.h.

#include <cstdint>

#include "Sources/Chart/ClickedPart.h"
#include "Sources/ZeDovudu.h"

// Each animated zoom step covers this part of the way that is left (3: one third).
extern double AnimatedZoomFactor;
// The keys that must be held for the scroll button to scroll.
extern TShiftState TeeScrollKeyShift;
// The wheel scrolls the vertical axes (when the chart allows vertical panning).
extern bool TeeUseMouseWheel;
