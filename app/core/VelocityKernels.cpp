#include "app/core/VelocityKernels.h"

#include <cmath>
#include <complex>
#include <limits>

#include "app/core/NumericKernels.h"
#include "app/core/Unit5State.h"

namespace {
constexpr double kPi = 3.141592653589793;
constexpr double k4Pi = 12.566370614359172;
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
using C = std::complex<double>;
using CL = std::complex<long double>;

double RowMetres(const SimParams& sp, double x) { return (x - sp.nx * 0.5) * sp.dx / sp.Xscale; }
double ColumnMetres(const SimParams& sp, double z) { return z * sp.dz / sp.Zscale; }

bool IsZero(const C& z) { return z.real() == 0 && z.imag() == 0; }
bool IsZero(const CL& z) { return z.real() == 0 && z.imag() == 0; }
double FiniteOrNaN(double r) { return std::isfinite(r) ? r : kNaN; }
}  // namespace

double VelocityG1(const SimParams& sp, double x, double z) {
    const double xm = RowMetres(sp, x);
    const double zm = ColumnMetres(sp, z);
    const double b = zm * sp.lambda / (k4Pi * sp.sigma0);
    const C cd = -0.25 / C(sp.sigma0 * sp.sigma0, sp.sigma0 * b);
    const CL c(cd.real(), cd.imag());
    CL S0 = 0, S1 = 0;
    long double u = xm - (sp.N1 - 1) * 0.5L * sp.d;
    for (int k = 0; k < sp.N1; ++k) {
        long double uu = u * u;
        CL e = ComplexExp(uu * c.real(), uu * c.imag());
        S0 += e;
        S1 += u * e;
        u += sp.d;
    }
    if (IsZero(S0)) return kNaN;
    CL ratio = (c * S1) / S0;
    return FiniteOrNaN(static_cast<double>(ratio.imag() * (static_cast<long double>(hbar) / sp.mass) * -2.0L));
}

double VelocityG2(const SimParams& sp, double x, double z) {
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
    const double xm = RowMetres(sp, x);
    for (int j = 0; j < sp.N2; ++j)
        if (std::fabs(((sp.N2 - 1) * 0.5 - j) * sp.d1 - xm) <= 0.5 * sp.w1) return true;
    return false;
}

double VelocityG1(double x, double z) { return VelocityG1(CurrentSimParams(), x, z); }
double VelocityG2(double x, double z) { return VelocityG2(CurrentSimParams(), x, z); }
bool InSlitG2(double x) { return InSlitG2(CurrentSimParams(), x); }
