// Filters that resample: resize, crop, zoom and tile.
#include <algorithm>

#include "Sources/Teeconst.h"
#include "Sources/ZuzAzuvazi/Filters.h"
#include "Sources/ZuzAzuvazi/Pixels.h"
#include "platform/rtl/Rounding.h"

using namespace ZuzAzuvaziPixels;

// The whole bitmap is squeezed or enlarged to Width x Height, so the rectangle only goes to the
// base class and does not limit the result. A width or height below 1 leaves the bitmap as it is;
// both start at 0, so a new filter changes nothing until both are set.
void TResizeFilter::Apply(TBitmap* bitmap, const TRect& rect) {
    TTeeFilter::Apply(bitmap, rect);
    if (FLines.empty() || FWidth < 1 || FHeight < 1) return;
    TBitmap copy(FWidth, FHeight);
    // The result needs a bitmap of its own because its size differs from that of the source, which
    // is still being read.
    Stretch(bitmap, &copy, true);
    TakeOver(bitmap, &copy);
}

String TResizeFilter::Description() const { return TeeMsg_Resize; }

void TResizeFilter::DeclareProperties(TPropertyTable<TResizeFilter>& t) {
    t.Int("Width", &TResizeFilter::FWidth, 0).EditInteger(TeeMsg_Width, 0, 10000);
    t.Int("Height", &TResizeFilter::FHeight, 0).EditInteger(TeeMsg_Height, 0, 10000);
}

void TCropFilter::Apply(TBitmap* bitmap, const TRect& rect) {
    TTeeFilter::Apply(bitmap, rect);
    if (FLines.empty() || FWidth < 1 || FHeight < 1) return;
    // Exactly Width x Height pixels from (Left, Top), stretched over the whole bitmap;
    // parts of the block outside the bitmap come out white.
    TBitmap part;
    // The block is copied out first, since the stretch then writes over the very bitmap it came
    // from. The bitmap keeps its size: with 200 x 100 pixels, a block of 100 x 50 comes out
    // doubled in both directions.
    Take(&part, bitmap, FLeft, FTop, FWidth, FHeight);
    Stretch(&part, bitmap, FSmooth);
}

String TCropFilter::Description() const { return TeeMsg_Crop; }

void TCropFilter::DeclareProperties(TPropertyTable<TCropFilter>& t) {
    t.Int("Left", &TCropFilter::FLeft, 0).EditInteger(TeeMsg_Left, 0, 10000);
    t.Bool("Smooth", &TCropFilter::FSmooth, false).EditCheckBox(TeeMsg_Smooth).EditLast();
    t.Int("Top", &TCropFilter::FTop, 0).EditInteger(TeeMsg_Top, 0, 10000);
}

void TZoomFilter::Apply(TBitmap* bitmap, const TRect& rect) {
    TTeeFilter::Apply(bitmap, rect);
    TRect r = rect;
    if (FLines.empty() || !ClipToBitmap(r, bitmap)) return;
    const int w = r.Right - r.Left + 1, h = r.Bottom - r.Top + 1;
    // Percent is the share of each dimension cut away in total, half of it on either side, hence
    // 0.005 instead of 0.01. A width of 200 at 10 percent gives dx = 10 and a crop 180 wide. At
    // 100 percent nothing would remain, so the crop is held at 1 pixel or more.
    const int64_t dx = RoundNearest(w * FPercent * 0.005), dy = RoundNearest(h * FPercent * 0.005);
    TOwnedPtr<TCropFilter> crop(new TCropFilter(nullptr));
    crop->SetWidth(ClampToInt(std::max<int64_t>(1, w - 2 * dx)));
    crop->SetHeight(ClampToInt(std::max<int64_t>(1, h - 2 * dy)));
    crop->SetSmooth(FSmooth);
    // The crop filter stretches its block over the whole bitmap it is given. That suits a region
    // covering everything; a smaller one is cut out, zoomed by itself and put back, so that the
    // pixels around it stay untouched.
    if (w == bitmap->GetWidth() && h == bitmap->GetHeight()) {
        crop->SetLeft(AddSat(r.Left, dx));
        crop->SetTop(AddSat(r.Top, dy));
        crop->Apply(bitmap);
        return;
    }
    TBitmap part;
    Take(&part, bitmap, r.Left, r.Top, w, h);
    crop->SetLeft(ClampToInt(dx));
    crop->SetTop(ClampToInt(dy));
    crop->Apply(&part);
    Put(bitmap, r.Left, r.Top, &part);
}

String TZoomFilter::Description() const { return TeeMsg_Zoom; }

TZoomFilter::TZoomFilter(TCollection* collection) : TTeeFilter(collection) {}

void TZoomFilter::DeclareProperties(TPropertyTable<TZoomFilter>& t) {
    // Starts at 10, yet streams have taken 0 for its default: written at any value, 0 comes back.
    t.Float("Percent", &TZoomFilter::FPercent, 10.0).NoStoredDefault().EditScroll(0, 100);
    t.Bool("Smooth", &TZoomFilter::FSmooth, false).EditCheckBox(TeeMsg_Smooth);
}

void TTileFilter::Apply(TBitmap* bitmap, const TRect& rect) {
    TTeeFilter::Apply(bitmap, rect);
    TRect r = rect;
    if (FLines.empty() || !ClipToBitmap(r, bitmap)) return;
    // The corrected count stays in the filter's field, and it keeps the divisions below from
    // dividing by zero.
    if (FNumCols < 1) FNumCols = 1;
    if (FNumRows < 1) FNumRows = 1;
    const int tileW = (r.Right - r.Left) / FNumCols;
    const int tileH = (r.Bottom - r.Top) / FNumRows;
    if (tileW < 1 || tileH < 1) return;
    TBitmap tile(tileW, tileH);
    // The tile is made before the first Put, so each copy shows the picture as it was and not one
    // already partly tiled.
    Stretch(bitmap, &tile, true);
    for (int c = 0; c < FNumCols; ++c)
        for (int row = 0; row < FNumRows; ++row) Put(bitmap, c * tileW, row * tileH, &tile);
}

String TTileFilter::Description() const { return TeeMsg_Tile; }

void TTileFilter::DeclareProperties(TPropertyTable<TTileFilter>& t) {
    t.Int("NumCols", &TTileFilter::FNumCols, 3).EditInteger(TeeMsg_Columns, 1, 1000);
    t.Int("NumRows", &TTileFilter::FNumRows, 3).EditInteger(TeeMsg_Rows, 1, 1000);
}
