#pragma once
// Comparing two pictures pixel by pixel.

#include <algorithm>

#include "platform/graphics/Bitmap.h"

// How many pixels differ between a and b; where only one of them has a pixel, it differs.
inline int CountDifferentPixels(const TBitmap& a, const TBitmap& b) {
    const int width = std::max(a.GetWidth(), b.GetWidth()), height = std::max(a.GetHeight(), b.GetHeight());
    auto inside = [](const TBitmap& m, int x, int y) { return x < m.GetWidth() && y < m.GetHeight(); };
    int differ = 0;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            if (!inside(a, x, y) || !inside(b, x, y)) ++differ;
            else differ += a.PixelColor(x, y) != b.PixelColor(x, y);
        }
    return differ;
}
