// Unit start-up: the tool classes become known to chart streams and form resources.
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
    TeeExportStartUp();
    RegisterClass(TRotateTool::StaticClass());
}

void TeeToolsShutDown() {
    if (StartUpCount == 0 || --StartUpCount != 0) return;
    UnRegisterClass(TRotateTool::StaticClass());
    TeeExportShutDown();
}
