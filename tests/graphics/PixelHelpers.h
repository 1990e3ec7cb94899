#pragma once
// Small bitmaps as text pictures: one character per pixel, so expected pixels read as drawn;
// larger ones pinned by a checksum of their bytes.

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "platform/graphics/Bitmap.h"
#include "tests/support/PictureChecksum.h"

inline char PixelChar(TColor c) {
    switch (c) {
        case clWhite: return '.';
        case clBlack: return '#';
        case clRed: return 'R';
        case clBlue: return 'B';
        case clLime: return 'G';
        case clYellow: return 'Y';
        case clAqua: return 'A';
        default: return '?';
    }
}

inline std::string Picture(const TBitmap& b) {
    std::string s;
    for (int y = 0; y < b.GetHeight(); ++y) {
        for (int x = 0; x < b.GetWidth(); ++x) s += PixelChar(b.PixelColor(x, y));
        s += '\n';
    }
    return s;
}

// Rows joined with '\n' (and a final one), so tables can list them one per line.
inline std::string Rows(std::initializer_list<const char*> rows) {
    std::string s;
    for (const char* r : rows) {
        s += r;
        s += '\n';
    }
    return s;
}

