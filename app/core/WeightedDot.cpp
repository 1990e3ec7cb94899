/*
 * Sums triple products over arrays or matrix columns: the public overloads wrap a column operand
 * in ColumnRef, so one template loop serves both.
 */
#include "app/core/VectorKernels.h"
#include "app/core/VectorKernelsAccess.h"

namespace {
template <class X, class Y>
long double Weighted(const X& x, const Y& y, const double* w, int n) noexcept {
    long double s = 0;
    // Widened before multiplying: 1e200 * 1e200 * 1e-300 adds 1e100, where a double would overflow
    // at 1e400.
    for (int i = 0; i < n; ++i)
        s += static_cast<long double>(x[i]) * static_cast<long double>(y[i]) * static_cast<long double>(w[i]);
    return s;
}
}  // namespace

long double WeightedDot(const double* x, const double* y, const double* w, int n) noexcept {
    return Weighted(x, y, w, n);
}
long double WeightedDot(const double* const* m, int column, const double* y, const double* w, int n) noexcept {
    return Weighted(ColumnOf(m, column), y, w, n);
}
long double WeightedDot(const double* const* a, int ca, const double* const* b, int cb, const double* w,
                        int n) noexcept {
    return Weighted(ColumnOf(a, ca), ColumnOf(b, cb), w, n);
}
