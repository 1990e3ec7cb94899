// Filters over blocks and borders of the working rectangle: mosaic and bevel.
#include <algorithm>

#include "Sources/Teeconst.h"
#include "Sources/ZuzAzuvazi/Filters.h"
#include "platform/rtl/Rounding.h"

// Makes the editor's bar start at 0. It does not limit the amount itself, so Apply still tests for
// values below 1.
TMosaicFilter::TMosaicFilter(TCollection* collection) : TAmountFilter(collection) { FOnlyPositive = true; }

// Blocks start at 8 pixels, though streams have always left out an amount of 5: written at
// any value, so that a 5 comes back.
void TMosaicFilter::DeclareProperties(TPropertyTable<TMosaicFilter>& t) { t.Publish("Amount", 8).NoStoredDefault(); }

namespace {

// Every pixel of the block becomes the block's mean colour.
void FillMean(const TRGBArray& lines, int x0, int x1, int y0, int y1) {
    // Sums are 64-bit because a 32-bit one could overflow in a block of more than about 8.4
    // million pixels.
    int64_t b = 0, g = 0, r = 0;
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x) {
            b += lines[y][x].Blue;
            g += lines[y][x].Green;
            r += lines[y][x].Red;
        }
    // Both limits are inclusive, hence the + 1 on each side. An 8 by 8 block has weight 1/64, so a
    // channel sum of 6400 gives a mean of 100.
    const float weight = static_cast<float>(1.0 / (double(x1 - x0 + 1) * double(y1 - y0 + 1)));
    auto mean = [weight](int64_t sum) {
        return static_cast<uint8_t>(std::clamp(RoundNearest(double(sum) * weight), 0, 255));
    };
    const TRGB m{mean(b), mean(g), mean(r)};
    for (int y = y0; y <= y1; ++y) std::fill(lines[y] + x0, lines[y] + x1 + 1, m);
}

void Band(const TRGBArray& lines, const TRect& r, int a, int y0, int y1) {
    int x = r.Left;
    // Stops while up to a + 1 columns are left, and the closing call takes them as one block. With
    // columns 0..20 and a = 8 the blocks are 0..7, 8..15 and 16..20; with 0..16 they are 0..7 and
    // 8..16, nine columns wide.
    for (; x < r.Right - a; x += a) FillMean(lines, x, x + a - 1, y0, y1);
    if (x < r.Right) FillMean(lines, x, r.Right, y0, y1);
}

}  // namespace

void TMosaicFilter::Apply(TBitmap* bitmap, const TRect& rect) {
    TTeeFilter::Apply(bitmap, rect);
    TRect r = rect;
    // An amount of zero must not get further, since the loops advance by it and would never end.
    if (FLines.empty() || FAmount <= 0 || !ClipToBitmap(r, bitmap)) return;
    const int a = FAmount;
    int y = r.Top;
    for (; y < r.Bottom - a; y += a) Band(FLines, r, a, y, y + a - 1);
    // The last band reaches the bottom row, as the last block of a band reaches the right column.
    if (y < r.Bottom) Band(FLines, r, a, y, r.Bottom);
}

String TMosaicFilter::Description() const { return TeeMsg_Mosaic; }

void TBevelFilter::Apply(TBitmap* bitmap, const TRect& rect) {
    TTeeFilter::Apply(bitmap, rect);
    TRect r = rect;
    if (FLines.empty() || !ClipToBitmap(r, bitmap)) return;
    // Kept within 0..255 so that a negative setting cannot swap the light and dark sides.
    const int bright = std::clamp(FBright, 0, 255);
    auto brighten = [bright](TRGB& p) {
        p.Blue = static_cast<uint8_t>(std::min(255, p.Blue + bright));
        p.Green = static_cast<uint8_t>(std::min(255, p.Green + bright));
        p.Red = static_cast<uint8_t>(std::min(255, p.Red + bright));
    };
    auto darken = [bright](TRGB& p) {
        p.Blue = static_cast<uint8_t>(std::max(0, p.Blue - bright));
        p.Green = static_cast<uint8_t>(std::max(0, p.Green - bright));
        p.Red = static_cast<uint8_t>(std::max(0, p.Red - bright));
    };
    const int halfH = (r.Bottom - r.Top) / 2, halfW = (r.Right - r.Left) / 2;
    // The longer half sets the number of rings, and each direction stops at its own half. For a
    // rectangle 100 across and 20 down with size 15, the horizontal edges get 10 lines and the
    // vertical ones 15.
    const int steps = std::min(FSize, std::max(halfH, halfW));
    for (int i = 0; i < steps; ++i) {
        // Each ring's rows are one pixel shorter at both ends than the ring outside it, which
        // gives the slanted corners.
        if (i < halfH)
            for (int x = r.Left + i; x <= r.Right - i; ++x) {
                brighten(FLines[r.Top + i][x]);
                darken(FLines[r.Bottom - i][x]);
            }
        // Starts one row below the ring's top row, so that the top corners are not changed twice.
        if (i < halfW)
            for (int y = r.Top + i + 1; y <= r.Bottom - i; ++y) {
                brighten(FLines[y][r.Left + i]);
                darken(FLines[y][r.Right - i]);
            }
    }
}

String TBevelFilter::Description() const { return TeeMsg_Bevel; }

void TBevelFilter::DeclareProperties(TPropertyTable<TBevelFilter>& t) {
    t.Int("Bright", &TBevelFilter::FBright, 64).EditScroll(1, 255);
    t.Int("Size", &TBevelFilter::FSize, 15).EditScroll(1, 1000);
}
