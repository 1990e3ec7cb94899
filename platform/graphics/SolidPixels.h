#pragma once
// Runs of one colour written into a surface row.

#include <cstddef>
#include <cstdint>
#include <cstring>

#include "platform/graphics/Bitmap.h"

// Pixels of one colour, one word each. The word stays in a register: read back from memory,
// it would wait for the stores just made.
class TSolidPixels {
public:
    explicit TSolidPixels(uint32_t color) : FWord(PixelWord(color)) {}
    void Span(uint8_t* p, int count) const {
        const uint32_t w = FWord;
        for (; count > 0; --count, p += kPixelBytes) std::memcpy(p, &w, kPixelBytes);
    }
    // A column of count pixels, stride bytes apart; the word is copied to a local first, since
    // the stores could be to anything in memory and would make the member be read again.
    void Column(uint8_t* p, int count, ptrdiff_t stride) const {
        const uint32_t w = FWord;
        for (; count > 0; --count, p += stride) std::memcpy(p, &w, kPixelBytes);
    }
    void Pixel(uint8_t* p) const { std::memcpy(p, &FWord, kPixelBytes); }
    // ThinLinePixels' pixels of the line from p by (dx, dy), rows stride bytes apart, every
    // one of them inside the surface: stepped as an address, one step across each time the
    // remainder reaches the denominator.
    void Line(uint8_t* p, ptrdiff_t stride, int dx, int dy) const {
        const uint32_t w = FWord;
        const int adx = dx < 0 ? -dx : dx, ady = dy < 0 ? -dy : dy;
        const ptrdiff_t stepX = dx < 0 ? -ptrdiff_t(kPixelBytes) : ptrdiff_t(kPixelBytes), stepY = dy < 0 ? -stride : stride;
        auto walk = [&p, w](int major, int minor, ptrdiff_t majorStep, ptrdiff_t minorStep, int bias) {
            const int d = 2 * major, step = 2 * minor;
            for (int i = 0, r = major - bias; i < major; ++i, r += step, p += majorStep) {
                if (r >= d) {
                    r -= d;
                    p += minorStep;
                }
                std::memcpy(p, &w, kPixelBytes);
            }
        };
        // Ties go to the smaller coordinate across.
        if (adx >= ady) walk(adx, ady, stepX, stepY, dy < 0 ? 0 : 1);
        else walk(ady, adx, stepY, stepX, dx < 0 ? 0 : 1);
    }

private:
    uint32_t FWord;
};
