#pragma once
// Chart control unit: the complete chart with its titles, walls and legend on top of the axis
// panel.

#include "Sources/Chart/ShapePosition.h"
#include "Sources/Chart/Legend.h"
#include "Sources/Chart/Titles.h"
#include "Sources/Chart/Walls.h"
#include "Sources/Chart/CustomChart.h"
// Palettes, themes, the drag object of a chart part, one series' legend symbol on any canvas
// and the unit's start-up.
#include "Sources/Chart/ClickedPart.h"
#include "Sources/Chart/DragObject.h"
#include "Sources/Chart/Palettes.h"
#include "Sources/Chart/Themes.h"
#include "Sources/Chart/SeriesLegend.h"
#include "Sources/Chart/ChartStartUp.h"
