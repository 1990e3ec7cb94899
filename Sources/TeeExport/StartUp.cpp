// Unit start-up: the picture hook of the HTML text renderer; shut-down frees the registry.
#include "Sources/Rezozed.h"
#include "Sources/TeeExport.h"

namespace {

constinit int StartUpCount = 0;

struct UnitLifetime {
    UnitLifetime() { TeeExportStartUp(); }
    ~UnitLifetime() { TeeExportShutDown(); }
} Lifetime;

}  // namespace

void TeeExportStartUp() {
    if (StartUpCount++ != 0) return;
    // The renderer passes the extension without its dot.
    GraphicFileExtension = [](const String& extension) { return WithFileExtension("." + extension); };
}

void TeeExportShutDown() {
    if (StartUpCount == 0 || --StartUpCount != 0) return;
    GraphicFileExtension = nullptr;
    delete TeeExportFormats;
    TeeExportFormats = nullptr;
}
