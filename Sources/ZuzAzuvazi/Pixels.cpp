// Whole-bitmap pixel moves: block copies and resampling.
#include <algorithm>
#include <cstring>

#include "Sources/ReZadozu.h"
#include "Sources/ZuzAzuvazi/Pixels.h"

namespace ZuzAzuvaziPixels {

namespace {
// Rows are copied as runs of TRGB, with Put doing the clipping for both Take and TakeOver. Stretch
// either hands over to SmoothStretch or picks source pixels itself.
TRGB* Row(TBitmap* b, int y) { return reinterpret_cast<TRGB*>(b->ScanLine(y)); }
}  // namespace

void Put(TBitmap* dst, int x, int y, TBitmap* src) {
    // The 64-bit sums cannot overflow. With x = -2, a source 5 wide fills columns 0 to 2 from its
    // columns 2 to 4.
    const int64_t x0 = std::max<int64_t>(x, 0), x1 = std::min<int64_t>(int64_t(x) + src->GetWidth(), dst->GetWidth());
    const int64_t y0 = std::max<int64_t>(y, 0), y1 = std::min<int64_t>(int64_t(y) + src->GetHeight(), dst->GetHeight());
    if (x0 >= x1 || y0 >= y1) return;
    for (int64_t row = y0; row < y1; ++row)
        std::memcpy(Row(dst, int(row)) + x0, Row(src, int(row - y)) + (x0 - x), size_t(x1 - x0) * sizeof(TRGB));
}

void Take(TBitmap* dst, TBitmap* src, int x, int y, int w, int h) {
    // Going through an empty size drops the old pixels, so dst must not be src.
    dst->SetSize(0, 0);
    dst->SetSize(w, h);  // white
    Put(dst, -x, -y, src);
}

void Stretch(TBitmap* src, TBitmap* dst, bool smooth) {
    const int sw = src->GetWidth(), sh = src->GetHeight();
    const int dw = dst->GetWidth(), dh = dst->GetHeight();
    if (sw <= 0 || sh <= 0 || dw <= 0 || dh <= 0) return;
    if (smooth && sw >= 2 && sh >= 2 && dw >= 2 && dh >= 2) {
        SmoothStretch(src, dst, ssBestQuality);
        return;
    }
    std::vector<int> cols(static_cast<size_t>(dw));
    // The 64-bit product avoids overflow and the quotient stays below sw. Stretching 3 columns to
    // 6 reads 0, 0, 1, 1, 2, 2.
    for (int x = 0; x < dw; ++x) cols[x] = static_cast<int>(int64_t(x) * sw / dw);
    for (int y = 0; y < dh; ++y) {
        const TRGB* s = Row(src, static_cast<int>(int64_t(y) * sh / dh));
        TRGB* d = Row(dst, y);
        for (int x = 0; x < dw; ++x) d[x] = s[cols[x]];
    }
}

void TakeOver(TBitmap* dst, TBitmap* src) {
    // src keeps its pixels, as this copies and does not move.
    dst->SetSize(src->GetWidth(), src->GetHeight());
    Put(dst, 0, 0, src);
}

}  // namespace ZuzAzuvaziPixels
