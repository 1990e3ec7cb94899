// The unit's start-up: the picture hook of the HTML text renderer; shut-down frees the registry.
#include "Sources/Rezozed.h"
#include "Sources/TeeExport.h"

constinit TUnit TeeExportUnit(
    "TeeExport",
    [] {
        // The renderer passes the extension without its dot.
        GraphicFileExtension = [](const String& extension) { return WithFileExtension("." + extension); };
        RegisterClass(TTeeExportFormBase::StaticClass());
    },
    [] {
        UnRegisterClass(TTeeExportFormBase::StaticClass());
        GraphicFileExtension = nullptr;
        delete TeeExportFormats;
        TeeExportFormats = nullptr;
    });
