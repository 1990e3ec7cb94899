#pragma once
// Small helpers shared by the files that draw the canvas's 3-D solids.

#include <cstdint>

#include "Sources/ReZadozu/Canvas.h"

namespace tee_solids {

// The colour side faces are darkened from: the brush colour of a solid brush, else the back
// colour (hatched brushes darken their background).
inline TColor RememberedColour(TTeeCanvas& canvas) {
    return canvas.Brush()->GetStyle() == bsSolid ? canvas.Brush()->GetColor() : canvas.GetBackColor();
}

// Sign of (a - b) x (c - b) on screen: TeeCull is "negative". Exact for any coordinates.
inline int CrossSign(const TPoint& a, const TPoint& b, const TPoint& c) {
    const __int128 v = __int128(int64_t(a.X) - b.X) * (int64_t(c.Y) - b.Y) -
                       __int128(int64_t(c.X) - b.X) * (int64_t(a.Y) - b.Y);
    return v > 0 ? 1 : (v < 0 ? -1 : 0);
}

// Halves toward zero, free of overflow.
inline int Mid(int a, int b) { return static_cast<int>((int64_t(a) + b) / 2); }
inline int HalfSpan(int a, int b) { return static_cast<int>((int64_t(b) - a) / 2); }

}  // namespace tee_solids
