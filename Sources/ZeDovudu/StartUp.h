#pragma once
// Unit globals not tied to one class, the editor-bitmap helper, and the counted start-up and
// shut-down of the unit (run once when the program loads and ends).

#include "Sources/VezUdivo.h"

class TCustomChartElement;

extern int clTeeGallery1;
extern int clTeeGallery2;

// Draws the element's editor bitmap at (left, top).
void TeeDrawBitmapEditor(TCanvas* canvas, TCustomChartElement* element, int left, int top);

void ZeDovuduStartUp();
void ZeDovuduShutDown();
