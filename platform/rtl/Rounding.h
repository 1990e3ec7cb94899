#pragma once
// The one rounding rule of the system: nearest, ties to even, saturating to int32.
// NaN gives 0; values beyond the int32 range give its limits. Never undefined behaviour.
// Inline: the drawing rounds every coordinate it projects.

#include <cmath>
#include <cstdint>
#include <limits>

namespace rounding_detail {
// Nearest, ties to even, without a library call: below 2^52 the sum's last bit is the unit,
// so the addition itself rounds; larger values, infinities and NaN are already whole or left.
inline double NearestEven(double x) noexcept {
    constexpr double kUnitAt = 4503599627370496.0;  // 2^52
    const double a = std::fabs(x);
    if (!(a < kUnitAt)) return x;
    return std::copysign((a + kUnitAt) - kUnitAt, x);
}

template <class I> I Saturate(double r) noexcept {
    if (std::isnan(r)) return 0;
    constexpr double lo = static_cast<double>(std::numeric_limits<I>::min());
    // max()+1 is exactly representable; anything at or above it saturates.
    constexpr double hiExclusive = -lo;
    if (r < lo) return std::numeric_limits<I>::min();
    if (r >= hiExclusive) return std::numeric_limits<I>::max();
    return static_cast<I>(r);
}
}  // namespace rounding_detail

// The same rule for a value known to lie within +-2^30 (a clamped coordinate), in one
// addition: at 1.5 * 2^52 the sum's last bit is the unit whatever the sign.
inline int RoundNearestWithin(double x) noexcept {
    constexpr double kUnitAt = 6755399441055744.0;  // 1.5 * 2^52
    return static_cast<int>((x + kUnitAt) - kUnitAt);
}
// Nearly every value rounded is a pixel well within 2^30 and takes the one addition; NaN, the
// infinities and far values take the careful road.
inline int RoundNearest(double x) noexcept {
    if (std::fabs(x) < 1073741824.0) return RoundNearestWithin(x);
    return rounding_detail::Saturate<int32_t>(rounding_detail::NearestEven(x));
}
inline int64_t RoundNearest64(double x) noexcept {
    return rounding_detail::Saturate<int64_t>(rounding_detail::NearestEven(x));
}
// The same rule for a single-precision value known to lie within +-2^22 (a pixel's mix), in
// one addition: at 1.5 * 2^23 the sum's last bit is the unit whatever the sign.
inline int RoundNearestSmall(float x) noexcept {
    constexpr float kUnitAt = 12582912.0f;
    return static_cast<int>((x + kUnitAt) - kUnitAt);
}
int TruncSafe(double x) noexcept;           // toward zero, same saturation
inline int ClampToInt(int64_t value) noexcept {
    if (value < std::numeric_limits<int32_t>::min()) return std::numeric_limits<int32_t>::min();
    if (value > std::numeric_limits<int32_t>::max()) return std::numeric_limits<int32_t>::max();
    return static_cast<int>(value);
}
// a + b and a - b worked out wide and saturated the same way: pixel arithmetic on coordinates
// that may lie anywhere. Any other operand type is refused: it would be cut before the sum.
inline int AddSat(int a, int b) noexcept { return ClampToInt(int64_t(a) + b); }
inline int SubSat(int a, int b) noexcept { return ClampToInt(int64_t(a) - b); }
// ... and with a 64-bit b (a rounded double, a negated int), which first comes within +-2^33,
// where the sum saturates alike and cannot overflow.
inline int AddSat(int a, int64_t b) noexcept {
    constexpr int64_t kFar = int64_t{1} << 33;
    return ClampToInt(int64_t(a) + (b < -kFar ? -kFar : b > kFar ? kFar : b));
}
inline int SubSat(int a, int64_t b) noexcept { return AddSat(a, b < -INT64_MAX ? INT64_MAX : -b); }
// a * b and |a| the same way: INT_MIN's magnitude is INT_MAX.
inline int MulSat(int a, int b) noexcept { return ClampToInt(int64_t(a) * b); }
inline int AbsSat(int a) noexcept { return a < 0 ? SubSat(0, a) : a; }
template <class A, class B> int AddSat(A, B) = delete;
template <class A, class B> int SubSat(A, B) = delete;
template <class A, class B> int MulSat(A, B) = delete;
template <class A> int AbsSat(A) = delete;
// a*b/c with a 64-bit intermediate, rounded half away from zero like the platform; c == 0 gives -1.
int MulDiv(int a, int b, int c) noexcept;
