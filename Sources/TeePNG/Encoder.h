#pragma once
// libpng driven directly: the rows of a 24-bit bitmap as 8-bit RGB, top row first.

#include <cstdint>
#include <vector>

#include "platform/graphics/Bitmap.h"

// Appends the PNG to out; raises EPNG "PNG error (<libpng's message>)" on any failure.
void TeeEncodePng(const TBitmap& bitmap, int level, std::vector<uint8_t>& out);
