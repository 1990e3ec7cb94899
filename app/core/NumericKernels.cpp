#include "app/core/NumericKernels.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "platform/rtl/Rounding.h"

void VecScale(double* a, int n, double factor) noexcept {
    for (int i = 0; i < n; ++i) a[i] *= factor;
}

int RoundToInt(double x) noexcept {
    // Beyond the int32 range (and NaN) only the saturation rule applies.
    if (!(std::fabs(x) < 2147483648.0)) return RoundNearest(x);
    // Truncation and the exact fraction ignore the rounding mode; ties go to the even neighbour.
    const int64_t t = static_cast<int64_t>(x);
    const double f = x - static_cast<double>(t);
    int64_t r = t;
    if (f > 0.5 || (f == 0.5 && (t & 1) != 0)) ++r;
    else if (f < -0.5 || (f == -0.5 && (t & 1) != 0)) --r;
    return static_cast<int>(std::min<int64_t>(r, INT32_MAX));
}

int RoundToIntInCurrentMode(double x) noexcept {
    if (std::isnan(x)) return 0;
    double r = std::nearbyint(x);
    if (r >= 2147483648.0) return 2147483647;
    if (r < -2147483648.0) return -2147483647 - 1;
    return static_cast<int>(r);
}

double ExpX87(double x) noexcept { return std::exp(x); }
long double ExpX87(long double x) noexcept { return std::exp(x); }

std::complex<double> ComplexExp(double a, double b) noexcept {
    double e = ExpX87(a);
    double s = 0, c = 0;
    ::sincos(b, &s, &c);
    return {e * c, e * s};
}

namespace {
// Sine and cosine for |r| up to a little beyond pi/4 by their series to r^21 and r^22, whose
// next terms lie below 2^-70 there: within an ulp, at a third of the library's cost.
void SinCosNearZero(long double r, long double& s, long double& c) noexcept {
    const long double z = r * r;
    long double ps = 1.0L / 51090942171709440000.0L, pc = -1.0L / 1124000727777607680000.0L;
    ps = ps * z - 1.0L / 121645100408832000.0L, pc = pc * z + 1.0L / 2432902008176640000.0L;
    ps = ps * z + 1.0L / 355687428096000.0L, pc = pc * z - 1.0L / 6402373705728000.0L;
    ps = ps * z - 1.0L / 1307674368000.0L, pc = pc * z + 1.0L / 20922789888000.0L;
    ps = ps * z + 1.0L / 6227020800.0L, pc = pc * z - 1.0L / 87178291200.0L;
    ps = ps * z - 1.0L / 39916800.0L, pc = pc * z + 1.0L / 479001600.0L;
    ps = ps * z + 1.0L / 362880.0L, pc = pc * z - 1.0L / 3628800.0L;
    ps = ps * z - 1.0L / 5040.0L, pc = pc * z + 1.0L / 40320.0L;
    ps = ps * z + 1.0L / 120.0L, pc = pc * z - 1.0L / 720.0L;
    ps = ps * z - 1.0L / 6.0L, pc = pc * z + 1.0L / 24.0L;
    s = r + r * (z * ps);
    // 1 - z/2 with its rounding error carried into the rest.
    const long double h = 0.5L * z, w = 1.0L - h;
    c = w + (((1.0L - w) - h) + z * (z * pc));
}

// The library reduces every extended argument beyond pi/4 by the long, exact method, which
// then costs more than the sine itself. Up to 2^30 quarter turns, pi/2 cut in three parts
// whose first two multiply by the quarter count exactly leaves a remainder good to the last
// bit; only larger arguments go the library's way.
void SinCosExtended(long double x, long double& s, long double& c) noexcept {
    constexpr long double kTwoOverPi = 0xa2f9836e4e44152ap-64L;
    constexpr long double kHalfPi1 = 0xc90fdaa200000000p-63L;   // 32 bits
    constexpr long double kHalfPi2 = 0x85a308d300000000p-97L;   // the next 32
    constexpr long double kHalfPi3 = 0x98cc51701b839a25p-132L;  // the rest, rounded
    const long double turns = x * kTwoOverPi;
    if (!(std::fabs(turns) < 0x1p30L)) {
        ::sincosl(x, &s, &c);
        return;
    }
    // Any whole number next to turns does; a remainder a little beyond pi/4 stays exact.
    const int n = RoundNearest(static_cast<double>(turns));
    const long double quarters = n;
    const long double r = ((x - quarters * kHalfPi1) - quarters * kHalfPi2) - quarters * kHalfPi3;
    long double sr = 0, cr = 0;
    SinCosNearZero(r, sr, cr);
    switch (n & 3) {
        case 0: s = sr, c = cr; break;
        case 1: s = cr, c = -sr; break;
        case 2: s = -sr, c = -cr; break;
        default: s = -cr, c = sr; break;
    }
}
}  // namespace

std::complex<long double> ComplexExp(long double a, long double b) noexcept {
    long double e = ExpX87(a);
    long double s = 0, c = 0;
    SinCosExtended(b, s, c);
    return {e * c, e * s};
}
