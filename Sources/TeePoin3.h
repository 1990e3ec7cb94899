#pragma once
// Three-dimensional point series: scatter points with X, Y and Z joined by lines.

#include "Sources/TeePoin3/Point3DSeries.h"
#include "platform/rtl/Units.h"

// Its start-up registers the series type in the gallery, its shut-down unregisters it.
extern TUnit TeePoin3Unit;
