// Hue, luminance and saturation (0..240) to and from RGB (0..255), in floating point,
// rounded at the end.
#include <algorithm>

#include "Sources/ZuzAzuvazi/Hls.h"
#include "platform/rtl/Rounding.h"

namespace {

// Conversion splits a colour into lightness, spread and position on a hue circle of 240 steps, and
// rebuilds each channel from two levels and a hue shifted by a third of the circle. ToWord and
// ToByte clamp before narrowing, so out-of-range results cannot wrap. The TColor functions only
// unpack and pack around the TRGB pair.
constexpr double HLSMax = 240;
constexpr double RGBMax = 255;

uint16_t ToWord(double v) { return static_cast<uint16_t>(std::clamp(RoundNearest(v), 0, 65535)); }
uint8_t ToByte(double v) { return static_cast<uint8_t>(std::clamp(RoundNearest(v), 0, 255)); }

int HueToRGB(double m1, double m2, int hue) {
    // The remainder of a negative number is negative in C++, so 240 is added: -80 becomes 160.
    hue = ((hue % 240) + 240) % 240;
    // The channel climbs from m1 to m2 over 40 steps, holds m2 up to 120, falls back by 160 and
    // then rests at m1.
    if (hue < 40) return RoundNearest(m1 + ((m2 - m1) * hue + 20) / 40);
    if (hue < 120) return RoundNearest(m2);
    if (hue < 160) return RoundNearest(m1 + ((m2 - m1) * (160 - hue) + 20) / 40);
    return RoundNearest(m1);
}

}  // namespace

void RGBToHLS(const TRGB& rgb, uint16_t& h, uint16_t& l, uint16_t& s) {
    const double r = rgb.Red, g = rgb.Green, b = rgb.Blue;
    const double mx = std::max({r, g, b}), mn = std::min({r, g, b});
    const double lf = ((mx + mn) * HLSMax + RGBMax) / (2 * RGBMax);
    l = ToWord(lf);
    // Greys must leave here, since the spread d would be a zero divisor below. Their hue is a
    // fixed 160, which HLSToRGB ignores at zero saturation.
    if (mx == mn) {
        h = 160;
        s = 0;
        return;
    }
    const double d = mx - mn;
    if (lf <= HLSMax / 2) s = ToWord((d * HLSMax + (mx + mn) / 2) / (mx + mn));
    else s = ToWord((d * HLSMax + (2 * RGBMax - mx - mn) / 2) / (2 * RGBMax - mx - mn));
    const double rd = ((mx - r) * (HLSMax / 6) + d / 2) / d;
    const double gd = ((mx - g) * (HLSMax / 6) + d / 2) / d;
    const double bd = ((mx - b) * (HLSMax / 6) + d / 2) / d;
    double hue;
    // Red wins ties, then green. Pure green gives 80 and pure blue 160; magenta gives 0.5 - 40.5 =
    // -40, which wraps to 200.
    if (r == mx) hue = bd - gd;
    else if (g == mx) hue = HLSMax / 3 + rd - bd;
    else hue = 2 * HLSMax / 3 + gd - rd;
    if (hue < 0) hue += HLSMax;
    if (hue > HLSMax) hue -= HLSMax;
    h = ToWord(hue);
}

void HLSToRGB(uint16_t h, uint16_t l, uint16_t s, TRGB& rgb) {
    if (s == 0) {
        const uint8_t v = ToByte(std::min(RoundNearest(l * RGBMax / HLSMax), 255));
        rgb = {v, v, v};
        return;
    }
    const double L = l, S = s;
    const double m2 = L <= HLSMax / 2 ? (L * (HLSMax + S) + HLSMax / 2) / HLSMax : L + S - (L * S + HLSMax / 2) / HLSMax;
    const double m1 = 2 * L - m2;
    auto channel = [&](int hue) { return ToByte((HueToRGB(m1, m2, hue) * RGBMax + HLSMax / 2) / HLSMax); };
    // The operands are promoted to int, so h - 80 can go below zero and HueToRGB wraps it.
    rgb.Red = channel(h + 80);
    rgb.Green = channel(h);
    rgb.Blue = channel(h - 80);
}

void ColorToHLS(TColor color, uint16_t& h, uint16_t& l, uint16_t& s) {
    const TColor c = ColorToRGB(color);
    RGBToHLS(TRGB{GetBValue(c), GetGValue(c), GetRValue(c)}, h, l, s);
}

TColor HLSToColor(uint16_t h, uint16_t l, uint16_t s) {
    TRGB rgb;
    HLSToRGB(h, l, s, rgb);
    return RGB(rgb.Red, rgb.Green, rgb.Blue);
}
