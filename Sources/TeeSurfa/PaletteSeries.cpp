// The palette series' properties, their side effects, and what it overrides of the series.
#include "Sources/TeeSurfa/PaletteSeries.h"

TCustom3DPaletteSeries::TCustom3DPaletteSeries(TComponent* owner) : TCustom3DSeries(owner) {
    CalcColorRange();
}

void TCustom3DPaletteSeries::Publish(TPublisher<TCustom3DPaletteSeries>& p) {
    using S = TCustom3DPaletteSeries;
    p.Color("EndColor", &S::GetEndColor, &S::SetEndColor, 0xFFFFFF);
    p.Int("LegendEvery", &S::GetLegendEvery, &S::SetLegendEvery, 1);
    p.Color("MidColor", &S::GetMidColor, &S::SetMidColor, clNone);
    p.Float("PaletteMin", &S::GetPaletteMin, &S::SetPaletteMin, 0);
    p.Float("PaletteStep", &S::GetPaletteStep, &S::SetPaletteStep, 0);
    p.Int("PaletteSteps", &S::GetPaletteSteps, &S::SetPaletteSteps, 32);
    p.Enum("PaletteStyle", &S::GetPaletteStyle, &S::SetPaletteStyle, TTeePaletteStyleInfo, psPale);
    p.Color("StartColor", &S::GetStartColor, &S::SetStartColor, 0x800000);
    p.Bool("UseColorRange", &S::GetUseColorRange, &S::SetUseColorRange, true);
    p.Bool("UsePalette", &S::GetUsePalette, &S::SetUsePalette, false);
    p.Bool("UsePaletteMin", &S::GetUsePaletteMin, &S::SetUsePaletteMin, false);
    p.Event("OnGetColor");
}

void TCustom3DPaletteSeries::Assign(TPersistent* source) {
    if (auto* s = dynamic_cast<TCustom3DPaletteSeries*>(source)) {
        FUsePalette = s->FUsePalette;
        FUseColorRange = s->FUseColorRange;
        FStartColor = s->FStartColor;
        FEndColor = s->FEndColor;
        FMidColor = s->FMidColor;
        FLegendEvery = s->FLegendEvery;
        FPaletteSteps = s->FPaletteSteps;
        FPalette = s->FPalette;
        FUsePaletteMin = s->FUsePaletteMin;
        FPaletteStep = s->FPaletteStep;
        FPaletteMin = s->FPaletteMin;
        FPaletteStyle = s->FPaletteStyle;
        CalcColorRange();
    }
    TCustom3DSeries::Assign(source);
}

void TCustom3DPaletteSeries::SetRangeColor(TColor& field, TColor value) {
    SetColorProperty(field, value);
    CalcColorRange();
}

void TCustom3DPaletteSeries::SetUseColorRange(bool v) {
    SetBooleanProperty(FUseColorRange, v);
    if (v) SetColorEachPoint(false);
}

void TCustom3DPaletteSeries::SetUsePalette(bool v) {
    SetBooleanProperty(FUsePalette, v);
    if (v) {
        SetColorEachPoint(false);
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
    CreateDefaultPalette(0);
}

void TCustom3DPaletteSeries::DoBeforeDrawChart() {
    TCustom3DSeries::DoBeforeDrawChart();
    CheckPaletteEmpty();
    CalcValueRange();
}
