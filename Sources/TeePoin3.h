#pragma once
// Three-dimensional point series: scatter points with X, Y and Z joined by lines, and bubbles
// sized by a radius.

#include "Sources/TeePoin3/Point3DSeries.h"
#include "Sources/TeePoin3/Bubble3D.h"
#include "platform/rtl/Units.h"

// Its start-up registers the series types in the gallery, its shut-down unregisters them.
extern TUnit TeePoin3Unit;
