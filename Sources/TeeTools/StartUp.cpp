// Unit start-up: the tool classes join the chart's tool registry, which also makes them known
// to chart streams and form resources.
#include "Sources/Chart/ChartStartUp.h"
#include "Sources/TeeExport.h"
#include "Sources/TeeTools.h"

namespace {

constinit int StartUpCount = 0;

struct UnitLifetime {
    UnitLifetime() { TeeToolsStartUp(); }
    ~UnitLifetime() { TeeToolsShutDown(); }
} Lifetime;

}  // namespace

void TeeToolsStartUp() {
    if (StartUpCount++ != 0) return;
    // The registries exist, and the units before this one have registered, whatever order the
    // loader runs the unit objects in.
    ChartStartUp();
    TeeExportStartUp();
    RegisterTeeTools({TRotateTool::StaticClass()});
}

void TeeToolsShutDown() {
    if (StartUpCount == 0 || --StartUpCount != 0) return;
    UnRegisterTeeTools({TRotateTool::StaticClass()});
    TeeExportShutDown();
    ChartShutDown();
}
