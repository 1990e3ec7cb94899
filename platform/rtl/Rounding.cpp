#include "platform/rtl/Rounding.h"

#include <cmath>
#include <limits>

namespace {
template <class I> I saturate(double r) noexcept {
    if (std::isnan(r)) return 0;
    constexpr double lo = static_cast<double>(std::numeric_limits<I>::min());
    // max()+1 is exactly representable; anything at or above it saturates.
    constexpr double hiExclusive = -lo;
    if (r < lo) return std::numeric_limits<I>::min();
    if (r >= hiExclusive) return std::numeric_limits<I>::max();
    return static_cast<I>(r);
}
}  // namespace

int RoundNearest(double x) noexcept { return saturate<int32_t>(std::nearbyint(x)); }
int64_t RoundNearest64(double x) noexcept { return saturate<int64_t>(std::nearbyint(x)); }
int TruncSafe(double x) noexcept { return saturate<int32_t>(std::trunc(x)); }

int ClampToInt(int64_t v) noexcept {
    if (v < std::numeric_limits<int32_t>::min()) return std::numeric_limits<int32_t>::min();
    if (v > std::numeric_limits<int32_t>::max()) return std::numeric_limits<int32_t>::max();
    return static_cast<int>(v);
}

int MulDiv(int a, int b, int c) noexcept {
    if (c == 0) return -1;
    int64_t num = static_cast<int64_t>(a) * b;
    int64_t q = num / c, r = num % c;
    // half away from zero
    if (2 * (r < 0 ? -r : r) >= (c < 0 ? -static_cast<int64_t>(c) : c)) q += ((num < 0) != (c < 0)) ? -1 : 1;
    return ClampToInt(q);
}
