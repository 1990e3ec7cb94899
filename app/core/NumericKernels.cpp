#include "app/core/NumericKernels.h"

#include <cmath>

#include "platform/rtl/Rounding.h"

void VecScale(double* a, int n, double factor) noexcept {
    for (int i = 0; i < n; ++i) a[i] *= factor;
}

int RoundToInt(double x) noexcept {
    // std::round ignores the rounding mode; ties are then moved to the even neighbour.
    double r = std::round(x);
    if (std::fabs(x - std::trunc(x)) == 0.5 && std::fmod(r, 2.0) != 0.0) r -= std::copysign(1.0, x);
    return RoundNearest(r);  // r is whole: only the saturation and NaN rule apply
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

std::complex<long double> ComplexExp(long double a, long double b) noexcept {
    long double e = ExpX87(a);
    long double s = 0, c = 0;
    ::sincosl(b, &s, &c);
    return {e * c, e * s};
}
