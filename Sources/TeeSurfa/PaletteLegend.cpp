// The palette in the legend (highest threshold first) and the gallery preview set-up.
#include "Sources/TeeSurfa/PaletteSeries.h"

#include "Sources/Teeproco.h"

// Answers the legend's questions about a palette series and sets the series up for the gallery.
// The legend asks for a count, then for a text, colour or symbol by item number, and
// LegendPaletteIndex turns that number into a palette entry, counting down from the last. When
// LegendShowsPalette is false, the count, text and colour come from the inherited series. The
// gallery methods switch between range and palette and refill the palette through
// SetGalleryPalette.
int TCustom3DPaletteSeries::CountLegendItems() {
    if (!LegendShowsPalette()) return TCustom3DSeries::CountLegendItems();
    const int n = static_cast<int>(FPalette.size());
    return FLegendEvery < 2 ? n : n / FLegendEvery + 1;
}

// With 5 entries and FLegendEvery 2, items 0, 1 and 2 give entries 4, 2 and 0. The result can fall
// below zero, so callers check it before indexing.
int TCustom3DPaletteSeries::LegendPaletteIndex(int item) const {
    return static_cast<int>(FPalette.size()) - FLegendEvery * item - 1;
}

String TCustom3DPaletteSeries::PaletteLegendText(int item) {
    const int i = LegendPaletteIndex(item);
    if (item < 0 || item >= CountLegendItems() || i < 0 || i >= static_cast<int>(FPalette.size())) return {};
    return FormatFloat(GetValueFormat(), FPalette[size_t(i)].UpToValue);
}

TColor TCustom3DPaletteSeries::LegendItemColor(int item) {
    if (!LegendShowsPalette()) return TCustom3DSeries::LegendItemColor(item);
    const int i = LegendPaletteIndex(item);
    const bool valid = i >= 0 && i < static_cast<int>(FPalette.size());
    // The range colour is worked out from the threshold, because with the range on the points
    // ignore the colours stored in the palette.
    if (FUseColorRange) return valid ? GetValueColorValue(FPalette[size_t(i)].UpToValue) : FEndColor;
    if (FUsePalette && valid) return FPalette[size_t(i)].Color;
    return TCustom3DSeries::LegendItemColor(item);
}

String TCustom3DPaletteSeries::LegendString(int legendIndex, TLegendTextStyle style) {
    if (!LegendShowsPalette()) return TCustom3DSeries::LegendString(legendIndex, style);
    return PaletteLegendText(legendIndex);
}

void TCustom3DPaletteSeries::DrawLegendShape(int valueIndex, const TRect& rect) {
    // Only the symbol of the series itself, index -1, gets the gradient.
    if (valueIndex != -1 || !FUseColorRange || !FParent) {
        TCustom3DSeries::DrawLegendShape(valueIndex, rect);
        return;
    }
    TCanvas3D* c = FParent->Canvas();
    c->Brush()->SetStyle(bsClear);
    c->Rectangle(rect);
    TTeeGradient gradient;
    gradient.SetStartColor(FEndColor);
    gradient.SetMidColor(FMidColor);
    gradient.SetEndColor(FStartColor);
    // Inset by one pixel so the frame drawn above stays visible.
    gradient.Draw(c, TRect{rect.Left + 1, rect.Top + 1, rect.Right - 1, rect.Bottom - 1});
}

void TCustom3DPaletteSeries::PrepareForGallery(bool enabled) {
    TCustom3DSeries::PrepareForGallery(enabled);
    // GetValueColorValue prefers the range, so it must be off for the palette to show.
    SetUseColorRange(false);
    GetPen()->SetColor(enabled ? clBlack : static_cast<TColor>(0x808080));
    SetUsePalette(enabled);
    SetGalleryPalette();
}

void TCustom3DPaletteSeries::SetGalleryPalette() {
    if (FParent && !FParent->ColorPalette.empty()) {
        SetPaletteStyle(psCustom);
        // Rebuilds FPaletteSteps thresholds and cycles the chart's colours over them: with 20
        // colours, entry 25 takes colour 5.
        AddPalette(FParent->ColorPalette);
    } else {
        SetPaletteStyle(psRainbow);
    }
}

void TCustom3DPaletteSeries::GalleryChanged3D(bool is3D) {
    if (FParent) {
        FParent->SetView3D(true);
        TView3DOptions* v = FParent->GetView3DOptions();
        v->SetZoom(60);
        v->SetVertOffset(-2);
        v->SetRotation(is3D ? 335 : 0);
        v->SetElevation(is3D ? 340 : 270);
        v->SetPerspective(is3D ? 160 : 0);
    }
    SetGalleryPalette();
}

void TCustom3DPaletteSeries::CreateSubGallery(const TChartSubGalleryProc& addSubChart) {
    TCustom3DSeries::CreateSubGallery(addSubChart);
    if (addSubChart) addSubChart(TeeMsg_ColorRange);
}

void TCustom3DPaletteSeries::SetSubGallery(int index) {
    if (index == 1) {
        SetUseColorRange(true);
        SetUsePalette(false);
    }
}
