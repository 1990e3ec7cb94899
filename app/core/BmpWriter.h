#pragma once
// The 2-D picture's own 24-bit BMP file: 54 header bytes, then the plane rows from the last
// to the first (so plane row 0 is at the top), each pixel as B, G, R, and (cols mod 4) zero
// bytes after every row, which pads each row to a multiple of four bytes.

#include <cstdint>

#include "app/core/ColourPlanes.h"
#include "platform/rtl/SysUtils.h"

// The whole file. EInvalidArgument when the planes differ in size or the file would not fit
// the format's 32-bit size field.
String BmpFileBytes(const ColourPlanes& planes);

// The file size field: rows*cols*3 + (cols mod 4)*rows + 54.
uint64_t BmpFileSize(int rows, int cols);

// Writes the picture atomically; false with a message naming the file and the reason.
bool WriteBmpFile(const String& path, const ColourPlanes& planes, String* message = nullptr);
