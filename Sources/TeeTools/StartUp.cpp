// The unit's start-up: the tool classes join the chart's tool registry, which also makes them
// known to chart streams and form resources.
#include "Sources/TeeTools.h"

namespace {
// The tools in the gallery's order; shut-down takes the same classes out again.
template <class F> void WithTools(F f) {
    f({
        TCursorTool::StaticClass(),
        TDragMarksTool::StaticClass(),
        TAxisArrowTool::StaticClass(),
        TDrawLineTool::StaticClass(),
        TNearestTool::StaticClass(),
        TColorBandTool::StaticClass(),
        TColorLineTool::StaticClass(),
        TRotateTool::StaticClass(),
        TChartImageTool::StaticClass(),
        TMarksTipTool::StaticClass(),
        TAnnotationTool::StaticClass(),
        TSeriesAnimationTool::StaticClass(),
        TGridBandTool::StaticClass(),
        TAxisScrollTool::StaticClass(),
        TRectangleTool::StaticClass(),
        TClipSeriesTool::StaticClass(),
        TFullScreenTool::StaticClass(),
    });
}
}  // namespace

constinit TUnit TeeToolsUnit("TeeTools", [] { WithTools(RegisterTeeTools); }, [] { WithTools(UnRegisterTeeTools); });
