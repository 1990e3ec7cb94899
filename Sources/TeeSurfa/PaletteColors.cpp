// The colour of a point from its height: the range cache, the range and the palette lookups.
#include <algorithm>
#include <cmath>

#include "Sources/TeeSurfa/PaletteSeries.h"
#include "platform/rtl/Rounding.h"

namespace {
void Channels(TColor c, int* out) {
    out[0] = GetRValue(c);
    out[1] = GetGValue(c);
    out[2] = GetBValue(c);
}
}  // namespace

void TCustom3DPaletteSeries::CalcColorRange() {
    int start[3];
    Channels(FStartColor, start);
    Channels(FEndColor, FEnd);
    FHasMid = FMidColor != clNone;
    if (FHasMid) Channels(FMidColor, FMid);
    for (int k = 0; k < 3; ++k) {
        FDelta[k] = start[k] - FEnd[k];
        FDeltaLow[k] = FHasMid ? FMid[k] - FEnd[k] : 0;
        FDeltaHigh[k] = FHasMid ? start[k] - FMid[k] : 0;
    }
    CalcValueRange();
}

void TCustom3DPaletteSeries::CalcValueRange() {
    const double range = YValues()->MaxValue() - YValues()->MinValue();
    FInvRange = range == 0 ? 0 : 1.0 / range;
}

// Far out, NaN and infinities included: each product through the one rounding rule.
TColor TCustom3DPaletteSeries::RangePercentFar(double percent) const {
    return RangeColorAt(percent, [](double x) { return RoundNearest(x); });
}

TColor TCustom3DPaletteSeries::GetSurfacePaletteColor(double value) const {
    for (const TGridPalette& e : FPalette)
        if (e.UpToValue > value) return e.Color;
    return FPalette.empty() ? clBlack : FPalette.back().Color;
}

TColor TCustom3DPaletteSeries::GetValueColorValue(double value) {
    if (FUseColorRange) {
        if (FInvRange == 0) return FEndColor;
        const double d = value - YValues()->MinValue();
        if (d < 0) return FEndColor;
        if (value > YValues()->MaxValue()) return FStartColor;
        return RangePercent(std::min(d * FInvRange, 1.0));
    }
    if (FUsePalette && !FPalette.empty()) return GetSurfacePaletteColor(value);
    return GetSeriesColor();
}

TColor TCustom3DPaletteSeries::GetValueColor(int valueIndex) {
    TColor c = InternalColor(valueIndex);
    if (c == clDefault) {
        // A point that is not there has no height: it takes the colour any series gives it.
        const bool point = valueIndex >= 0 && valueIndex < YValues()->Count();
        if (point && !GetColorEachPoint() && (FUseColorRange || FUsePalette))
            c = GetValueColorValue(YValues()->Value[size_t(valueIndex)]);
        else
            c = TCustom3DSeries::GetValueColor(valueIndex);
    }
    if (OnGetColor) OnGetColor(this, valueIndex, c);
    return c;
}

TPointColors::TPointColors(TCustom3DPaletteSeries& series)
    : FSeries(series), FValues(series.YValues()->Value.data()), FOwnColors(series.ColorList() != nullptr) {
    if (series.OnGetColor || series.GetColorEachPoint() || !(series.FUseColorRange || series.FUsePalette)) return;
    if (series.FUseColorRange) {
        if (series.FInvRange == 0) {
            FWay = TWay::Constant;
            FConstant = series.FEndColor;
            return;
        }
        FWay = TWay::Range;
        FMin = series.YValues()->MinValue();
        FMax = series.YValues()->MaxValue();
        FInvRange = series.FInvRange;
        return;
    }
    if (series.FPalette.empty()) {
        FWay = TWay::Constant;
        FConstant = series.GetSeriesColor();
        return;
    }
    FWay = TWay::Palette;
    const TCustom3DPalette& p = series.FPalette;
    // A threshold that is NaN or out of order leaves the first-match walk.
    FSortedPalette = std::all_of(p.begin(), p.end(), [](const TGridPalette& e) { return !std::isnan(e.UpToValue); }) &&
                     std::is_sorted(p.begin(), p.end(), [](const TGridPalette& a, const TGridPalette& b) { return a.UpToValue < b.UpToValue; });
}

void TPointColors::Colors(const int* indices, int count, TColor* out) {
    // The range by itself in the loop: a grid's picture takes every cell through it.
    if (FWay == TWay::Range && !FOwnColors) {
        for (int k = 0; k < count; ++k) out[k] = indices[k] == -1 ? clNone : RangeColor(FValues[size_t(indices[k])]);
        return;
    }
    for (int k = 0; k < count; ++k) out[k] = indices[k] == -1 ? clNone : (*this)(indices[k]);
}

TColor TPointColors::PaletteColor(double value) const {
    if (!FSortedPalette) return FSeries.GetSurfacePaletteColor(value);
    const TCustom3DPalette& p = FSeries.FPalette;
    // The first threshold above the value, else the last entry (also for NaN).
    const auto it = std::upper_bound(p.begin(), p.end(), value, [](double v, const TGridPalette& e) { return v < e.UpToValue; });
    return it == p.end() ? p.back().Color : it->Color;
}
