#pragma once
// Three-dimensional point series: scatter points with X, Y and Z joined by lines.

#include "Sources/TeePoin3/Point3DSeries.h"
#include "Sources/TeePoin3/Bubble3D.h"

// Unit start-up and shut-down, counted: the series type is registered in the gallery once.
void TeePoin3StartUp();
void TeePoin3ShutDown();
