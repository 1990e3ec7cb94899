#pragma once
// A bitmap's pixels are the window's own words, their fourth byte 255 (opaque): what the
// pixel-writer tests of the platform and of the drawing layer check.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/graphics/Bitmap.h"
#include "platform/graphics/Canvas.h"

// Differing colours in every pixel, so that writers that mix have something to mix.
inline void FillPattern(TBitmap& b) {
    for (int y = 0; y < b.GetHeight(); ++y)
        for (int x = 0; x < b.GetWidth(); ++x)
            b.Canvas()->SetPixel(x, y, RGB(uint8_t(x * 9), uint8_t(y * 15), uint8_t(x * y)));
}

// The first pixel whose fourth byte is not 255, as "x,y", or "" when there is none.
inline std::string NotOpaque(const TBitmap& b) {
    for (int y = 0; y < b.GetHeight(); ++y)
        for (int x = 0; x < b.GetWidth(); ++x)
            if (b.ScanLine(y)[x * kPixelBytes + 3] != 255) return std::to_string(x) + "," + std::to_string(y);
    return "";
}

struct TOpaqueCase {
    const char* Name;
    std::function<void(TBitmap&)> Draw;
};

// Each case draws on its own patterned width x height bitmap, which stays opaque.
inline void ExpectEachKeepsOpaque(const std::vector<TOpaqueCase>& cases, int width, int height) {
    for (const TOpaqueCase& c : cases) {
        SCOPED_TRACE(c.Name);
        TBitmap b(width, height);
        FillPattern(b);
        c.Draw(b);
        EXPECT_EQ(NotOpaque(b), "");
    }
}
