#pragma once
// Colour of a 3-D point from its height: a continuous range from EndColor (lowest) through an
// optional MidColor to StartColor (highest), or a palette of ascending thresholds that can be
// generated in six styles; the range or palette shown in the legend; a custom palette streamed
// as the binary "CustomPalette".

#include <algorithm>
#include <bit>
#include <cmath>
#include <functional>
#include <vector>

#include "Sources/TeeSurfa/Series3D.h"

enum TTeePaletteStyle : uint8_t { psPale, psStrong, psGrayScale, psInvGray, psRainbow, psCustom };
inline const TEnumInfo TTeePaletteStyleInfo{
    "TTeePaletteStyle", {"psPale", "psStrong", "psGrayScale", "psInvGray", "psRainbow", "psCustom"}};

struct TGridPalette {
    double UpToValue = 0;
    TColor Color = clBlack;
};
using TCustom3DPalette = std::vector<TGridPalette>;

using TChartSurfaceGetColor = std::function<void(TChartSeries* sender, int valueIndex, TColor& color)>;

class TCustom3DPaletteSeries : public TCustom3DSeries {
    WT_CLASS(TCustom3DPaletteSeries, TCustom3DSeries)
public:
    explicit TCustom3DPaletteSeries(TComponent* owner);
    // Everything but the palette itself, which goes as "CustomPalette".
    static void DeclareProperties(TPropertyTable<TCustom3DPaletteSeries>& t);
    // The declared properties and the palette, then the colour-range cache anew.
    void Assign(TPersistent* source) override;
    // "CustomPalette" after the inherited properties, written for psCustom only.
    void DefineProperties(TFiler* filer) override;
    String GetEditorClass() const override { return "TGrid3DSeriesEditor"; }

    // --- colour of a point --------------------------------------------------------------------
    // The point's own colour, else the range or palette colour of its Y; OnGetColor last.
    TColor GetValueColor(int valueIndex) override;
    TColor GetValueColorValue(double value);
    // percent 0..1 along the cached range; each channel rounded (ties to even) and wrapped to a byte.
    TColor RangePercent(double percent) const {
        // Channel differences are within a byte: below a million percent each product is small.
        return std::fabs(percent) < 1e6 ? RangePercentNear(percent) : RangePercentFar(percent);
    }
    // The first entry whose threshold is above value, else the last entry.
    TColor GetSurfacePaletteColor(double value) const;
    // 1 / (MaxY - MinY), 0 for an empty range; refreshed by CalcValueRange.
    double InvRange() const { return FInvRange; }
    void CalcColorRange();
    void CalcValueRange();

    // --- palette ------------------------------------------------------------------------------
    const TCustom3DPalette& Palette() const { return FPalette; }
    // steps 0 means PaletteSteps.
    void CreateDefaultPalette(int steps = 0);
    // Kept ascending; an equal value goes after its equals. Returns the entry's index.
    int AddPalette(double value, TColor color);
    // A default palette recoloured by cycling through colors; nothing for an empty list.
    void AddPalette(const std::vector<TColor>& colors);
    void AddPalette(const TColor* colors, int high);
    void ClearPalette() { FPalette.clear(); }
    void InvertPalette();
    // Every entry takes the colour its threshold has through GetValueColorValue.
    void GeneratePalette();
    void SetPalette(const TCustom3DPalette& entries) { FPalette = entries; }
    void CreateRangePalette();
    void CheckPaletteEmpty();

    // --- properties ---------------------------------------------------------------------------
    TColor GetStartColor() const { return FStartColor; }
    void SetStartColor(TColor c) { SetRangeColor(FStartColor, c); }
    TColor GetMidColor() const { return FMidColor; }
    void SetMidColor(TColor c) { SetRangeColor(FMidColor, c); }
    TColor GetEndColor() const { return FEndColor; }
    void SetEndColor(TColor c) { SetRangeColor(FEndColor, c); }
    bool GetUseColorRange() const { return FUseColorRange; }
    void SetUseColorRange(bool v);
    bool GetUsePalette() const { return FUsePalette; }
    void SetUsePalette(bool v);
    TTeePaletteStyle GetPaletteStyle() const { return FPaletteStyle; }
    void SetPaletteStyle(TTeePaletteStyle v);
    int GetPaletteSteps() const { return FPaletteSteps; }
    void SetPaletteSteps(int v);
    double GetPaletteMin() const { return FPaletteMin; }
    void SetPaletteMin(double v);
    double GetPaletteStep() const { return FPaletteStep; }
    void SetPaletteStep(double v);
    bool GetUsePaletteMin() const { return FUsePaletteMin; }
    void SetUsePaletteMin(bool v);
    int GetLegendEvery() const { return FLegendEvery; }
    void SetLegendEvery(int v) { SetIntegerProperty(FLegendEvery, v < 1 ? 1 : v); }
    TChartSurfaceGetColor OnGetColor;

    // --- series overrides ---------------------------------------------------------------------
    // Also empties a generated palette (psCustom keeps its entries).
    void Clear() override;
    void AddValues(TChartSeries* source) override;
    void DoBeforeDrawChart() override;

    // --- legend: the palette from its highest threshold down ------------------------------
    int CountLegendItems() override;
    int LegendPaletteIndex(int item) const;
    // The threshold of the item, in the series' value format; empty beyond the items.
    String PaletteLegendText(int item);
    TColor LegendItemColor(int item) override;
    String LegendString(int legendIndex, TLegendTextStyle style) override;
    // The series' own symbol with the colour range: a gradient from EndColor up to StartColor.
    void DrawLegendShape(int valueIndex, const TRect& rect) override;

    // --- gallery ------------------------------------------------------------------------------
    void PrepareForGallery(bool enabled) override;
    void GalleryChanged3D(bool is3D) override;
    void SetGalleryPalette();
    void CreateSubGallery(const TChartSubGalleryProc& addSubChart) override;
    // 1: the colour range instead of the palette.
    void SetSubGallery(int index) override;

protected:
    // The legend shows the range or palette instead of the points.
    bool LegendShowsPalette() { return (FUseColorRange || FUsePalette) && Count() > 0; }
    void ReadCustomPalette(TStream* stream);
    void WriteCustomPalette(TStream* stream);

private:
    // The range's colour at percent, each channel's product rounded by round (ties to even).
    template <class Round> TColor RangeColorAt(double percent, Round round) const {
        const int* base = FEnd;
        const double* delta = FDelta;
        double p = percent;
        if (FHasMid) {
            if (percent < 0.5) {
                delta = FDeltaLow;
                p = 2 * percent;
            } else {
                base = FMid;
                delta = FDeltaHigh;
                p = 2 * (percent - 0.5);
            }
        }
        // Wrapped to a byte, so a far percent's saturated product wraps as well, without overflow.
        const auto channel = [&](int k) { return (static_cast<uint32_t>(base[k]) + static_cast<uint32_t>(round(p * delta[k]))) & 0xFF; };
        return channel(0) | channel(1) << 8 | channel(2) << 16;
    }
    // RangePercent within a million percent, inline: plus 1.5 * 2^52 the sum's last bit is the
    // unit, so the addition rounds (ties to even) and the low word of the sum's bits is the result.
    TColor RangePercentNear(double percent) const {
        return RangeColorAt(percent, [](double x) { return static_cast<uint32_t>(std::bit_cast<uint64_t>(x + 6755399441055744.0)); });
    }
    TColor RangePercentFar(double percent) const;
    void SetRangeColor(TColor& field, TColor value);
    void CreatePaletteOfStyle(int steps, double step, double min);

    TColor FStartColor;
    TColor FMidColor;
    TColor FEndColor;
    bool FUseColorRange;
    bool FUsePalette;
    TTeePaletteStyle FPaletteStyle;
    int FPaletteSteps;
    double FPaletteMin;
    double FPaletteStep;
    bool FUsePaletteMin;
    int FLegendEvery;
    TCustom3DPalette FPalette;

    // Range cache: the end and mid colours' channels and the signed channel differences (held as
    // the doubles they are multiplied as).
    int FEnd[3] = {}, FMid[3] = {};
    double FDelta[3] = {}, FDeltaLow[3] = {}, FDeltaHigh[3] = {};
    bool FHasMid = false;
    double FInvRange = 0;
    TPropertyDefaults<TCustom3DPaletteSeries> FDefaults{this};
    friend class TPointColors;
};

// The points' colours for one pass, exactly as GetValueColor gives them, without its calls per
// point: the range's ends are read once and its colours worked out inline; the palette is
// searched by halves when it is ascending. Points with a colour of their own, and a series with
// OnGetColor, ask the series.
class TPointColors {
public:
    explicit TPointColors(TCustom3DPaletteSeries& series);
    TColor operator()(int valueIndex) {
        if (FWay == TWay::Series || (FOwnColors && FSeries.InternalColor(valueIndex) != clDefault))
            return FSeries.GetValueColor(valueIndex);
        const double value = FValues[size_t(valueIndex)];
        switch (FWay) {
            case TWay::Range: return RangeColor(value);
            case TWay::Palette: return PaletteColor(value);
            default: return FConstant;
        }
    }
    // The colours of count points by index into out; an index of -1 (no point) gives clNone.
    void Colors(const int* indices, int count, TColor* out);

private:
    enum class TWay : uint8_t { Series, Range, Palette, Constant };
    TColor RangeColor(double value) const {
        const double d = value - FMin;
        if (d < 0) return FSeries.FEndColor;
        if (value > FMax) return FSeries.FStartColor;
        // At least 0 here; NaN when the value is.
        const double percent = d * FInvRange;
        return percent < 1 ? FSeries.RangePercentNear(percent) : FSeries.RangePercent(std::min(percent, 1.0));
    }
    TColor PaletteColor(double value) const;

    TCustom3DPaletteSeries& FSeries;
    const double* FValues;
    const bool FOwnColors;
    TWay FWay = TWay::Series;
    double FMin = 0, FMax = 0, FInvRange = 0;
    TColor FConstant = clBlack;
    bool FSortedPalette = false;
};
