#pragma once
// The chart tools of this unit, one header each, and the unit that registers them.

#include "Sources/TeeTools/DrawLineTool.h"
#include "Sources/TeeTools/AnnotationTool.h"
#include "Sources/TeeTools/RectangleTool.h"
#include "Sources/TeeTools/RotateTool.h"
#include "Sources/TeeTools/CursorTool.h"
#include "Sources/TeeTools/NearestTool.h"
#include "Sources/TeeTools/ColorLineTool.h"
#include "Sources/TeeTools/ColorBandTool.h"
#include "Sources/TeeTools/AxisArrowTool.h"
#include "Sources/TeeTools/DragMarksTool.h"
#include "Sources/TeeTools/GridBandTool.h"
#include "Sources/TeeTools/MarksTipTool.h"
#include "Sources/TeeTools/SeriesAnimationTool.h"
#include "Sources/TeeTools/ChartImageTool.h"
#include "Sources/TeeTools/ClipSeriesTool.h"
#include "Sources/TeeTools/AxisScrollTool.h"
#include "Sources/TeeTools/FullScreenTool.h"
#include "platform/rtl/Units.h"

// Its start-up registers the tools, its shut-down unregisters them.
extern TUnit TeeToolsUnit;
