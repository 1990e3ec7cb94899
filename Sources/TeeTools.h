#pragma once
// Interactive chart tools: the rotate tool turns the 3-D view under a mouse drag.

#include "Sources/TeeTools/RotateTool.h"
#include "Sources/TeeTools/ColorLineTool.h"
#include "Sources/TeeTools/ColorBandTool.h"
#include "Sources/TeeTools/AxisArrowTool.h"
#include "Sources/TeeTools/DragMarksTool.h"
#include "Sources/TeeTools/GridBandTool.h"
#include "platform/rtl/Units.h"

// Its start-up registers the tools, its shut-down unregisters them.
extern TUnit TeeToolsUnit;
