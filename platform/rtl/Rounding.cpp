/*
 * Truncates doubles and scales integers through 64 bits, saturating both to int.
 */
#include "platform/rtl/Rounding.h"

#include <cmath>
#include <limits>

int TruncSafe(double x) noexcept { return rounding_detail::Saturate<int32_t>(std::trunc(x)); }

int MulDiv(int a, int b, int c) noexcept {
    if (c == 0) return -1;
    int64_t num = static_cast<int64_t>(a) * b;
    // For -5 / 2, q is -2 and r is -1, so the result becomes -3.
    int64_t q = num / c, r = num % c;
    // half away from zero
    if (2 * (r < 0 ? -r : r) >= (c < 0 ? -static_cast<int64_t>(c) : c)) q += ((num < 0) != (c < 0)) ? -1 : 1;
    return ClampToInt(q);
}
