#pragma once
// Whole-bitmap pixel moves shared by the filters that change sizes (internal to the unit).

#include "Sources/ReZadozu.h"

namespace ZuzAzuvaziPixels {

// Copies src into dst with its top-left at (x, y); what falls outside dst is left out.
void Put(TBitmap* dst, int x, int y, TBitmap* src);
// Copies the w x h block of src at (x, y) into a new bitmap; pixels outside src stay white.
void Take(TBitmap* dst, TBitmap* src, int x, int y, int w, int h);
// Resamples src into dst's current size: smooth (best quality) when asked and both are at
// least 2 x 2, nearest neighbour otherwise.
void Stretch(TBitmap* src, TBitmap* dst, bool smooth);
// dst becomes w x h with src's pixels (src may be a temporary of that size).
void TakeOver(TBitmap* dst, TBitmap* src);

}  // namespace ZuzAzuvaziPixels
