#pragma once
// Drawing layer 3: picture filters on 24-bit bitmaps, the filter list streamed with pictures,
// the 21 concrete filters with their registration, HLS conversions, and a picture control
// that shows its picture through a filter list.

#include "Sources/ZuzAzuvazi_Framework.h"
#include "Sources/ZuzAzuvazi_Filters.h"
#include "Sources/ZuzAzuvazi_Hls.h"
#include "Sources/ZuzAzuvazi_ImageFiltered.h"
