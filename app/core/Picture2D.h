#pragma once
// The grey picture of |psi|^2: white is 0, black the maximum. The contrast takes the square
// root of every value that many times; the P-scale makes everything above max/Pscale black.

#include <cstdint>

#include "app/core/ColourPlanes.h"

// Grey level of a value already scaled to 0..255*Pscale: 255 - floor(value) below 255, else 0.
// Negative values give white.
uint8_t GreyLevel(double scaled) noexcept;

// The number of square roots that still changes a picture: beyond it every value is 0 or 1.
inline constexpr int kMaxContrastRoots = 128;

// Resizes the planes to psi's size and fills all three with the grey level of each cell.
// contrast below 0 counts as 0. A grid whose maximum is not a positive finite number (all
// zero, as before the first computation) gives a white picture.
void MakeGreyPlanes(const RealMatrix& psi, int contrast, double pscale, ColourPlanes& planes);
