#pragma once

#include <cstdint>

#include "platform/graphics/Bitmap.h"

// FNV-1a over every row's pixel bytes (padding left out): what pinned pictures compare.
inline uint64_t PictureChecksum(const TBitmap& b) {
    uint64_t h = 1469598103934665603ull;
    for (int y = 0; y < b.GetHeight(); ++y) {
        const uint8_t* row = b.ScanLine(y);
        for (int x = 0; x < b.GetWidth() * 3; ++x) h = (h ^ row[x]) * 1099511628211ull;
    }
    return h;
}
