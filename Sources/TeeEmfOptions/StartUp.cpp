// Unit start-up registers the metafile format after the bitmap format.
#include "Sources/TeeBmpOptions.h"
#include "Sources/TeeEmfOptions.h"

namespace {

constinit int StartUpCount = 0;

struct UnitLifetime {
    UnitLifetime() { TeeEmfOptionsStartUp(); }
    ~UnitLifetime() { TeeEmfOptionsShutDown(); }
} Lifetime;

}  // namespace

void TeeEmfOptionsStartUp() {
    if (StartUpCount++ != 0) return;
    // The bitmap unit comes first in the start-up order whatever order the loader picks.
    TeeBmpOptionsStartUp();
    RegisterTeeExportFormat(TEMFExportFormat::StaticClass());
}

void TeeEmfOptionsShutDown() {
    if (StartUpCount == 0 || --StartUpCount != 0) return;
    UnRegisterTeeExportFormat(TEMFExportFormat::StaticClass());
    TeeBmpOptionsShutDown();
}
