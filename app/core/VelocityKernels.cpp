#include "app/core/VelocityKernels.h"

#include <algorithm>
#include <cmath>
#include <complex>
#include <limits>

#include "app/core/FieldKernels.h"
#include "app/core/NumericKernels.h"
#include "app/core/Unit5State.h"
#include "platform/rtl/Rounding.h"

namespace {
constexpr double kPi = 3.141592653589793;
constexpr double k4Pi = 12.566370614359172;
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
using C = std::complex<double>;
using CL = std::complex<long double>;

double RowMetres(const SimParams& sp, double x) { return (x - sp.nx * 0.5) * sp.dx / sp.Xscale; }
double ColumnMetres(const SimParams& sp, double z) { return z * sp.dz / sp.Zscale; }

// Counts the terms of a sum and asks the stop after every kStopCheckTerms of them.
class TermStop {
public:
    explicit TermStop(const std::function<bool()>& stop) : stop_(stop) {}
    // True once the sum is to be given up.
    bool Counted() {
        if (--untilAsked_ != 0) return false;
        untilAsked_ = kStopCheckTerms;
        return stop_ && stop_();
    }

private:
    const std::function<bool()>& stop_;
    int untilAsked_ = kStopCheckTerms;
};

bool IsZero(const C& z) { return z.real() == 0 && z.imag() == 0; }
bool IsZero(const CL& z) { return z.real() == 0 && z.imag() == 0; }
double FiniteOrNaN(double r) { return std::isfinite(r) ? r : kNaN; }
}  // namespace

namespace {
// -(hbar/mass) Im(psi'/psi) from the sums S0 = sum e, S1 = sum u e.
double G1Result(const CL& c, const CL& S0, const CL& S1, const SimParams& sp) {
    if (IsZero(S0)) return kNaN;
    CL ratio = (c * S1) / S0;
    return FiniteOrNaN(static_cast<double>(ratio.imag() * (static_cast<long double>(hbar) / sp.mass) * -2.0L));
}

// One exponential per slit, each on its own: also right where the largest term underflows.
double G1Direct(const SimParams& sp, const CL& c, long double u, TermStop& stop) {
    CL S0 = 0, S1 = 0;
    for (int k = 0; k < sp.N1; ++k) {
        if (stop.Counted()) return kNaN;
        long double uu = u * u;
        CL e = ComplexExp(uu * c.real(), uu * c.imag());
        S0 += e;
        S1 += u * e;
        u += sp.d;
    }
    return G1Result(c, S0, S1, sp);
}

struct G1Sums {
    long double S0r, S0i, S1r, S1i;
};

// The count terms on one side of the nearest slit, at u = us + du, us + 2 du, ...: each the one
// before times ratio, which grows by growth a slit. Written out in real parts: the library's
// complex product tests every result for NaN, and here that would cost as much as the sums.
// False when the stop ended it.
bool AddSide(int count, long double us, long double du, const CL& ratio, const CL& growth, G1Sums& sums,
             TermStop& stop) {
    const long double gr = growth.real(), gi = growth.imag();
    long double er = 1, ei = 0, rr = ratio.real(), ri = ratio.imag(), u = us;
    for (int m = 0; m < count; ++m) {
        if (stop.Counted()) return false;
        const long double nr = er * rr - ei * ri;
        ei = er * ri + ei * rr;
        er = nr;
        if (er == 0 && ei == 0) return true;   // the rest are smaller still
        const long double tr = rr * gr - ri * gi;
        ri = rr * gi + ri * gr;
        rr = tr;
        u += du;
        sums.S0r += er;
        sums.S0i += ei;
        sums.S1r += u * er;
        sums.S1i += u * ei;
    }
    return true;
}

// Below this the largest term exp(c u*^2) comes near the end of the extended range.
constexpr long double kLargestTermFloor = -11000;
}  // namespace

double VelocityG1(const SimParams& sp, double x, double z) { return VelocityG1(sp, x, z, {}); }

double VelocityG1(const SimParams& sp, double x, double z, const std::function<bool()>& stopAsked) {
    TermStop stop(stopAsked);
    const double xm = RowMetres(sp, x);
    const double zm = ColumnMetres(sp, z);
    const double b = zm * sp.lambda / (k4Pi * sp.sigma0);
    const C cd = -0.25 / C(sp.sigma0 * sp.sigma0, sp.sigma0 * b);
    const CL c(cd.real(), cd.imag());
    const long double u0 = xm - (static_cast<long double>(sp.N1) - 1) * 0.5L * sp.d;
    // The sums scaled by the term of the slit nearest to x, u* = u0 + k* d, the largest: the
    // others follow outward from it by ratios of modulus below 1,
    //   e(k*+m)/e(k*) = exp(c m d (2u* + m d)),
    // each the one before times exp(c d (2u* + (2m-1) d)), whose factor grows by exp(2 c d^2)
    // a slit. Two exponentials a call in place of one a slit, and no term can overflow.
    const double nearest = static_cast<double>(-u0 / sp.d);
    if (!std::isfinite(nearest) || sp.N1 < 1) return G1Direct(sp, c, u0, stop);
    const int k0 = std::clamp(RoundNearest(nearest), 0, sp.N1 - 1);
    const long double us = u0 + k0 * static_cast<long double>(sp.d);
    if (!(c.real() * us * us > kLargestTermFloor)) return G1Direct(sp, c, u0, stop);
    const long double dd = static_cast<long double>(sp.d) * sp.d;
    const CL right = ComplexExp(c.real() * (2 * us * sp.d + dd), c.imag() * (2 * us * sp.d + dd));
    const CL left = ComplexExp(c.real() * (dd - 2 * us * sp.d), c.imag() * (dd - 2 * us * sp.d));
    // exp(2 c d^2); the products here and below written out as in AddSide.
    const CL growth(right.real() * left.real() - right.imag() * left.imag(),
                    right.real() * left.imag() + right.imag() * left.real());
    G1Sums sums{1, 0, us, 0};
    if (!AddSide(sp.N1 - 1 - k0, us, sp.d, right, growth, sums, stop) ||
        !AddSide(k0, us, -static_cast<long double>(sp.d), left, growth, sums, stop))
        return kNaN;
    // Im(c S1 / S0) = Im(c S1 conj(S0)) / |S0|^2: S0 holds the term 1 and none above it, so
    // |S0|^2 neither overflows nor, but where the wave function all but vanishes, underflows.
    const long double qr = c.real() * sums.S1r - c.imag() * sums.S1i;
    const long double qi = c.real() * sums.S1i + c.imag() * sums.S1r;
    const long double norm = sums.S0r * sums.S0r + sums.S0i * sums.S0i;
    if (!(norm > 0)) return kNaN;
    const long double imag = (qi * sums.S0r - qr * sums.S0i) / norm;
    return FiniteOrNaN(static_cast<double>(imag * (static_cast<long double>(hbar) / sp.mass) * -2.0L));
}

double VelocityG2(const SimParams& sp, double x, double z) { return VelocityG2(sp, x, z, {}); }

double VelocityG2(const SimParams& sp, double x, double z, const std::function<bool()>& stopAsked) {
    TermStop stop(stopAsked);
    const double xm = RowMetres(sp, x);
    const double zm = ColumnMetres(sp, z);
    const double zL = sp.izG2 * sp.dz / sp.Zscale;
    if (!(zL > 0)) return kNaN;
    const double bL = zL * sp.lambda / (k4Pi * sp.sigma0);
    const C wL(sp.sigma0, bL);
    const C K = C(0.0, 1.0) / C(k4Pi * sp.sigma0 * sp.sigma0, k4Pi * sp.sigma0 * bL);
    const double s = zm - zL;
    const double r = zm / zL;
    const double e = s * sp.lambda / (k4Pi * sp.sigma1 * r);
    const C Y(sp.sigma0 / sp.sigma0, bL / sp.sigma0);
    const C M = C(r * (sp.sigma1 / sp.sigma1), r * (e / sp.sigma1)) * Y + (1 - r);
    const C A2 = 1.0 / std::sqrt(M);
    const C Gs = (sp.lambda * s / sp.sigma0) * wL;
    const C iPi(0.0, kPi);
    C T0 = 0, T1 = 0;
    double u1 = xm - (sp.N1 - 1) * 0.5 * sp.d;
    for (int k = 0; k < sp.N1; ++k) {
        double u2 = xm - (sp.N2 - 1) * 0.5 * sp.d1;
        for (int j = 0; j < sp.N2; ++j) {
            if (stop.Counted()) return kNaN;
            double D = u1 - u2;
            double a = u2 / (sp.lambda * s);
            C Bk = a - D * K;
            C Cc = Bk * A2;
            C F = u2 * a + D * D * K - (Gs * Cc) * Cc;
            C E = iPi * F;
            C ex = ComplexExp(E.real(), E.imag());
            T0 += ex;
            C Rk = a - A2 * (Y * Cc);
            T1 += Rk * ex;
            u2 += sp.d1;
        }
        u1 += sp.d;
    }
    if (IsZero(T0)) return kNaN;
    const C W(iPi.real() * -2.0, iPi.imag() * -2.0);
    const C Q = (W * T1) / T0;
    return FiniteOrNaN(hbar / sp.mass * Q.imag());
}

bool InSlitG2(const SimParams& sp, double x) {
    return AnySlitHolds(sp.N2, sp.d1, RowMetres(sp, x), [&](double offset) { return offset <= 0.5 * sp.w1; });
}

double VelocityG1(double x, double z) { return VelocityG1(CurrentSimParams(), x, z); }
double VelocityG2(double x, double z) { return VelocityG2(CurrentSimParams(), x, z); }
bool InSlitG2(double x) { return InSlitG2(CurrentSimParams(), x); }
