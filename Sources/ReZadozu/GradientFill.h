#pragma once
// Colour helpers of the gradient fills: channels of a colour and the colour of one step of a
// gradient, linear or bent by the balance.

#include <cstdint>

#include "platform/graphics/Colors.h"

// One pixel as a bitmap keeps it: blue, green, red and a fourth byte that stays 255.
struct TRGB {
    uint8_t Blue = 0;
    uint8_t Green = 0;
    uint8_t Red = 0;
    uint8_t Reserved = 255;
    friend bool operator==(const TRGB&, const TRGB&) = default;
};

// The low byte is red, the next green, the third blue; nothing is resolved.
TRGB RGBValue(TColor colour);
void RGBValue(TColor colour, uint8_t& red, uint8_t& green, uint8_t& blue);

// Position (0..1) of step i out of n on the balance curve: ((1 + i) / (1 + n)) raised to
// balance * 0.015 + 0.5. Used for balances other than 50.
double TeeGradientBalance(int n, int balance, int i);

// Colour of step i out of n between two RGB colours: at balance 50 each channel is
// start + delta * i div n, otherwise start + round(delta * TeeGradientBalance). Channels are
// kept within 0..255 whatever the balance.
TColor TeeGradientStepColor(TColor startRGB, TColor endRGB, int i, int n, int balance);
