#pragma once
// Standard series unit: the line, area, point and fast line series with the engine they share,
// the bar series, the legend symbol of series whose points are drawn as pointers, and the circled
// and pie series.

#include "Sources/Series/BarSeries.h"
#include "Sources/Series/CircledSeries.h"
#include "Sources/Series/CustomSeries.h"
#include "Sources/Series/FastLineSeries.h"
#include "Sources/Series/LineSeries.h"
#include "Sources/Series/PieSeries.h"
#include "Sources/Teeconst.h"
#include "platform/rtl/Units.h"

// One pointer symbol, flat, centred in a legend rectangle; nothing without the pointer's chart.
// A legend pen of the chart's own replaces the pointer's pen and decides drawPen. The half
// sizes are a third of the rectangle with a pen (half of it plus one without), at most the
// pointer's own.
void TeePointerDrawLegend(TSeriesPointer* pointer, TColor color, const TRect& rect, bool drawPen,
                          TSeriesPointerStyle style);

// Offers the nine standard series types in the gallery, in their fixed order; the unit's start-up
// does not call it.
void RegisterTeeStandardSeries();

// The unit, started from the chart library's start-up table.
extern TUnit SeriesUnit;
