#pragma once
// Array kernels over contiguous arrays and matrix columns. A column operand is a row-pointer
// array (RealMatrix::RowPointers and the like) with a column index: element i is rows[i][column].
// Every kernel takes a count n; n <= 0 touches nothing and a dot product then returns 0.
// Library code beside the simulation: the field loop keeps to NumericKernels.h.

#include <cstdint>

#include "app/core/Extended80.h"
#include "app/core/NumericKernels.h"

// a[i] *= factor. Integer elements take the product rounded in the caller's rounding mode,
// saturated to the element type's limits (NaN gives 0). The double member is in NumericKernels.h.
void VecScale(int16_t* a, int n, double factor) noexcept;
void VecScale(int32_t* a, int n, double factor) noexcept;
void VecScale(float* a, int n, double factor) noexcept;
void VecScale(Extended80* a, int n, long double factor) noexcept;
void VecScale(long double* a, int n, long double factor) noexcept;

// dst[i] = src[i] in the caller's rounding mode. To int32: saturating, NaN gives 0.
void VecConvert(int32_t* dst, const float* src, int n) noexcept;
void VecConvert(int32_t* dst, const double* src, int n) noexcept;
void VecConvert(int32_t* dst, const Extended80* src, int n) noexcept;
void VecConvert(int32_t* dst, const long double* src, int n) noexcept;
void VecConvert(float* dst, const int32_t* src, int n) noexcept;
void VecConvert(float* dst, const double* src, int n) noexcept;
void VecConvert(float* dst, const Extended80* src, int n) noexcept;
void VecConvert(float* dst, const long double* src, int n) noexcept;
void VecConvert(double* dst, const int32_t* src, int n) noexcept;
void VecConvert(double* dst, const float* src, int n) noexcept;
void VecConvert(double* dst, const Extended80* src, int n) noexcept;
void VecConvert(double* dst, const long double* src, int n) noexcept;
void VecConvert(Extended80* dst, const int32_t* src, int n) noexcept;
void VecConvert(long double* dst, const int32_t* src, int n) noexcept;
void VecConvert(Extended80* dst, const float* src, int n) noexcept;
void VecConvert(long double* dst, const float* src, int n) noexcept;
void VecConvert(Extended80* dst, const double* src, int n) noexcept;
void VecConvert(long double* dst, const double* src, int n) noexcept;
void VecConvert(double* dst, const double* src, int n) noexcept;  // bit copy, NaN payloads kept

// Sum of x[i]*y[i]. Integer pairs sum exactly (in 128 bits, so no sum of int32 products can
// wrap); the others in extended precision, rounded once at the end by the caller.
long double VecDot(const int16_t* x, const int16_t* y, int n) noexcept;
long double VecDot(const int32_t* x, const int32_t* y, int n) noexcept;
long double VecDot(const int32_t* x, const float* y, int n) noexcept;
long double VecDot(const int32_t* x, const double* y, int n) noexcept;
long double VecDot(const int32_t* x, const Extended80* y, int n) noexcept;
long double VecDot(const int32_t* x, const long double* y, int n) noexcept;
long double VecDot(const float* x, const float* y, int n) noexcept;
long double VecDot(const float* x, const double* y, int n) noexcept;
long double VecDot(const float* x, const Extended80* y, int n) noexcept;
long double VecDot(const float* x, const long double* y, int n) noexcept;
long double VecDot(const double* x, const double* y, int n) noexcept;
long double VecDot(const double* x, const Extended80* y, int n) noexcept;
long double VecDot(const double* x, const long double* y, int n) noexcept;
long double VecDot(const Extended80* x, const Extended80* y, int n) noexcept;
long double VecDot(const long double* x, const long double* y, int n) noexcept;

// Sum of m[i][column]*v[i].
long double ColDot(const int32_t* const* m, int column, const int32_t* v, int n) noexcept;
long double ColDot(const float* const* m, int column, const float* v, int n) noexcept;
long double ColDot(const float* const* m, int column, const double* v, int n) noexcept;
long double ColDot(const double* const* m, int column, const double* v, int n) noexcept;
long double ColDot(const Extended80* const* m, int column, const Extended80* v, int n) noexcept;
long double ColDot(const long double* const* m, int column, const long double* v, int n) noexcept;

// Sum of a[i][ca]*b[i][cb]; a and b may be the same matrix.
long double ColDot(const int32_t* const* a, int ca, const int32_t* const* b, int cb, int n) noexcept;
long double ColDot(const float* const* a, int ca, const float* const* b, int cb, int n) noexcept;
long double ColDot(const float* const* a, int ca, const double* const* b, int cb, int n) noexcept;
long double ColDot(const double* const* a, int ca, const double* const* b, int cb, int n) noexcept;
long double ColDot(const Extended80* const* a, int ca, const Extended80* const* b, int cb, int n) noexcept;
long double ColDot(const long double* const* a, int ca, const long double* const* b, int cb, int n) noexcept;

// Sum of x[i]*y[i]*w[i] in extended precision.
long double WeightedDot(const double* x, const double* y, const double* w, int n) noexcept;
long double WeightedDot(const double* const* m, int column, const double* y, const double* w, int n) noexcept;
long double WeightedDot(const double* const* a, int ca, const double* const* b, int cb, const double* w,
                        int n) noexcept;

// y[i] += a*x[i], the product and sum formed in extended precision and rounded once.
void VecAxpy(double* y, const double* x, int n, double a) noexcept;
void VecAxpy(double* const* m, int column, const double* x, int n, double a) noexcept;
void VecAxpy(double* const* m, int column, const double* const* x, int xColumn, int n, double a) noexcept;

// Plane rotation, both results from the old values: x' = c*x - s*y, y' = s*x + c*y.
void VecRotate(double* x, double* y, int n, double c, double s) noexcept;
void VecRotate(double* const* m, int column, double* y, int n, double c, double s) noexcept;
void VecRotate(double* const* a, int ca, double* const* b, int cb, int n, double c, double s) noexcept;
