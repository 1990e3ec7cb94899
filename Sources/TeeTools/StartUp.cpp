// The unit's start-up: the tool classes join the chart's tool registry, which also makes them
// known to chart streams and form resources.
#include <vector>

#include "Sources/TeeTools.h"

namespace {
// In the order the registry lists them.
std::vector<TClass> ToolClasses() {
    return {
        TRotateTool::StaticClass(),
        TAnnotationTool::StaticClass(),
        TRectangleTool::StaticClass(),
    };
}
}  // namespace

constinit TUnit TeeToolsUnit(
    "TeeTools", [] { for (TClass c : ToolClasses()) RegisterTeeTools({c}); },
    [] { for (TClass c : ToolClasses()) UnRegisterTeeTools({c}); });
