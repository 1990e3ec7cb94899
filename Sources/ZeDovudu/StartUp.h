#pragma once
// Unit globals not tied to one class, the editor-bitmap helper, and the unit's start-up and
// shut-down.

#include "Sources/VezUdivo.h"
#include "platform/rtl/Units.h"

class TCustomChartElement;

extern int clTeeGallery1;
extern int clTeeGallery2;

// Draws the element's editor bitmap at (left, top).
void TeeDrawBitmapEditor(TCanvas* canvas, TCustomChartElement* element, int left, int top);

// Its start-up groups the chart classes with the controls for streams and registers the axis
// and marks classes; its shut-down undoes that and frees the data sources.
extern TUnit ZeDovuduUnit;
