#pragma once
// Comparing two pictures pixel by pixel.

#include <algorithm>

#include "platform/graphics/Bitmap.h"

// How many pixels differ between a and b; where only one of them has a pixel, it differs. The
// first that differs (row by row) goes to *first when asked for.
inline int CountDifferentPixels(const TBitmap& a, const TBitmap& b, TPoint* first = nullptr) {
    const int width = std::max(a.GetWidth(), b.GetWidth()), height = std::max(a.GetHeight(), b.GetHeight());
    auto inside = [](const TBitmap& m, int x, int y) { return x < m.GetWidth() && y < m.GetHeight(); };
    int differ = 0;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            if (inside(a, x, y) && inside(b, x, y) && a.PixelColor(x, y) == b.PixelColor(x, y)) continue;
            if (differ++ == 0 && first) *first = {x, y};
        }
    return differ;
}
