#pragma once
// Bohm velocity kernels: the transverse velocity (hbar/mass) Im(psi'/psi) with its sign
// reversed (callers subtract it), in front of G2 with the field of G1 alone and behind G2.
// x is a row position, z a column position, both in grid units and possibly fractional; no
// z0 offset is added. Where the wave function vanishes numerically the result is NaN, and a
// caller stops the trajectory there.

#include <algorithm>
#include <cmath>
#include <functional>

#include "app/core/SimParams.h"
#include "platform/rtl/Rounding.h"

double VelocityG1(const SimParams& sp, double x, double z);
double VelocityG2(const SimParams& sp, double x, double z);   // needs sp.izG2 >= 1, else NaN
// The same, asking stop after every kStopCheckTerms terms of the sums: with millions of slits
// one velocity is minutes of work. Once stop answers true the result is NaN.
double VelocityG1(const SimParams& sp, double x, double z, const std::function<bool()>& stop);
double VelocityG2(const SimParams& sp, double x, double z, const std::function<bool()>& stop);
// Inside an aperture of G2, edges included.
bool InSlitG2(const SimParams& sp, double x);

// Whether one of count slits of period pitch, centred on 0, holds the position x: within is
// given x's distance from a slit's centre. Only the slit nearest to x and its neighbours (for
// the division's rounding) are looked at, not each of millions; with pitch 0 all are at 0.
template <class Within>
bool AnySlitHolds(int count, double pitch, double x, const Within& within) {
    if (count < 1) return false;
    const double centre = (count - 1) * 0.5;
    auto holds = [&](int k) { return within(std::fabs((centre - k) * pitch - x)); };
    const double nearest = centre - x / pitch;
    const int k = std::isnan(nearest) ? 0 : std::clamp(RoundNearest(nearest), 0, count - 1);
    return holds(k) || (k > 0 && holds(k - 1)) || (k + 1 < count && holds(k + 1));
}

// The same on the unit's variables.
double VelocityG1(double x, double z);
double VelocityG2(double x, double z);
bool InSlitG2(double x);
