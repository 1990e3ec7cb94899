/*
 * Converts arrays element by element between int32, single, double and extended values. Results of
 * type int32 come from the rounding helpers, since a plain cast would cut off the fraction; the
 * other types are reached by casts, or by a byte copy where source and destination are both
 * double. An n of zero or less writes nothing.
 */
#include <cstring>

#include "app/core/VectorKernels.h"
#include "app/core/VectorKernelsAccess.h"

namespace {
template <class S>
void ToInt32(int32_t* dst, const S* src, int n) noexcept {
    for (int i = 0; i < n; ++i) dst[i] = SaturateInCurrentMode<int32_t>(static_cast<long double>(src[i]));
}

// One rounding, from the source straight to the destination type.
template <class D, class S>
void Convert(D* dst, const S* src, int n) noexcept {
    // Even an integer source can round: 16777217 has no single value and becomes 16777216 in
    // round-to-nearest, while double holds every int32 exactly.
    for (int i = 0; i < n; ++i) dst[i] = static_cast<D>(src[i]);
}

template <class S>
void ToPacked(Extended80* dst, const S* src, int n) noexcept {
    // int32, float and double all widen to long double without loss.
    for (int i = 0; i < n; ++i) dst[i] = static_cast<long double>(src[i]);
}
}  // namespace

void VecConvert(int32_t* dst, const float* src, int n) noexcept { ToInt32(dst, src, n); }
void VecConvert(int32_t* dst, const double* src, int n) noexcept {
    for (int i = 0; i < n; ++i) dst[i] = RoundToIntInCurrentMode(src[i]);
}
void VecConvert(int32_t* dst, const Extended80* src, int n) noexcept { ToInt32(dst, src, n); }
void VecConvert(int32_t* dst, const long double* src, int n) noexcept { ToInt32(dst, src, n); }

void VecConvert(float* dst, const int32_t* src, int n) noexcept { Convert(dst, src, n); }
void VecConvert(float* dst, const double* src, int n) noexcept { Convert(dst, src, n); }
void VecConvert(float* dst, const Extended80* src, int n) noexcept {
    // Unpacked to long double first, so the narrowing to float is the one place that rounds.
    for (int i = 0; i < n; ++i) dst[i] = static_cast<float>(static_cast<long double>(src[i]));
}
void VecConvert(float* dst, const long double* src, int n) noexcept { Convert(dst, src, n); }

void VecConvert(double* dst, const int32_t* src, int n) noexcept { Convert(dst, src, n); }
void VecConvert(double* dst, const float* src, int n) noexcept { Convert(dst, src, n); }
void VecConvert(double* dst, const Extended80* src, int n) noexcept {
    for (int i = 0; i < n; ++i) dst[i] = static_cast<double>(static_cast<long double>(src[i]));
}
void VecConvert(double* dst, const long double* src, int n) noexcept { Convert(dst, src, n); }

void VecConvert(Extended80* dst, const int32_t* src, int n) noexcept { ToPacked(dst, src, n); }
void VecConvert(long double* dst, const int32_t* src, int n) noexcept { Convert(dst, src, n); }
void VecConvert(Extended80* dst, const float* src, int n) noexcept { ToPacked(dst, src, n); }
void VecConvert(long double* dst, const float* src, int n) noexcept { Convert(dst, src, n); }
void VecConvert(Extended80* dst, const double* src, int n) noexcept { ToPacked(dst, src, n); }
void VecConvert(long double* dst, const double* src, int n) noexcept { Convert(dst, src, n); }

void VecConvert(double* dst, const double* src, int n) noexcept {
    // The test keeps a negative n from turning into a huge size_t. memcpy also requires that the
    // two arrays do not overlap.
    if (n > 0) std::memcpy(dst, src, static_cast<size_t>(n) * sizeof(double));
}
