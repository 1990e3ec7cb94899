#pragma once
// Runs of one colour written into a surface row.

#include <cstddef>
#include <cstdint>
#include <cstring>

// Pixels of one colour in the surface's three-byte order, four at a time where it can. The
// colour stays in registers: read back from memory, it would wait for the stores just made.
class TSolidPixels {
public:
    explicit TSolidPixels(uint32_t color) {
        const uint32_t b = (color >> 16) & 0xFF, g = (color >> 8) & 0xFF, r = color & 0xFF;
        const uint32_t px = b | g << 8 | r << 16;
        FW0 = px | b << 24;               // b g r b
        FW1 = g | r << 8 | b << 16 | g << 24;  // g r b g
        FW2 = r | px << 8;                // r b g r
        FLow = static_cast<uint16_t>(b | g << 8);
        FHigh = static_cast<uint8_t>(r);
    }
    void Span(uint8_t* p, int count) const {
        const uint32_t w0 = FW0, w1 = FW1, w2 = FW2;
        for (; count >= 4; count -= 4, p += 12) {
            std::memcpy(p, &w0, 4);
            std::memcpy(p + 4, &w1, 4);
            std::memcpy(p + 8, &w2, 4);
        }
        for (; count > 0; --count, p += 3) Pixel(p);
    }
    // A column of count pixels, stride bytes apart; the colour is copied to locals first, since
    // the stores could be to anything in memory and would make the members be read again.
    void Column(uint8_t* p, int count, ptrdiff_t stride) const {
        const uint16_t low = FLow;
        const uint8_t high = FHigh;
        for (; count > 0; --count, p += stride) {
            std::memcpy(p, &low, 2);
            p[2] = high;
        }
    }
    void Pixel(uint8_t* p) const {
        std::memcpy(p, &FLow, 2);
        p[2] = FHigh;
    }

private:
    uint32_t FW0, FW1, FW2;
    uint16_t FLow;
    uint8_t FHigh;
};
