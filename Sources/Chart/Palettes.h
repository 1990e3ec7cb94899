#pragma once
// The named colour palettes a chart can take instead of the default one, and the list of their
// names for user interfaces (index i of the list is palette i; 0 is the default palette).

#include "Sources/ZeDovudu.h"

extern const TColor ExcelPalette[22];
extern const TColor VictorianPalette[11];
extern const TColor PastelsPalette[14];
extern const TColor SolidPalette[8];
extern const TColor ClassicPalette[12];
extern const TColor WebPalette[9];
extern const TColor ModernPalette[14];
extern const TColor RainbowPalette[25];
extern const TColor WindowsXPPalette[13];
extern const TColor MacOSPalette[16];
extern const TColor WindowsVistaPalette[15];
extern const TColor GrayScalePalette[15];
extern const TColor OperaPalette[12];
extern const TColor WarmPalette[8];
extern const TColor CoolPalette[8];

class TColorPalettes : public TStringList {
    WT_CLASS(TColorPalettes, TStringList)
public:
    // The default entry's text first when addDefault; then every palette name with its index
    // as the line's object.
    static void AddTo(TStrings* items, bool addDefault = true);
    // Palettes 1 to 15; 0 or any other index returns the panel to the default colours. A chart
    // keeps the index as its ColorPaletteIndex. The panel repaints.
    static void ApplyPalette(TCustomAxisPanel* panel, int index);
    // The panel's palette becomes colours[0 .. high] (none for high -1); series of the default
    // colour take new ones.
    static void ApplyPalette(TCustomAxisPanel* panel, const TColor* colours, int high);
    // The colours of palette index (1 to 15); null and 0 otherwise.
    static const TColor* PaletteColors(int index, int& count);
};

// The palette names; exists between the chart unit's start-up and its shut-down.
extern TColorPalettes* ColorPalettes;
