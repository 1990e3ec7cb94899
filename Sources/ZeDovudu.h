#pragma once
// Chart engine unit: value lists, chart elements and the series model with its data
// operations, data sources, labels and marks, calculation functions, and the axis panel that
// owns series and axes; the registries of series types, functions and tools.

#include "Sources/ZeDovudu/ValueList.h"
#include "Sources/ZeDovudu/Marks.h"
#include "Sources/ZeDovudu/Series.h"
#include "Sources/ZeDovudu/SeriesStream.h"
#include "Sources/ZeDovudu/Function.h"
#include "Sources/ZeDovudu/AxisPanel.h"
#include "Sources/ZeDovudu/Registry.h"
#include "Sources/ZeDovudu/StartUp.h"
