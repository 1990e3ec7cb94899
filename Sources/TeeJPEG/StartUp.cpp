// Unit start-up registers the JPEG format after the bitmap and metafile formats.
#include "Sources/TeeEmfOptions.h"
#include "Sources/TeeJPEG.h"

namespace {

constinit int StartUpCount = 0;

struct UnitLifetime {
    UnitLifetime() { TeeJPEGStartUp(); }
    ~UnitLifetime() { TeeJPEGShutDown(); }
} Lifetime;

}  // namespace

void TeeJPEGStartUp() {
    if (StartUpCount++ != 0) return;
    // The units before this one in the start-up order run first whatever order the loader
    // picks, so that the lists of formats keep their order.
    TeeEmfOptionsStartUp();
    RegisterTeeExportFormat(TJPEGExportFormat::StaticClass());
}

void TeeJPEGShutDown() {
    if (StartUpCount == 0 || --StartUpCount != 0) return;
    UnRegisterTeeExportFormat(TJPEGExportFormat::StaticClass());
    TeeEmfOptionsShutDown();
}
