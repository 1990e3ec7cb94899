// Unit start-up registers the PNG format, the last of the export formats. libpng is linked in,
// so the format is always available.
#include "Sources/TeeJPEG.h"
#include "Sources/TeePNG.h"

namespace {

constinit int StartUpCount = 0;

struct UnitLifetime {
    UnitLifetime() { TeePNGStartUp(); }
    ~UnitLifetime() { TeePNGShutDown(); }
} Lifetime;

}  // namespace

void TeePNGStartUp() {
    if (StartUpCount++ != 0) return;
    // The units before this one in the start-up order run first whatever order the loader picks.
    TeeJPEGStartUp();
    RegisterTeeExportFormat(TPNGExportFormat::StaticClass());
}

void TeePNGShutDown() {
    if (StartUpCount == 0 || --StartUpCount != 0) return;
    UnRegisterTeeExportFormat(TPNGExportFormat::StaticClass());
    TeeJPEGShutDown();
}
