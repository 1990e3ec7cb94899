/*
 * Multiplies arrays in place by one factor, forming each product in long double before it is
 * stored in the element's type.
 */
#include <cmath>

#include "app/core/VectorKernels.h"
#include "app/core/VectorKernelsAccess.h"

namespace {
template <class I>
void ScaleIntegers(I* a, int n, double factor) noexcept {
    const long double f = factor;
    // The integer is widened before the multiplication, so the product cannot overflow I; only the
    // conversion back has to deal with the range.
    for (int i = 0; i < n; ++i) a[i] = SaturateInCurrentMode<I>(a[i] * f);
}

template <class E>
void ScaleExtended(E* a, int n, long double factor) noexcept {
    for (int i = 0; i < n; ++i) a[i] = static_cast<long double>(a[i]) * factor;
}
}  // namespace

void VecScale(int16_t* a, int n, double factor) noexcept { ScaleIntegers(a, n, factor); }
void VecScale(int32_t* a, int n, double factor) noexcept { ScaleIntegers(a, n, factor); }

void VecScale(float* a, int n, double factor) noexcept {
    // Product kept wide, rounded once to single.
    const long double f = factor;
    for (int i = 0; i < n; ++i) a[i] = static_cast<float>(a[i] * f);
}

// The extended overloads take the factor as long double, so digits beyond double precision are
// kept.
void VecScale(Extended80* a, int n, long double factor) noexcept { ScaleExtended(a, n, factor); }
void VecScale(long double* a, int n, long double factor) noexcept { ScaleExtended(a, n, factor); }
