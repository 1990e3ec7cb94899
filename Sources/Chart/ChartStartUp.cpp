// The chart unit's start-up and shut-down.
#include "Sources/Chart/ChartStartUp.h"

#include "Sources/Chart/Palettes.h"
#include "Sources/Teeconst.h"

// Defined beside the start-up that makes it, so that every program using palettes (every
// chart) starts the unit.
constinit TColorPalettes* ColorPalettes = nullptr;

namespace {

// The names are taken from the catalogue as it is at start-up.
void StartUp() {
    TeeCreateRegistries();
    ColorPalettes = new TColorPalettes;
    for (const String* text :
         {&TeeMsg_ThemeVadEzude, &TeeMsg_ThemeExcel, &TeeMsg_ThemeVictorian, &TeeMsg_ThemePastels, &TeeMsg_ThemeSolid,
          &TeeMsg_ThemeClassic, &TeeMsg_ThemeWeb, &TeeMsg_ThemeModern, &TeeMsg_ThemeRainbow, &TeeMsg_ThemeWinXP,
          &TeeMsg_ThemeMacOS, &TeeMsg_ThemeWinVista, &TeeMsg_ThemeGrayScale, &TeeMsg_ThemeOpera, &TeeMsg_ThemeWarm,
          &TeeMsg_ThemeCool})
        ColorPalettes->Add(*text);
}

void ShutDown() {
    FreeAndNil(ColorPalettes);
    TeeFreeRegistries();
}

}  // namespace

constinit TUnit ChartUnit("Chart", &StartUp, &ShutDown);
