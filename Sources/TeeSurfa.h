#pragma once
// Series whose points carry a third coordinate: the 3-D series base, colours by height (range
// or palette), points on an X-Z grid, and the surface drawn cell by cell back to front.

#include "Sources/TeeSurfa/Series3D.h"
#include "Sources/TeeSurfa/PaletteSeries.h"
#include "Sources/TeeSurfa/GridSeries.h"
#include "Sources/TeeSurfa/SurfaceSeries.h"
#include "Sources/TeeSurfa/SurfacePass.h"
#include "platform/rtl/Units.h"

// Its start-up registers the series types in the gallery, its shut-down unregisters them.
extern TUnit TeeSurfaUnit;
