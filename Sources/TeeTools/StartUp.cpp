// The unit's start-up: the tool classes join the chart's tool registry, which also makes them
// known to chart streams and form resources.
#include "Sources/TeeTools.h"

constinit TUnit TeeToolsUnit(
    "TeeTools",
    [] {
        RegisterTeeTools({
            TColorBandTool::StaticClass(),
            TColorLineTool::StaticClass(),
            TRotateTool::StaticClass(),
            TChartImageTool::StaticClass(),
            TMarksTipTool::StaticClass(),
            TSeriesAnimationTool::StaticClass(),
            TAxisScrollTool::StaticClass(),
            TClipSeriesTool::StaticClass(),
            TFullScreenTool::StaticClass(),
            TAnnotationTool::StaticClass(),
            TRectangleTool::StaticClass(),
        });
    },
    [] {
        UnRegisterTeeTools({
            TColorBandTool::StaticClass(),
            TColorLineTool::StaticClass(),
            TRotateTool::StaticClass(),
            TChartImageTool::StaticClass(),
            TMarksTipTool::StaticClass(),
            TSeriesAnimationTool::StaticClass(),
            TAxisScrollTool::StaticClass(),
            TClipSeriesTool::StaticClass(),
            TFullScreenTool::StaticClass(),
            TAnnotationTool::StaticClass(),
            TRectangleTool::StaticClass(),
        });
    });
