#pragma once
// Standard series unit: what other units use of it, the legend symbol of series whose points
// are drawn as pointers.

#include "Sources/ZeDovudu.h"

// One pointer symbol, flat, centred in a legend rectangle; nothing without the pointer's chart.
// A legend pen of the chart's own replaces the pointer's pen and decides drawPen. The half
// sizes are a third of the rectangle with a pen (half of it plus one without), at most the
// pointer's own.
void TeePointerDrawLegend(TSeriesPointer* pointer, TColor color, const TRect& rect, bool drawPen,
                          TSeriesPointerStyle style);

// Chooses the pointer shape of one point.
using TOnGetPointerStyle = std::function<TSeriesPointerStyle(TChartSeries* sender, int valueIndex)>;
