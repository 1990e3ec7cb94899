// Optional system libraries and the unit's start-up and shut-down.
#include <dlfcn.h>

#include <memory>

#include "Sources/ReZadozu/Canvas.h"
#include "Sources/ReZadozu/Utils.h"
#include "Sources/Teeconst.h"
#include "platform/graphics/Canvas.h"

TTeeAlphaBlendFunc TeeAlphaBlend = nullptr;
bool TeeAlphaBlendAvailable = false;
TTeeSetDCColorFunc TeeSetDCBrushColor = nullptr;
TTeeSetDCColorFunc TeeSetDCPenColor = nullptr;

TTeeModule TeeLoadLibrary(const String& name) {
    // dlopen never shows a box; a missing or foreign library just gives nullptr.
    return name.empty() ? nullptr : dlopen(name.c_str(), RTLD_NOW | RTLD_LOCAL);
}

void TeeFreeLibrary(TTeeModule module) {
    if (module) dlclose(module);
}

// Constructed before any unit's start-up code runs (a String cannot be constinit with every
// compiler we build with, so it is initialised first instead).
[[gnu::init_priority(101)]] String GetDefaultFontName;
constinit int GetDefaultFontSize = 0;

void TeeInitDefaultFont() {
    // The units' load order is not fixed: before the catalogue's own start-up its texts are
    // empty, so its English texts are put in place first (its start-up then sets the same).
    // Starting the catalogue from here instead would make this unit's shut-down, at exit,
    // touch texts already destroyed.
    if (TeeMsg_DefaultFontName.empty()) TeeSetConstants();
    // A catalogue size that is not a number falls back to the English one.
    GetDefaultFontSize = StrToIntDef(TeeMsg_DefaultFontSize, 8);
    GetDefaultFontName = TeeMsg_DefaultFontName;
}

void* TeeGetProcAddress(TTeeModule module, const String& name) {
    return module ? dlsym(module, name.c_str()) : nullptr;
}

namespace {

constinit int StartUpCount = 0;
TTeeModule MsImg32 = nullptr;
TTeeModule Gdi32 = nullptr;
std::unique_ptr<TRegion> EmptyRegion;

// The system functions come from the platform's table; the modules are kept loaded while
// the unit lives, as the system would need them.
void* Lookup(TTeeModule module, const char* library, const char* name) {
    if (void* f = GetOptionalSystemFunction(library, name)) return f;
    return TeeGetProcAddress(module, name);
}

struct UnitLifetime {
    UnitLifetime() { ReZadozuStartUp(); }
    ~UnitLifetime() { ReZadozuShutDown(); }
} Lifetime;

}  // namespace

const TRegion* TeeEmptyRegion() { return EmptyRegion.get(); }

void ReZadozuStartUp() {
    if (StartUpCount++ != 0) return;
    TeeInitDefaultFont();
    if (IsWindowsNT) {
        MsImg32 = TeeLoadLibrary("msimg32.dll");
        TeeAlphaBlend = reinterpret_cast<TTeeAlphaBlendFunc>(Lookup(MsImg32, "msimg32.dll", "AlphaBlend"));
    }
    TeeAlphaBlendAvailable = TeeAlphaBlend != nullptr;
    EmptyRegion = std::make_unique<TRegion>();
    // The platform has no class groups to register.
    Gdi32 = TeeLoadLibrary("gdi32.dll");
    TeeSetDCBrushColor = reinterpret_cast<TTeeSetDCColorFunc>(Lookup(Gdi32, "gdi32.dll", "SetDCBrushColor"));
    TeeSetDCPenColor = reinterpret_cast<TTeeSetDCColorFunc>(Lookup(Gdi32, "gdi32.dll", "SetDCPenColor"));
}

void ReZadozuShutDown() {
    if (StartUpCount == 0 || --StartUpCount != 0) return;
    TeeSetDCBrushColor = nullptr;
    TeeSetDCPenColor = nullptr;
    TeeAlphaBlend = nullptr;
    TeeAlphaBlendAvailable = false;
    TeeFreeLibrary(Gdi32);
    TeeFreeLibrary(MsImg32);
    Gdi32 = MsImg32 = nullptr;
    EmptyRegion.reset();
    GetDefaultFontName.clear();
    GetDefaultFontSize = 0;
}
