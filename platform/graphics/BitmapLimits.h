#pragma once
// How large a bitmap can be: room for more pixels is refused (EOutOfResources), so a picture
// larger than that is drawn in the part one bitmap holds.

#include <cstdint>

inline constexpr int64_t kMaxBitmapPixels = int64_t{1} << 28;
inline constexpr int kMaxBitmapSide = 1 << 14;
static_assert(int64_t{kMaxBitmapSide} * kMaxBitmapSide <= kMaxBitmapPixels);

// The top left part of a width x height picture that one bitmap holds; negative sizes count
// as 0.
inline void FitBitmapSize(int& width, int& height) {
    width = width < 0 ? 0 : width > kMaxBitmapSide ? kMaxBitmapSide : width;
    height = height < 0 ? 0 : height > kMaxBitmapSide ? kMaxBitmapSide : height;
}
