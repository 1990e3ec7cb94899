#include "app/core/VelocityKernels.h"

#include <algorithm>
#include <cmath>
#include <complex>
#include <cstdint>
#include <limits>
#include <type_traits>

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
// Inlined: its extended arguments would otherwise go through memory, where 80-bit values are
// stored and reloaded slowly.
[[gnu::always_inline]] inline bool AddSide(int count, long double us, long double du, const CL& ratio,
                                           const CL& growth, G1Sums& sums, TermStop& stop) {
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

namespace {
// Complex values with their products written out in real parts, as in AddSide: in extended
// precision where a call sets up its terms, in double for the terms themselves.
template <class T>
struct Cx {
    T re = 0, im = 0;
};
template <class T> Cx<T> operator+(Cx<T> a, Cx<T> b) { return {a.re + b.re, a.im + b.im}; }
template <class T> Cx<T> operator-(Cx<T> a, Cx<T> b) { return {a.re - b.re, a.im - b.im}; }
template <class T> Cx<T> operator*(Cx<T> a, Cx<T> b) { return {a.re * b.re - a.im * b.im, a.re * b.im + a.im * b.re}; }
template <class T> Cx<T> operator*(std::type_identity_t<T> s, Cx<T> a) { return {s * a.re, s * a.im}; }
using Ext = Cx<long double>;
using Dbl = Cx<double>;
Ext Extend(const C& z) { return {z.real(), z.imag()}; }
Dbl Lower(Ext a) { return {static_cast<double>(a.re), static_cast<double>(a.im)}; }
// i pi a, with the pi of the field's exponents.
Ext TimesIPi(Ext a) { return {-static_cast<long double>(kPi) * a.im, static_cast<long double>(kPi) * a.re}; }
Ext Exp(Ext a) {
    const CL e = ComplexExp(a.re, a.im);
    return {e.real(), e.imag()};
}
Dbl Inverse(Dbl a) {
    const double n = a.re * a.re + a.im * a.im;
    return {a.re / n, -a.im / n};
}

// exp(x) of a double is 0 below this: where the largest term lies below it, the sum over the
// slits in double precision vanished.
constexpr double kDoubleExpUnderflow = -745.1332191019412;
// Up to this spread of the terms' exponents (real parts) no term, ratio or growth factor below
// leaves the double range (factors up to e^(2 spread)); a wider spread takes every term from its
// own exponential.
constexpr long double kRatioSpread = 320;
// Products of ratios along a line are refreshed from their exponents this often: their rounding
// grows as the square of the steps.
constexpr int kFreshEvery = 8;
constexpr int64_t kTermsSummedInDouble = 64;

// The terms t(m) = exp(phi0 + m s + m^2 g), m = 1 .. count, from t(0) = start, handed to visit:
// each the one before times a ratio exp(s + (2m - 1) g) that grows by growth = exp(2g) a step.
// False, and no further term, once the stop or visit answered so.
template <class Visit>
bool WalkTerms(int count, Ext phi0, Ext s, Ext g, Dbl start, Dbl ratio, Dbl growth, TermStop& stop,
               const Visit& visit) {
    Dbl t = start;
    for (int m = 1; m <= count; ++m) {
        if (stop.Counted()) return false;
        if (m % kFreshEvery == 0) {
            const long double mm = m;
            t = Lower(Exp(phi0 + mm * s + (mm * mm) * g));
            ratio = Lower(Exp(s + (2 * mm + 1) * g));
        } else {
            t = t * ratio;
            ratio = ratio * growth;
        }
        if (!visit(m, t)) return false;
    }
    return true;
}

// exp(2g) for a line with terms on both sides of its anchor: the product of the first ratios
// each way, exp(s + g) exp(-s + g); else its own exponential, wanted only with two steps or more.
Dbl Growth(int before, int after, Ext up, Ext down, Ext g) {
    if (before > 0 && after > 0) return Lower(up * down);
    if (std::max(before, after) > 1) return Lower(Exp(2 * g));
    return {1, 0};
}
}  // namespace

double VelocityG2(const SimParams& sp, double x, double z) { return VelocityG2(sp, x, z, {}); }

double VelocityG2(const SimParams& sp, double x, double z, const std::function<bool()>& stopAsked) {
    TermStop stop(stopAsked);
    const double xm = RowMetres(sp, x);
    const double zm = ColumnMetres(sp, z);
    const double zL = sp.izG2 * sp.dz / sp.Zscale;
    if (!(zL > 0) || sp.N1 < 1 || sp.N2 < 1) return kNaN;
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
    // From here in extended precision up to the terms. With a = u2 / (lambda s), D = u1 - u2 and C = A2 (a - D K),
    // the exponent i pi F of a term, F = u2 a + D^2 K - G C^2, and its factor R = a - A2 Y C in
    // the derivative are a quadratic and a linear form in (u2, D):
    //   F = alpha u2^2 + beta u2 D + gamma D^2,   R = R1 u2 + R2 D.
    const long double inv = 1 / static_cast<long double>(sp.lambda * s);
    const Ext Kx = Extend(K), A2sq = Extend(A2) * Extend(A2);
    const Ext P = Extend(Gs) * A2sq, PK = P * Kx, Q = A2sq * Extend(Y), one{1, 0};
    const Ext alpha = inv * (one - inv * P), beta = (2 * inv) * PK, gamma = Kx * (one - PK);
    const Ext R1 = inv * (one - Q), R2 = Q * Kx;
    // u2 = u0 + j pitch2 and D = D0 + k pitch1 - j pitch2 for slit k of G1 and slit j of G2.
    const long double pitch1 = sp.d, pitch2 = sp.d1;
    const long double h1 = (sp.N1 - 1) * 0.5L * pitch1, h2 = (sp.N2 - 1) * 0.5L * pitch2;
    const long double u0 = xm - h2, D0 = h2 - h1;

    // The largest term (least Im F) is the anchor: the others are taken relative to it, so none
    // overflows, and the common factor cancels in T1 / T0. A double suffices to find it.
    const double aI = static_cast<double>(alpha.im), bI = static_cast<double>(beta.im);
    const double gI = static_cast<double>(gamma.im);
    double least = std::numeric_limits<double>::infinity(), most = -least;
    int jA = 0, kA = 0;
    const double u0d = static_cast<double>(u0), D0d = static_cast<double>(D0);
    for (int j = 0; j < sp.N2; ++j) {
        const double u = u0d + j * sp.d1, Dj = D0d - j * sp.d1;
        for (int k = 0; k < sp.N1; ++k) {
            if (stop.Counted()) return kNaN;
            const double D = Dj + k * sp.d;
            const double f = (aI * u + bI * D) * u + gI * D * D;
            if (f < least) least = f, jA = j, kA = k;
            if (f > most) most = f;
        }
    }
    if (!std::isfinite(least) || !std::isfinite(most) || !(-kPi * least > kDoubleExpUnderflow)) return kNaN;
    const long double uA = u0 + jA * pitch2, DA = D0 + kA * pitch1 - jA * pitch2;
    // i pi (F(jA + dj, kA + dk) - F(jA, kA)) = Aj dj + Ak dk + Bjj dj^2 + Bkk dk^2 + Bjk dj dk, and
    // R(jA + dj, kA + dk) = RA + Rj dj + Rk dk.
    const Ext Aj = TimesIPi(pitch2 * ((2 * uA) * alpha + (DA - uA) * beta - (2 * DA) * gamma));
    const Ext Ak = TimesIPi(pitch1 * (uA * beta + (2 * DA) * gamma));
    const Ext Bjj = TimesIPi((pitch2 * pitch2) * (alpha - beta + gamma));
    const Ext Bkk = TimesIPi((pitch1 * pitch1) * gamma);
    const Ext Bjk = TimesIPi((pitch1 * pitch2) * (beta - 2 * gamma));
    const Ext RA = uA * R1 + DA * R2, Rj = pitch2 * (R1 - R2), Rk = pitch1 * R2;

    // The sums in double over a few dozen terms; over more, whose roundings would pile up where
    // they cancel, in extended precision.
    const bool manyTerms = static_cast<int64_t>(sp.N1) * sp.N2 > kTermsSummedInDouble;
    double T0r = 0, T0i = 0, T1r = 0, T1i = 0;
    long double L0r = 0, L0i = 0, L1r = 0, L1i = 0;
    auto add = [&](Dbl t, Dbl R) {
        const double pr = R.re * t.re - R.im * t.im, pi = R.re * t.im + R.im * t.re;
        if (manyTerms) {
            L0r += t.re, L0i += t.im, L1r += pr, L1i += pi;
        } else {
            T0r += t.re, T0i += t.im, T1r += pr, T1i += pi;
        }
    };
    const int below = jA, above = sp.N2 - 1 - jA, left = kA, right = sp.N1 - 1 - kA;
    if (static_cast<long double>(kPi) * (most - least) > kRatioSpread) {
        for (int dj = -below; dj <= above; ++dj)
            for (int dk = -left; dk <= right; ++dk) {
                if (stop.Counted()) return kNaN;
                const long double ldj = dj, ldk = dk;
                add(Lower(Exp(ldj * Aj + ldk * Ak + (ldj * ldj) * Bjj + (ldk * ldk) * Bkk + (ldj * ldk) * Bjk)),
                    Lower(RA + ldj * Rj + ldk * Rk));
            }
    } else {
        // Two ratios a line each way, its growth, and the change of a row's ratios from one
        // row to the next: a few exponentials a call in place of one a term.
        const Ext up = above > 0 ? Exp(Aj + Bjj) : Ext{}, down = below > 0 ? Exp(Bjj - Aj) : Ext{};
        const Ext toRight = right > 0 ? Exp(Ak + Bkk) : Ext{}, toLeft = left > 0 ? Exp(Bkk - Ak) : Ext{};
        const Dbl growJ = Growth(below, above, up, down, Bjj), growK = Growth(left, right, toLeft, toRight, Bkk);
        const Dbl mix = Lower(sp.N1 > 1 && sp.N2 > 1 ? Exp(Bjk) : one), mixInv = Inverse(mix);
        const Dbl stepK = Lower(Rk);
        // Row dj from its term at dk = 0, with its first ratios each way.
        auto row = [&](long double dj, Dbl start, Dbl rightRatio, Dbl leftRatio) {
            const Ext phi0 = dj * Aj + (dj * dj) * Bjj, slope = Ak + dj * Bjk;
            const Dbl R = Lower(RA + dj * Rj);
            add(start, R);
            auto rightward = [&](int m, Dbl t) {
                add(t, R + static_cast<double>(m) * stepK);
                return true;
            };
            auto leftward = [&](int m, Dbl t) {
                add(t, R - static_cast<double>(m) * stepK);
                return true;
            };
            return WalkTerms(right, phi0, slope, Bkk, start, rightRatio, growK, stop, rightward) &&
                   WalkTerms(left, phi0, Ext{} - slope, Bkk, start, leftRatio, growK, stop, leftward);
        };
        // The rows above and below, their first ratios each way changed by mix a row.
        auto rows = [&](int count, long double sign, Ext ratio, Dbl rightStep, Dbl leftStep) {
            Dbl rightRatio = Lower(toRight), leftRatio = Lower(toLeft);
            return WalkTerms(count, Ext{}, sign * Aj, Bjj, Dbl{1, 0}, Lower(ratio), growJ, stop, [&](int m, Dbl t) {
                const long double dj = sign * m;
                if (m % kFreshEvery == 0) {
                    rightRatio = right > 0 ? Lower(Exp(Ak + Bkk + dj * Bjk)) : Dbl{};
                    leftRatio = left > 0 ? Lower(Exp(Bkk - Ak - dj * Bjk)) : Dbl{};
                } else {
                    rightRatio = rightRatio * rightStep;
                    leftRatio = leftRatio * leftStep;
                }
                return row(dj, t, rightRatio, leftRatio);
            });
        };
        if (!row(0, Dbl{1, 0}, Lower(toRight), Lower(toLeft)) || !rows(above, 1, up, mix, mixInv) ||
            !rows(below, -1, down, mixInv, mix))
            return kNaN;
    }
    L0r += T0r, L0i += T0i, L1r += T1r, L1i += T1i;
    // Im(-2 i pi T1 / T0) = -2 pi Re(T1 conj(T0)) / |T0|^2.
    const long double norm = L0r * L0r + L0i * L0i;
    if (!(norm > 0)) return kNaN;
    const long double re = (L1r * L0r + L1i * L0i) / norm;
    return FiniteOrNaN(static_cast<double>(re * (static_cast<long double>(hbar) / sp.mass) * (-2 * static_cast<long double>(kPi))));
}

bool InSlitG2(const SimParams& sp, double x) {
    return AnySlitHolds(sp.N2, sp.d1, RowMetres(sp, x), [&](double offset) { return offset <= 0.5 * sp.w1; });
}

double VelocityG1(double x, double z) { return VelocityG1(CurrentSimParams(), x, z); }
double VelocityG2(double x, double z) { return VelocityG2(CurrentSimParams(), x, z); }
bool InSlitG2(double x) { return InSlitG2(CurrentSimParams(), x); }
