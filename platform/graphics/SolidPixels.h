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

private:
    uint32_t FWord;
};
