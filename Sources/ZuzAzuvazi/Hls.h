#pragma once
// Hue, luminance and saturation on a 0..240 scale, to and from 8-bit RGB.

#include <cstdint>

#include "Sources/ReZadozu.h"
#include "platform/graphics/Colors.h"

void RGBToHLS(const TRGB& rgb, uint16_t& h, uint16_t& l, uint16_t& s);
// Any 16-bit input gives channels in 0..255.
void HLSToRGB(uint16_t h, uint16_t l, uint16_t s, TRGB& rgb);
// System colours are resolved first.
void ColorToHLS(TColor color, uint16_t& h, uint16_t& l, uint16_t& s);
TColor HLSToColor(uint16_t h, uint16_t l, uint16_t s);
