#pragma once
// Element access shared by the array kernels: a plain array and a matrix column read alike.

#include <cmath>
#include <cstdint>
#include <limits>

template <class T>
struct ColumnRef {
    T* const* rows;
    int column;
    T& operator[](int i) const noexcept { return rows[i][column]; }
};

template <class T>
ColumnRef<T> ColumnOf(T* const* rows, int column) noexcept { return {rows, column}; }

// The caller's rounding mode, saturated to I; NaN gives 0.
template <class I>
I SaturateInCurrentMode(long double v) noexcept {
    if (std::isnan(v)) return 0;
    constexpr long double lo = static_cast<long double>(std::numeric_limits<I>::min());
    long double r = std::nearbyint(v);
    if (r < lo) return std::numeric_limits<I>::min();
    if (r >= -lo) return std::numeric_limits<I>::max();
    return static_cast<I>(r);
}

template <class X, class Y>
long double ExtendedDot(const X& x, const Y& y, int n) noexcept {
    long double s = 0;
    for (int i = 0; i < n; ++i) s += static_cast<long double>(x[i]) * static_cast<long double>(y[i]);
    return s;
}

// Integer products summed exactly; 128 bits hold any sum of 2^31 int32 products.
template <class X, class Y>
long double ExactIntegerDot(const X& x, const Y& y, int n) noexcept {
    __int128 s = 0;
    for (int i = 0; i < n; ++i) s += static_cast<int64_t>(x[i]) * static_cast<int64_t>(y[i]);
    return static_cast<long double>(s);
}
