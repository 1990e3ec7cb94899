// The unit's start-up: the nearest-cell tool joins the tool registry after the tools of unit
// TeeTools, which also makes it known to chart streams and form resources.
#include "Sources/TeeSurfaceTool.h"

constinit TUnit TeeSurfaceToolUnit(
    "TeeSurfaceTool",
    [] {
        RegisterTeeTools({TSurfaceNearestTool::StaticClass()});
        RegisterClass(TSurfaceNearest::StaticClass());
    },
    [] {
        UnRegisterClass(TSurfaceNearest::StaticClass());
        UnRegisterTeeTools({TSurfaceNearestTool::StaticClass()});
    });
