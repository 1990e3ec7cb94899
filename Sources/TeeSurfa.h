#pragma once
// Series whose points carry a third coordinate: the 3-D series base, colours by height (range
// or palette), points on an X-Z grid, the surface drawn cell by cell back to front, and the
// grid's other looks: contour lines, water fall, colour grid, towers, vectors and iso-surface bands.

#include <utility>
#include <vector>

#include "Sources/TeeSurfa/Series3D.h"
#include "Sources/TeeSurfa/PaletteSeries.h"
#include "Sources/TeeSurfa/GridSeries.h"
#include "Sources/TeeSurfa/SurfaceSeries.h"
#include "Sources/TeeSurfa/SurfacePass.h"
#include "Sources/TeeSurfa/SideSettings.h"
#include "Sources/TeeSurfa/WaterFall.h"
#include "Sources/TeeSurfa/ColorGrid.h"
#include "Sources/TeeSurfa/Vector3D.h"
#include "Sources/TeeSurfa/Tower.h"
#include "Sources/TeeSurfa/IsoSurface.h"
#include "Sources/TeeSurfa/SmoothPoints.h"
#include "Sources/TeeSurfa/Contour.h"
#include "platform/rtl/Units.h"

// Its start-up registers the series types in the gallery, its shut-down unregisters them.
extern TUnit TeeSurfaUnit;
// The unit's series types with their gallery descriptions, in gallery order.
const std::vector<std::pair<TClass, const String*>>& TeeSurfaSeriesTypes();
