// The chart unit's counted start-up and shut-down.
#include "Sources/Chart/ChartStartUp.h"

#include "Sources/Chart/Palettes.h"
#include "Sources/Teeconst.h"

// Defined beside the start-up that makes it, so that every program using palettes (every
// chart) starts the unit.
constinit TColorPalettes* ColorPalettes = nullptr;

namespace {

int StartUpCount = 0;
bool CatalogueStarted = false;

void FillPaletteNames(TColorPalettes* names) {
    for (const String* text :
         {&TeeMsg_ThemeVadEzude, &TeeMsg_ThemeExcel, &TeeMsg_ThemeVictorian, &TeeMsg_ThemePastels, &TeeMsg_ThemeSolid,
          &TeeMsg_ThemeClassic, &TeeMsg_ThemeWeb, &TeeMsg_ThemeModern, &TeeMsg_ThemeRainbow, &TeeMsg_ThemeWinXP,
          &TeeMsg_ThemeMacOS, &TeeMsg_ThemeWinVista, &TeeMsg_ThemeGrayScale, &TeeMsg_ThemeOpera, &TeeMsg_ThemeWarm,
          &TeeMsg_ThemeCool})
        names->Add(*text);
}

// The chart unit may be started by another unit's start-up before its own object runs (and
// shut down after it ran): the count decides, not the order of the objects.
struct UnitLifetime {
    UnitLifetime() { ChartStartUp(); }
    ~UnitLifetime() { ChartShutDown(); }
} Lifetime;

}  // namespace

void ChartStartUp() {
    if (StartUpCount++ != 0) return;
    // The names are taken from the catalogue as it is now, so it must have its texts. It stays
    // started: at exit its texts may be gone before this unit shuts down.
    if (!CatalogueStarted) {
        CatalogueStarted = true;
        TeeconstStartUp();
    }
    TeeCreateRegistries();
    ColorPalettes = new TColorPalettes;
    FillPaletteNames(ColorPalettes);
}

void ChartShutDown() {
    if (StartUpCount <= 0 || --StartUpCount != 0) return;
    FreeAndNil(ColorPalettes);
    TeeFreeRegistries();
}
