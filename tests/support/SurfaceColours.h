// The main chart's colours as a picture shows them: the surface's palette runs from maroon
// through red to lime, which the background lacks; the axes and their labels are dark.
#pragma once

#include <algorithm>
#include <cstdlib>

inline bool SurfaceOrDark(int red, int green, int blue) {
    const bool surface = std::max(red, green) >= 0x80 && std::abs(red - green) >= 0x60 && blue < 0x40;
    const bool dark = std::max({red, green, blue}) < 0x60;
    return surface || dark;
}
