/*
 * Sums the products of two vectors and returns the sum as long double. Pairs of one integer type
 * go to ExactIntegerDot, and pairs with a floating-point side go to ExtendedDot.
 */
#include "app/core/VectorKernels.h"
#include "app/core/VectorKernelsAccess.h"

long double VecDot(const int16_t* x, const int16_t* y, int n) noexcept { return ExactIntegerDot(x, y, n); }
long double VecDot(const int32_t* x, const int32_t* y, int n) noexcept { return ExactIntegerDot(x, y, n); }
// Mixed pairs exist in one order only: int32 first, then float, then double, then the extended
// types. A caller with a double and an int32 vector passes the int32 one as x, which leaves the
// products unchanged. Extended80 and long double are not paired with each other.
long double VecDot(const int32_t* x, const float* y, int n) noexcept { return ExtendedDot(x, y, n); }
long double VecDot(const int32_t* x, const double* y, int n) noexcept { return ExtendedDot(x, y, n); }
long double VecDot(const int32_t* x, const Extended80* y, int n) noexcept { return ExtendedDot(x, y, n); }
long double VecDot(const int32_t* x, const long double* y, int n) noexcept { return ExtendedDot(x, y, n); }
long double VecDot(const float* x, const float* y, int n) noexcept { return ExtendedDot(x, y, n); }
long double VecDot(const float* x, const double* y, int n) noexcept { return ExtendedDot(x, y, n); }
long double VecDot(const float* x, const Extended80* y, int n) noexcept { return ExtendedDot(x, y, n); }
long double VecDot(const float* x, const long double* y, int n) noexcept { return ExtendedDot(x, y, n); }
long double VecDot(const double* x, const double* y, int n) noexcept { return ExtendedDot(x, y, n); }
long double VecDot(const double* x, const Extended80* y, int n) noexcept { return ExtendedDot(x, y, n); }
long double VecDot(const double* x, const long double* y, int n) noexcept { return ExtendedDot(x, y, n); }
long double VecDot(const Extended80* x, const Extended80* y, int n) noexcept { return ExtendedDot(x, y, n); }
long double VecDot(const long double* x, const long double* y, int n) noexcept { return ExtendedDot(x, y, n); }
