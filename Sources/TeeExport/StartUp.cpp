// Unit start-up: the picture hook of the HTML text renderer; shut-down frees the registry.
#include "Sources/Rezozed.h"
#include "Sources/TeeExport.h"

namespace {

constinit int StartUpCount = 0;

void ShutDown(bool removeHook) {
    if (StartUpCount == 0 || --StartUpCount != 0) return;
    // At program exit the hook's own unit may already be gone, so it is left alone then.
    if (removeHook) GraphicFileExtension = nullptr;
    delete TeeExportFormats;
    TeeExportFormats = nullptr;
}

struct UnitLifetime {
    UnitLifetime() { TeeExportStartUp(); }
    ~UnitLifetime() { ShutDown(false); }
} Lifetime;

}  // namespace

void TeeExportStartUp() {
    if (StartUpCount++ != 0) return;
    // The renderer passes the extension without its dot.
    GraphicFileExtension = [](const String& extension) { return WithFileExtension("." + extension); };
}

void TeeExportShutDown() { ShutDown(true); }
