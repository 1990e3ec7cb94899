/*
 * Computes the dot product of a matrix column with a vector, or of two matrix columns, for
 * matrices given as arrays of row pointers. The int32_t overloads go to ExactIntegerDot and the
 * floating-point ones to ExtendedDot, and the sum comes back as long double. No overload checks
 * its column indices or n, so the caller must keep them inside the matrix.
 */
#include "app/core/VectorKernels.h"
#include "app/core/VectorKernelsAccess.h"

long double ColDot(const int32_t* const* m, int column, const int32_t* v, int n) noexcept {
    return ExactIntegerDot(ColumnOf(m, column), v, n);
}
long double ColDot(const float* const* m, int column, const float* v, int n) noexcept {
    return ExtendedDot(ColumnOf(m, column), v, n);
}
// Float column and double vector are handed on in their own types, with no conversion here.
long double ColDot(const float* const* m, int column, const double* v, int n) noexcept {
    return ExtendedDot(ColumnOf(m, column), v, n);
}
long double ColDot(const double* const* m, int column, const double* v, int n) noexcept {
    return ExtendedDot(ColumnOf(m, column), v, n);
}
long double ColDot(const Extended80* const* m, int column, const Extended80* v, int n) noexcept {
    return ExtendedDot(ColumnOf(m, column), v, n);
}
long double ColDot(const long double* const* m, int column, const long double* v, int n) noexcept {
    return ExtendedDot(ColumnOf(m, column), v, n);
}

long double ColDot(const int32_t* const* a, int ca, const int32_t* const* b, int cb, int n) noexcept {
    return ExactIntegerDot(ColumnOf(a, ca), ColumnOf(b, cb), n);
}
long double ColDot(const float* const* a, int ca, const float* const* b, int cb, int n) noexcept {
    return ExtendedDot(ColumnOf(a, ca), ColumnOf(b, cb), n);
}
// The float matrix must be the first operand: ca indexes it, cb the double matrix.
long double ColDot(const float* const* a, int ca, const double* const* b, int cb, int n) noexcept {
    return ExtendedDot(ColumnOf(a, ca), ColumnOf(b, cb), n);
}
long double ColDot(const double* const* a, int ca, const double* const* b, int cb, int n) noexcept {
    return ExtendedDot(ColumnOf(a, ca), ColumnOf(b, cb), n);
}
long double ColDot(const Extended80* const* a, int ca, const Extended80* const* b, int cb, int n) noexcept {
    return ExtendedDot(ColumnOf(a, ca), ColumnOf(b, cb), n);
}
long double ColDot(const long double* const* a, int ca, const long double* const* b, int cb, int n) noexcept {
    return ExtendedDot(ColumnOf(a, ca), ColumnOf(b, cb), n);
}
