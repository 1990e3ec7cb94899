#pragma once
// Chart panel unit: the panel control with its buffering, events, background, zoom band and
// output to bitmaps, metafiles, clipboard and printer; framed shapes; and the library-wide
// helpers (date steps, hit tests, fields, palette, sorting, editor options, link opening);
// chart text to XML.

#include "Sources/VezUdivo/Dates.h"
#include "Sources/VezUdivo/Helpers.h"
#include "Sources/VezUdivo/HitTests.h"
#include "Sources/VezUdivo/Options.h"
#include "Sources/VezUdivo/Panel.h"
#include "Sources/VezUdivo/PanelExtended.h"
#include "Sources/VezUdivo/RepaintScope.h"
#include "Sources/VezUdivo/Shapes.h"
#include "Sources/VezUdivo/StreamColor.h"
#include "Sources/VezUdivo/TextToXml.h"
