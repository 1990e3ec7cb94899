// The unit's start-up: the tool classes join the chart's tool registry, which also makes them
// known to chart streams and form resources.
#include "Sources/TeeTools.h"

constinit TUnit TeeToolsUnit(
    "TeeTools",
    [] {
        RegisterTeeTools({
            TDragMarksTool::StaticClass(),
            TAxisArrowTool::StaticClass(),
            TColorBandTool::StaticClass(),
            TColorLineTool::StaticClass(),
            TRotateTool::StaticClass(),
            TGridBandTool::StaticClass(),
            TChartImageTool::StaticClass(),
            TMarksTipTool::StaticClass(),
            TSeriesAnimationTool::StaticClass(),
            TAxisScrollTool::StaticClass(),
            TClipSeriesTool::StaticClass(),
            TFullScreenTool::StaticClass(),
        });
    },
    [] {
        UnRegisterTeeTools({
            TDragMarksTool::StaticClass(),
            TAxisArrowTool::StaticClass(),
            TColorBandTool::StaticClass(),
            TColorLineTool::StaticClass(),
            TRotateTool::StaticClass(),
            TGridBandTool::StaticClass(),
            TChartImageTool::StaticClass(),
            TMarksTipTool::StaticClass(),
            TSeriesAnimationTool::StaticClass(),
            TAxisScrollTool::StaticClass(),
            TClipSeriesTool::StaticClass(),
            TFullScreenTool::StaticClass(),
        });
    });
