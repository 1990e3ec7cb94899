// The unit's start-up: the tool classes join the chart's tool registry, which also makes them
// known to chart streams and form resources.
#include "Sources/TeeTools.h"

constinit TUnit TeeToolsUnit(
    "TeeTools",
    [] {
        RegisterTeeTools({
            TDrawLineTool::StaticClass(),
            TColorBandTool::StaticClass(),
            TColorLineTool::StaticClass(),
            TRotateTool::StaticClass(),
        });
    },
    [] {
        UnRegisterTeeTools({
            TDrawLineTool::StaticClass(),
            TColorBandTool::StaticClass(),
            TColorLineTool::StaticClass(),
            TRotateTool::StaticClass(),
        });
    });
