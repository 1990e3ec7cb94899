// Building the palette: the six default styles, entries added in threshold order, inverting,
// recolouring from the range.
#include <algorithm>
#include <cmath>

#include "Sources/TeeSurfa/PaletteSeries.h"
#include "platform/rtl/Rounding.h"

namespace {
// The rainbow style's colours, cycled.
constexpr TColor TeeRainbowColors[25] = {
    0x000099, 0x0000C3, 0x0000EE, 0x001AFF, 0x0046FF, 0x0073FF, 0x009FFF, 0x00CBFF, 0x00F7FF,
    0x08F4E3, 0x11E7C3, 0x1BDAA3, 0x25CD83, 0x2EC063, 0x38B342, 0x42A622, 0x4B9A02, 0x6A870C,
    0x8A751A, 0xAA6328, 0xCB5036, 0xEB3E44, 0xFF2A61, 0xFF1596, 0xFF00CC};

// Channel divisors of the pale and strong styles (red turns at half the speed).
constexpr double PaleDivisors[3] = {2, 1, 1};

uint8_t Byte(int v) { return static_cast<uint8_t>(v & 0xFF); }

// The entries a palette is built with: the steps asked for, up to more than a legend or a
// picture tells apart. A cell of an iso-surface works in the square of its levels, so a step
// count at the integer's edge must cost no more than this.
constexpr int MaxPaletteEntries = 1 << 10;
int EntriesFor(int steps) { return std::clamp(steps, 0, MaxPaletteEntries); }
}  // namespace

void TCustom3DPaletteSeries::CreateDefaultPalette(int steps) {
    if (steps == 0) steps = FPaletteSteps;
    if (steps < 0) steps = 0;
    const double range = YValues()->MaxValue() - YValues()->MinValue();
    const double step = FPaletteStep != 0 ? FPaletteStep : range / std::max(1, steps - 1);
    const double min = FUsePaletteMin ? FPaletteMin : YValues()->MinValue();
    CreatePaletteOfStyle(steps, step, min);
    Repaint();
}

void TCustom3DPaletteSeries::CreatePaletteOfStyle(int steps, double step, double min) {
    steps = EntriesFor(steps);
    if (FPaletteStyle == psCustom) {
        const size_t old = FPalette.size();
        FPalette.resize(size_t(steps));
        for (size_t i = 0; i < FPalette.size(); ++i) {
            FPalette[i].UpToValue = min + double(i) * step;
            if (i >= old) FPalette[i].Color = old >= 1 ? FPalette[i % old].Color : clBlack;
        }
        return;
    }
    FPalette.clear();
    if (FPaletteStyle == psRainbow) {
        // A palette of the chart's kind: without a chart there is none.
        if (!FParent) return;
        for (int i = 0; i < steps; ++i) AddPalette(min + i * step, TeeRainbowColors[i % 25]);
        return;
    }
    double factor;
    switch (FPaletteStyle) {
        case psPale: factor = M_PI / steps; break;
        case psStrong: factor = 2 * M_PI / steps; break;
        default: factor = 255.0 / steps; break;
    }
    for (int i = 0; i < steps; ++i) {
        const double t = i * factor;
        TColor c;
        if (FPaletteStyle == psGrayScale) {
            const uint8_t g = Byte(RoundNearest(t));
            c = RGB(g, g, g);
        } else if (FPaletteStyle == psInvGray) {
            const uint8_t g = Byte(255 - RoundNearest(t));
            c = RGB(g, g, g);
        } else {
            c = RGB(Byte(TruncSafe((std::sin(t / PaleDivisors[0]) + 1) * 127)),
                    Byte(TruncSafe((std::sin(t / PaleDivisors[1]) + 1) * 127)),
                    Byte(TruncSafe((std::cos(t / PaleDivisors[2]) + 1) * 127)));
        }
        AddPalette(min + i * step, c);
    }
}

int TCustom3DPaletteSeries::AddPalette(double value, TColor color) {
    const auto at = std::upper_bound(FPalette.begin(), FPalette.end(), value,
                                     [](double v, const TGridPalette& e) { return e.UpToValue > v; });
    const auto inserted = FPalette.insert(at, TGridPalette{value, color});
    return static_cast<int>(inserted - FPalette.begin());
}

void TCustom3DPaletteSeries::AddPalette(const std::vector<TColor>& colors) {
    AddPalette(colors.data(), static_cast<int>(colors.size()) - 1);
}

void TCustom3DPaletteSeries::AddPalette(const TColor* colors, int high) {
    if (high < 0) return;
    CreateDefaultPalette(0);
    const size_t n = size_t(high) + 1;
    for (size_t i = 0; i < FPalette.size(); ++i) FPalette[i].Color = colors[i % n];
    Repaint();
}

void TCustom3DPaletteSeries::InvertPalette() {
    const size_t n = FPalette.size();
    for (size_t i = 0; i < n / 2; ++i) std::swap(FPalette[i].Color, FPalette[n - 1 - i].Color);
    Repaint();
}

void TCustom3DPaletteSeries::GeneratePalette() {
    for (TGridPalette& e : FPalette) e.Color = GetValueColorValue(e.UpToValue);
}

void TCustom3DPaletteSeries::CreateRangePalette() {
    FPalette.clear();
    if (FPaletteSteps < 1) return;
    const double minY = YValues()->MinValue();
    const double range = YValues()->MaxValue() - minY;
    const int steps = EntriesFor(FPaletteSteps);
    const double delta = range / steps;
    for (int i = 1; i <= steps; ++i) {
        if (range > 0)
            AddPalette(minY + i * delta, RangePercent(i * delta / range));
        else
            AddPalette(minY, RGB(Byte(FEnd[0]), Byte(FEnd[1]), Byte(FEnd[2])));
    }
}

void TCustom3DPaletteSeries::CheckPaletteEmpty() {
    if (Count() > 0 && FPalette.empty()) CreateDefaultPalette(0);
}
