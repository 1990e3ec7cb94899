#pragma once

#include <cstdint>

#include "platform/graphics/Bitmap.h"

// FNV-1a over every pixel's blue, green and red bytes, row by row: what pinned pictures
// compare (the same sums as when pixels were three bytes in memory).
inline uint64_t PictureChecksum(const TBitmap& b) {
    uint64_t h = 1469598103934665603ull;
    for (int y = 0; y < b.GetHeight(); ++y) {
        const uint8_t* row = b.ScanLine(y);
        for (int x = 0; x < b.GetWidth(); ++x, row += kPixelBytes)
            for (int c = 0; c < 3; ++c) h = (h ^ row[c]) * 1099511628211ull;
    }
    return h;
}
