// Unit start-up registers the bitmap format, the first of the export formats.
#include "Sources/TeeBmpOptions.h"

namespace {

constinit int StartUpCount = 0;

struct UnitLifetime {
    UnitLifetime() { TeeBmpOptionsStartUp(); }
    ~UnitLifetime() { TeeBmpOptionsShutDown(); }
} Lifetime;

}  // namespace

void TeeBmpOptionsStartUp() {
    if (StartUpCount++ == 0) RegisterTeeExportFormat(TBMPExportFormat::StaticClass());
}

void TeeBmpOptionsShutDown() {
    if (StartUpCount == 0 || --StartUpCount != 0) return;
    UnRegisterTeeExportFormat(TBMPExportFormat::StaticClass());
}
