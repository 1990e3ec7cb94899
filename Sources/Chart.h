#pragma once
// Chart control unit: the complete chart with its titles, walls and legend on top of the axis
// panel.

#include "Sources/Chart/ShapePosition.h"
#include "Sources/Chart/Legend.h"
#include "Sources/Chart/Titles.h"
#include "Sources/Chart/Walls.h"
#include "Sources/Chart/CustomChart.h"
