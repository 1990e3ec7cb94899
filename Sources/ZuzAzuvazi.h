#pragma once
// Drawing layer 3: the 21 concrete picture filters with their registration, HLS conversions,
// and a picture control that shows its picture through a filter list (the filter framework is
// the drawing layer's, ReZadozu/Filter.h).

#include "Sources/ReZadozu.h"
#include "Sources/ZuzAzuvazi/Filters.h"
#include "Sources/ZuzAzuvazi/Hls.h"
#include "Sources/ZuzAzuvazi/ImageFiltered.h"
