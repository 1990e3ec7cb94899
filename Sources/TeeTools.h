#pragma once
// Interactive chart tools: the rotate tool turns the 3-D view under a mouse drag; annotations
// and rectangles put framed text on a chart.

#include "Sources/TeeTools/AnnotationTool.h"
#include "Sources/TeeTools/RectangleTool.h"
#include "Sources/TeeTools/RotateTool.h"
#include "Sources/TeeTools/ColorLineTool.h"
#include "Sources/TeeTools/ColorBandTool.h"
#include "platform/rtl/Units.h"

// Its start-up registers the tools, its shut-down unregisters them.
extern TUnit TeeToolsUnit;
