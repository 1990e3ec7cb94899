#pragma once
// The numeric kernels the simulation calls: in-place scaling, rounding and the real and
// complex exponentials in double and extended precision.

#include <complex>

static_assert(sizeof(long double) >= 10 && __LDBL_MANT_DIG__ >= 64,
              "extended precision needs an 80-bit (64-bit mantissa) long double");

// a[i] *= factor for i < n; n <= 0 does nothing.
void VecScale(double* a, int n, double factor) noexcept;

// Nearest with ties to even, whatever rounding mode the caller has set; saturates to the
// int32 limits and gives 0 for NaN (the system's one rounding rule).
int RoundToInt(double x) noexcept;
// The same conversion in the caller's rounding mode. Results beyond the int32 range saturate
// to its limits; NaN gives 0.
int RoundToIntInCurrentMode(double x) noexcept;

// The library exponential. Over a sweep of [-708, 709] the x87 form 2^k·(2^f − 1) + 2^k differs
// from it by one ulp on 5% of inputs, nearly always as the less accurate of the two, and in
// extended precision that form loses up to ~10^4 ulps for large |x|.
double ExpX87(double x) noexcept;
long double ExpX87(long double x) noexcept;

// (e^a cos b, e^a sin b), every step in the precision of the arguments.
std::complex<double> ComplexExp(double a, double b) noexcept;
std::complex<long double> ComplexExp(long double a, long double b) noexcept;
