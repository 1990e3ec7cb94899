/*
 * Divides complex numbers by Smith's method on operands scaled by their exponents, which are put
 * back into the quotient at the end.
 */
#include "app/core/ComplexDivide.h"

#include <cmath>

namespace {
void Smith(double a, double b, double c, double d, double& re, double& im) noexcept {
    // Dividing by the divisor's larger part keeps |r| at most 1: for 3 + 4i the other branch gives
    // r = 0.75 and den = 6.25.
    if (std::fabs(c) >= std::fabs(d)) {
        double r = d / c, den = c + d * r;
        re = (a + b * r) / den;
        im = (b - a * r) / den;
    } else {
        double r = c / d, den = c * r + d;
        re = (a * r + b) / den;
        im = (b * r - a) / den;
    }
}
}  // namespace

bool ComplexDivide(double a, double b, double c, double d, double& re, double& im) noexcept {
    if (c == 0 && d == 0) return false;
    if (!std::isfinite(a) || !std::isfinite(b) || !std::isfinite(c) || !std::isfinite(d)) {
        Smith(a, b, c, d, re, im);  // IEEE propagation of the infinities and NaNs
        return true;
    }
    // Exact power-of-two scaling: the divisor's larger part and the dividend's into [1, 2).
    int ec = std::ilogb(std::fmax(std::fabs(c), std::fabs(d)));
    double top = std::fmax(std::fabs(a), std::fabs(b));
    // Zero has no usable exponent, so a zero dividend stays unscaled.
    int ea = top == 0 ? 0 : std::ilogb(top);
    double qr = 0, qi = 0;
    Smith(std::scalbn(a, -ea), std::scalbn(b, -ea), std::scalbn(c, -ec), std::scalbn(d, -ec), qr, qi);
    // For 8 / 2, ea = 3 and ec = 1, so the scaled quotient 1 becomes 4.
    re = std::scalbn(qr, ea - ec);
    im = std::scalbn(qi, ea - ec);
    return true;
}
