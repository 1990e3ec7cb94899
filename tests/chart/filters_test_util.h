#pragma once
// Small labelled bitmaps for the picture filter tests.

#include <vector>

#include "Sources/ZuzAzuvazi.h"

namespace filters_test {

inline TRGB& Px(TBitmap& b, int x, int y) { return reinterpret_cast<TRGB*>(b.ScanLine(y))[x]; }

// Pixel (x, y) holds Blue = x, Green = y, Red = tag: every pixel tells where it came from.
inline void Label(TBitmap& b, int w, int h, uint8_t tag = 0) {
    b.SetSize(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) Px(b, x, y) = {uint8_t(x), uint8_t(y), tag};
}

// Every pixel the same.
inline void Flat(TBitmap& b, int w, int h, TRGB c) {
    b.SetSize(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) Px(b, x, y) = c;
}

inline bool Same(const TRGB& a, const TRGB& b) { return a.Blue == b.Blue && a.Green == b.Green && a.Red == b.Red; }

// Where each pixel came from, as (x, y) labels row by row.
inline std::vector<std::pair<int, int>> Origins(TBitmap& b) {
    std::vector<std::pair<int, int>> out;
    for (int y = 0; y < b.GetHeight(); ++y)
        for (int x = 0; x < b.GetWidth(); ++x) out.emplace_back(Px(b, x, y).Blue, Px(b, x, y).Green);
    return out;
}

template <class F> TOwnedPtr<F> Make() { return TOwnedPtr<F>(new F(nullptr)); }

}  // namespace filters_test
