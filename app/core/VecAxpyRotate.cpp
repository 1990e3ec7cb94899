/*
 * Adds a multiple of one vector to another and rotates a pair of vectors in place. Both compute in
 * long double and round to double once for each element stored. The overloads differ only in
 * whether a vector is a plain array or a matrix column reached through ColumnOf, and all end in
 * the same two templates.
 */
#include "app/core/VectorKernels.h"
#include "app/core/VectorKernelsAccess.h"

namespace {
template <class Y, class X>
void Axpy(const Y& y, const X& x, int n, double a) noexcept {
    const long double f = a;
    for (int i = 0; i < n; ++i) y[i] = static_cast<double>(y[i] + f * x[i]);
}

template <class X, class Y>
void Rotate(const X& x, const Y& y, int n, double c, double s) noexcept {
    const long double cl = c, sl = s;
    for (int i = 0; i < n; ++i) {
        const long double xi = x[i], yi = y[i];  // both read before either is written
        // With c = 0 and s = 1, the pair 3 and 4 becomes -4 and 3.
        x[i] = static_cast<double>(cl * xi - sl * yi);
        y[i] = static_cast<double>(sl * xi + cl * yi);
    }
}
}  // namespace

void VecAxpy(double* y, const double* x, int n, double a) noexcept { Axpy(y, x, n, a); }
void VecAxpy(double* const* m, int column, const double* x, int n, double a) noexcept {
    Axpy(ColumnOf(m, column), x, n, a);
}
void VecAxpy(double* const* m, int column, const double* const* x, int xColumn, int n, double a) noexcept {
    Axpy(ColumnOf(m, column), ColumnOf(x, xColumn), n, a);
}

void VecRotate(double* x, double* y, int n, double c, double s) noexcept { Rotate(x, y, n, c, s); }
void VecRotate(double* const* m, int column, double* y, int n, double c, double s) noexcept {
    Rotate(ColumnOf(m, column), y, n, c, s);
}
void VecRotate(double* const* a, int ca, double* const* b, int cb, int n, double c, double s) noexcept {
    Rotate(ColumnOf(a, ca), ColumnOf(b, cb), n, c, s);
}
