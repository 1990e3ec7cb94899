#pragma once
// The status text for the surface cell under the mouse, from the unit's variables.

#include "platform/rtl/SysUtils.h"

// X and Z are the cell's point values on the surface (block row centred on the axis, block
// column). The cell read from PSI is kept inside the grid: the cell beside an edge point
// reads the edge.
String SurfaceHoverText(double X, double Z);
