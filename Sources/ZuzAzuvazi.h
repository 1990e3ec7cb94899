#pragma once
// Drawing layer 3: picture filters on 24-bit bitmaps, the filter list streamed with pictures,
// the 21 concrete filters with their registration, HLS conversions, and a picture control
// that shows its picture through a filter list.

#include "Sources/ZuzAzuvazi/Framework.h"
#include "Sources/ZuzAzuvazi/Filters.h"
#include "Sources/ZuzAzuvazi/Hls.h"
#include "Sources/ZuzAzuvazi/ImageFiltered.h"
