// The palette series' properties, their side effects, and what it overrides of the series.
#include "Sources/TeeSurfa/PaletteSeries.h"

// Keeps the palette and the colour-range cache in step with the properties and points they derive
// from. Setters for steps, minimum and step rebuild the palette at once, while a change of style
// or a Clear may only empty it. DoBeforeDrawChart then fills an empty palette and refreshes the
// value range before painting.
TCustom3DPaletteSeries::TCustom3DPaletteSeries(TComponent* owner) : TCustom3DSeries(owner) {
    CalcColorRange();
}

void TCustom3DPaletteSeries::DeclareProperties(TPropertyTable<TCustom3DPaletteSeries>& t) {
    using S = TCustom3DPaletteSeries;
    t.Color("EndColor", &S::FEndColor, 0xFFFFFF).Setter(&S::SetEndColor);
    t.Int("LegendEvery", &S::FLegendEvery, 1).Setter(&S::SetLegendEvery);
    t.Color("MidColor", &S::FMidColor, clNone).Setter(&S::SetMidColor);
    t.Float("PaletteMin", &S::FPaletteMin, 0).Setter(&S::SetPaletteMin);
    t.Float("PaletteStep", &S::FPaletteStep, 0).Setter(&S::SetPaletteStep);
    t.Int("PaletteSteps", &S::FPaletteSteps, 32).Setter(&S::SetPaletteSteps);
    t.Enum("PaletteStyle", &S::FPaletteStyle, TTeePaletteStyleInfo, psPale).Setter(&S::SetPaletteStyle);
    t.Color("StartColor", &S::FStartColor, 0x800000).Setter(&S::SetStartColor);
    t.Bool("UseColorRange", &S::FUseColorRange, true).Setter(&S::SetUseColorRange);
    t.Bool("UsePalette", &S::FUsePalette, false).Setter(&S::SetUsePalette);
    t.Bool("UsePaletteMin", &S::FUsePaletteMin, false).Setter(&S::SetUsePaletteMin);
    t.Event("OnGetColor");
    // Travels as "CustomPalette".
    t.Copied("Palette", &S::FPalette);
}

void TCustom3DPaletteSeries::Assign(TPersistent* source) {
    TCustom3DSeries::Assign(source);
    // The cached channel differences derive from the colours just copied.
    CalcColorRange();
}

void TCustom3DPaletteSeries::SetRangeColor(TColor& field, TColor value) {
    SetColorProperty(field, value);
    // With start 0x800000, end 0xFFFFFF and no mid colour, the cached red, green and blue
    // differences become -255, -255 and -127.
    CalcColorRange();
}

void TCustom3DPaletteSeries::SetUseColorRange(bool v) {
    SetBooleanProperty(FUseColorRange, v);
    // GetValueColor skips both range and palette while each point has its own colour.
    if (v) SetColorEachPoint(false);
}

void TCustom3DPaletteSeries::SetUsePalette(bool v) {
    SetBooleanProperty(FUsePalette, v);
    if (v) {
        SetColorEachPoint(false);
        // Builds nothing while the series has no points; DoBeforeDrawChart tries again.
        CheckPaletteEmpty();
    }
}

void TCustom3DPaletteSeries::SetPaletteStyle(TTeePaletteStyle v) {
    if (FPaletteStyle == v) return;
    FPaletteStyle = v;
    // Rebuilt before the next paint (CheckPaletteEmpty).
    if (v != psCustom) ClearPalette();
    Repaint();
}

void TCustom3DPaletteSeries::SetPaletteSteps(int v) {
    FPaletteSteps = v;
    CreateDefaultPalette(0);
}

void TCustom3DPaletteSeries::SetPaletteMin(double v) {
    FPaletteMin = v;
    CreateDefaultPalette(0);
}

void TCustom3DPaletteSeries::SetPaletteStep(double v) {
    FPaletteStep = v;
    // A step of 0 spreads the thresholds over the heights: heights 0 to 31 with 32 steps give a
    // step of 1.
    CreateDefaultPalette(0);
}

void TCustom3DPaletteSeries::SetUsePaletteMin(bool v) {
    FUsePaletteMin = v;
    CreateDefaultPalette(0);
}

void TCustom3DPaletteSeries::Clear() {
    TCustom3DSeries::Clear();
    if (FUsePalette && FPaletteStyle != psCustom) ClearPalette();
}

void TCustom3DPaletteSeries::AddValues(TChartSeries* source) {
    TCustom3DSeries::AddValues(source);
    // Must follow the inherited call, since the thresholds come from the new minimum and maximum.
    CreateDefaultPalette(0);
}

void TCustom3DPaletteSeries::DoBeforeDrawChart() {
    TCustom3DSeries::DoBeforeDrawChart();
    CheckPaletteEmpty();
    // Heights may have changed since the last paint, and the range colours scale by this cached
    // inverse.
    CalcValueRange();
}
