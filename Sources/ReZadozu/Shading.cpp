/*
 * Darkens or brightens a colour by moving red, green and blue by one amount, each channel held at
 * its own limit.
 */
#include "Sources/ReZadozu/Canvas.h"

namespace {
uint8_t Darker(uint8_t channel, int quantity) { return quantity < channel ? uint8_t(channel - quantity) : 0; }
uint8_t Brighter(uint8_t channel, int quantity) {
    // Summed as int, so 250 + 10 gives 260 and is capped below instead of wrapping to 4; a
    // negative quantity adds nothing.
    const int v = channel + (quantity > 0 ? quantity : 0);
    return v > 255 ? 255 : uint8_t(v);
}
}  // namespace

TColor ApplyDark(TColor colour, int quantity) {
    const TColor c = ColorToRGB(colour);
    return RGB(Darker(GetRValue(c), quantity), Darker(GetGValue(c), quantity), Darker(GetBValue(c), quantity));
}

TColor ApplyBright(TColor colour, int quantity) {
    const TColor c = ColorToRGB(colour);
    return RGB(Brighter(GetRValue(c), quantity), Brighter(GetGValue(c), quantity), Brighter(GetBValue(c), quantity));
}
