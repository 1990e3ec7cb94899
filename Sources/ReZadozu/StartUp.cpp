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

// Made (empty) before any unit starts.
[[gnu::init_priority(UnitStatePriority)]] String GetDefaultFontName;
constinit int GetDefaultFontSize = 0;

void TeeInitDefaultFont() {
    // A catalogue size that is not a number falls back to the English one.
    GetDefaultFontSize = StrToIntDef(TeeMsg_DefaultFontSize, 8);
    GetDefaultFontName = TeeMsg_DefaultFontName;
}

void* TeeGetProcAddress(TTeeModule module, const String& name) {
    return module ? dlsym(module, name.c_str()) : nullptr;
}

namespace {

TTeeModule MsImg32 = nullptr;
TTeeModule Gdi32 = nullptr;
std::unique_ptr<TRegion> EmptyRegion;

// The system functions come from the platform's table; the modules are kept loaded while
// the unit lives, as the system would need them.
void* Lookup(TTeeModule module, const char* library, const char* name) {
    if (void* f = GetOptionalSystemFunction(library, name)) return f;
    return TeeGetProcAddress(module, name);
}

void StartUp() {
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

void ShutDown() {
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

}  // namespace

constinit TUnit ReZadozuUnit("ReZadozu", &StartUp, &ShutDown);

const TRegion* TeeEmptyRegion() { return EmptyRegion.get(); }
