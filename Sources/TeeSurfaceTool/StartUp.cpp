// Unit start-up: the nearest-cell tool joins the tool registry after the tools of unit
// TeeTools, which also makes it known to chart streams and form resources.
#include "Sources/TeeSurfaceTool.h"
#include "Sources/TeeTools.h"

namespace {

constinit int StartUpCount = 0;

struct UnitLifetime {
    UnitLifetime() { TeeSurfaceToolStartUp(); }
    ~UnitLifetime() { TeeSurfaceToolShutDown(); }
} Lifetime;

}  // namespace

void TeeSurfaceToolStartUp() {
    if (StartUpCount++ != 0) return;
    TeeToolsStartUp();
    RegisterTeeTools({TSurfaceNearestTool::StaticClass()});
}

void TeeSurfaceToolShutDown() {
    if (StartUpCount == 0 || --StartUpCount != 0) return;
    UnRegisterTeeTools({TSurfaceNearestTool::StaticClass()});
    TeeToolsShutDown();
}
