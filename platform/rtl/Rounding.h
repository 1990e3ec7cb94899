#pragma once
// The one rounding rule of the system: nearest, ties to even, saturating to int32.
// NaN gives 0; values beyond the int32 range give its limits. Never undefined behaviour.

#include <cstdint>

int RoundNearest(double x) noexcept;
int64_t RoundNearest64(double x) noexcept;   // same rule, int64 limits
int TruncSafe(double x) noexcept;           // toward zero, same saturation
int ClampToInt(int64_t v) noexcept;
// a*b/c with a 64-bit intermediate, rounded half away from zero like the platform; c == 0 gives -1.
int MulDiv(int a, int b, int c) noexcept;
