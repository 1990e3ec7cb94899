#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <complex>
#include <cstring>
#include <functional>
#include <iterator>
#include <limits>
#include <vector>

#include "app/core/FieldEvaluation.h"
#include "app/core/Unit5State.h"
#include "app/core/VelocityKernels.h"

namespace {
using CL = std::complex<long double>;
constexpr long double kPi = 3.141592653589793238L;

// The wave function up to x-independent factors, straight from the slit positions, in long
// double: in front of G2 with G1 alone, behind G2 with both gratings.
CL PsiG1(const SimParams& sp, long double xm, long double zm) {
    long double b = zm * sp.lambda / (4 * kPi * sp.sigma0);
    CL c = -0.25L / CL(sp.sigma0 * (long double)sp.sigma0, sp.sigma0 * b);
    CL S = 0;
    for (int k = 0; k < sp.N1; ++k) {
        long double u = xm - ((sp.N1 - 1) * 0.5L - k) * sp.d;
        S += std::exp(u * u * c);
    }
    return S;
}

// The speed in front of G2 as psi'/psi = 2c (sum u e) / (sum e): c formed in double as the
// kernel forms it, everything after it in long double, over every slit.
long double SlitBySlitVelocityG1(const SimParams& sp, double x, double z) {
    long double xm = (x - sp.nx * 0.5) * sp.dx / sp.Xscale, zm = z * sp.dz / sp.Zscale;
    double b = static_cast<double>(zm) * sp.lambda / (12.566370614359172 * sp.sigma0);
    std::complex<double> cd = -0.25 / std::complex<double>(sp.sigma0 * sp.sigma0, sp.sigma0 * b);
    CL c(cd.real(), cd.imag()), S0 = 0, S1 = 0;
    for (int k = 0; k < sp.N1; ++k) {
        long double u = xm - ((sp.N1 - 1) * 0.5L - k) * sp.d;
        CL e = std::exp(u * u * c);
        S0 += e;
        S1 += 2.0L * c * u * e;
    }
    return -(static_cast<long double>(1.054571628e-34) / sp.mass) * (S1 / S0).imag();
}

// The speed behind G2 over every pair of slits, each term from its own exponential: the
// per-call values formed in double as the kernel forms them, everything after them in long
// double, every term taken relative to the largest.
long double SlitBySlitVelocityG2(const SimParams& sp, double x, double z) {
    using C = std::complex<double>;
    const double k4Pi = 12.566370614359172, pi = 3.141592653589793;
    const double xm = (x - sp.nx * 0.5) * sp.dx / sp.Xscale, zm = z * sp.dz / sp.Zscale;
    const double zL = sp.izG2 * sp.dz / sp.Zscale, bL = zL * sp.lambda / (k4Pi * sp.sigma0);
    const C K = C(0.0, 1.0) / C(k4Pi * sp.sigma0 * sp.sigma0, k4Pi * sp.sigma0 * bL);
    const double s = zm - zL, r = zm / zL, e = s * sp.lambda / (k4Pi * sp.sigma1 * r);
    const C Y(1, bL / sp.sigma0);
    const C A2 = 1.0 / std::sqrt(C(r, r * (e / sp.sigma1)) * Y + (1 - r));
    const C G = (sp.lambda * s / sp.sigma0) * C(sp.sigma0, bL);
    const CL Kl(K), A2l(A2), Gl(G), Yl(Y);
    std::vector<CL> exponents, factors;
    long double largest = -std::numeric_limits<long double>::infinity();
    for (int k = 0; k < sp.N1; ++k)
        for (int j = 0; j < sp.N2; ++j) {
            const long double u1 = xm - ((sp.N1 - 1) * 0.5L - k) * sp.d, u2 = xm - ((sp.N2 - 1) * 0.5L - j) * sp.d1;
            const long double D = u1 - u2, a = u2 / static_cast<long double>(sp.lambda * s);
            const CL Cc = (a - D * Kl) * A2l;
            const CL F = u2 * a + D * D * Kl - Gl * Cc * Cc;
            exponents.push_back(CL(0, pi) * F);
            factors.push_back(a - A2l * (Yl * Cc));
            largest = std::max(largest, exponents.back().real());
        }
    CL T0 = 0, T1 = 0;
    for (size_t i = 0; i < exponents.size(); ++i) {
        const CL t = std::exp(exponents[i] - largest);
        T0 += t;
        T1 += factors[i] * t;
    }
    return (static_cast<long double>(1.054571628e-34) / sp.mass) * (CL(0, -2 * pi) * T1 / T0).imag();
}

CL PsiG2(const SimParams& sp, long double xm, long double zm) {
    long double zL = sp.izG2 * (long double)sp.dz / sp.Zscale;
    long double bL = zL * sp.lambda / (4 * kPi * sp.sigma0);
    CL wL(sp.sigma0, bL), Y(1, bL / sp.sigma0);
    CL K = CL(0, 1) / CL(4 * kPi * sp.sigma0 * sp.sigma0, 4 * kPi * sp.sigma0 * bL);
    long double s = zm - zL, r = zm / zL;
    long double e = s * sp.lambda / (4 * kPi * sp.sigma1 * r);
    CL A2 = 1.0L / std::sqrt(CL(r, r * e / sp.sigma1) * Y + (1 - r));
    CL G = (sp.lambda * s / sp.sigma0) * wL;
    CL sum = 0;
    for (int k = 0; k < sp.N1; ++k)
        for (int j = 0; j < sp.N2; ++j) {
            long double X1 = ((sp.N1 - 1) * 0.5L - k) * sp.d, X2 = ((sp.N2 - 1) * 0.5L - j) * sp.d1;
            long double u2 = xm - X2, D = X2 - X1, a = u2 / (sp.lambda * s);
            CL C = (a - D * K) * A2;
            CL F = u2 * a + D * D * K - G * C * C;
            sum += std::exp(CL(0, kPi) * F);
        }
    return sum;
}

// -(hbar/mass) Im(psi'/psi) by a central difference in x (metres).
template <class Psi>
double MinusBohmVelocity(const SimParams& sp, Psi psi, double x, double z, long double h) {
    long double xm = (x - sp.nx * 0.5L) * sp.dx / sp.Xscale, zm = z * (long double)sp.dz / sp.Zscale;
    CL derivative = (psi(sp, xm + h, zm) - psi(sp, xm - h, zm)) / (2 * h);
    return static_cast<double>(-(1.054571628e-34L / sp.mass) * (derivative / psi(sp, xm, zm)).imag());
}
}  // namespace

TEST(VelocityKernels, ReferenceValuesAtTheDefaults) {
    SimParams sp;
    EXPECT_NEAR(VelocityG1(sp, 120, 50), -20195.945, 1e-3);
    EXPECT_NEAR(VelocityG1(sp, 110, 30), -13902.661, 1e-3);
    EXPECT_NEAR(VelocityG2(sp, 120, 200), 9912.988, 1e-3);
    EXPECT_NEAR(VelocityG2(sp, 140, 160), -4924.487, 1e-3);
}

TEST(VelocityKernels, AgreeWithTheDerivativeOfTheWaveFunction) {
    SimParams wide;
    wide.N1 = 5;
    wide.N2 = 9;
    wide.d1 = 7e-9;
    wide.sigma1 = 3e-9;
    wide.Xscale = 2;
    wide.Zscale = 0.5;
    wide.izG2 = ColumnOfG2(wide);
    for (const SimParams& sp : {SimParams(), wide}) {
        struct Point { double x, z; } front[] = {{120, 50}, {110, 30}, {163.7, 12.25}, {90, 149}},
                                      behind[] = {{120, 200}, {140, 160}, {171.3, 260.5}, {60, 299}};
        for (auto at : front) {
            double want = MinusBohmVelocity(sp, PsiG1, at.x, at.z, 1e-14L);
            EXPECT_NEAR(VelocityG1(sp, at.x, at.z), want, 1e-8 * std::fabs(want)) << at.x << "," << at.z;
        }
        if (sp.izG2 >= sp.nz - 1) continue;
        for (auto at : behind) {
            double want = MinusBohmVelocity(sp, PsiG2, at.x, at.z, 1e-15L);
            EXPECT_NEAR(VelocityG2(sp, at.x, at.z), want, 1e-8 * std::fabs(want)) << at.x << "," << at.z;
        }
    }
}

TEST(VelocityKernels, FrontOfG2KeepsExtendedPrecisionAfterC) {
    // c is formed in double, everything after it in long double: the slit offsets and
    // hbar/mass too. Against psi'/psi = 2c (sum u e) / (sum e) in long double the result is
    // then within about an ulp, away from the zeros of the velocity.
    SimParams sp;
    struct Point { double x, z; } points[] = {{10, 50}, {60, 140}, {100.5, 30}, {120, 1}, {275.25, 5}};
    for (auto at : points) {
        const long double want = SlitBySlitVelocityG1(sp, at.x, at.z);
        EXPECT_NEAR(VelocityG1(sp, at.x, at.z) / want, 1, 4e-16) << at.x << "," << at.z;
    }
}

// A kernel against its sum over every slit in long double at each point, within tol of the
// largest speed of the set.
struct KernelPoint { double x, z; };
// The kernels as values (each name is overloaded).
constexpr auto KernelG1 = [](const SimParams& s, double x, double z) { return VelocityG1(s, x, z); };
constexpr auto KernelG2 = [](const SimParams& s, double x, double z) { return VelocityG2(s, x, z); };
template <size_t N, class Kernel, class Reference>
void ExpectAgreesWithTheSlitBySlitSum(const SimParams& sp, const KernelPoint (&points)[N], Kernel kernel,
                                      Reference reference, double tol) {
    double want[N], largest = 0;
    for (size_t i = 0; i < N; ++i) {
        want[i] = static_cast<double>(reference(sp, points[i].x, points[i].z));
        largest = std::max(largest, std::fabs(want[i]));
    }
    for (size_t i = 0; i < N; ++i)
        EXPECT_NEAR(kernel(sp, points[i].x, points[i].z), want[i], tol * largest)
            << "N1 " << sp.N1 << " N2 " << sp.N2 << " sigma1 " << sp.sigma1 << " at " << points[i].x << "," << points[i].z;
}

TEST(VelocityKernels, FrontOfG2AgreesWithTheSlitBySlitSumFarOutAndWithManySlits) {
    // The terms are taken outward from the slit nearest to x: beyond the grating on either
    // side that is its last slit, and with many slits the far ones fade out. Against the sum
    // over every slit in long double, to a few ulps of the largest speed of each set.
    SimParams many;
    many.N1 = 60;
    SimParams one, two, wide;
    one.N1 = 1;
    two.N1 = 2;
    wide.sigma0 = 4e-8;   // far wider than the grating: every slit counts everywhere
    for (const SimParams& sp : {SimParams(), one, two, many, wide}) {
        const KernelPoint points[] = {{-1, 3},  {0.25, 40}, {40, 0.5},    {77.7, 120}, {149, 60}, {150.2, 5},
                                      {222, 200}, {299.9, 100}, {301, 299}, {180.5, 31}, {-40, 20}, {340, 150}};
        ExpectAgreesWithTheSlitBySlitSum(sp, points, KernelG1, SlitBySlitVelocityG1, 1e-15);
    }
}

TEST(VelocityKernels, BehindG2AgreesWithTheSlitBySlitSum) {
    // The terms are taken outward from the largest by ratios along the slits of both gratings,
    // refreshed every sixteen slits; with a wide spread of sizes each from its own exponential.
    // Against every pair of slits summed in long double, to a few ulps of the largest speed of
    // each set (the sum of double exponentials missed by up to some 10^-13 of it).
    SimParams one, column, row, many, longG1, longG2, wide, narrow, fine, thousands;
    one.N1 = one.N2 = 1;
    column.N1 = 1;                       // one slit of G1 before seven of G2
    row.N2 = 1;
    many.N1 = 60;                        // sizes beyond the ratios' range
    many.N2 = 40;
    longG1.N1 = 40;                      // far slits that count, past the refresh
    longG1.sigma0 = 2e-8;
    longG2.N2 = 40;
    longG2.sigma1 = 2e-8;
    wide.sigma0 = wide.sigma1 = 1e-8;
    narrow.sigma1 = 3e-10;
    fine.N2 = 9;
    fine.d1 = 3e-9;
    fine.w1 = 2e-9;
    fine.sigma1 = 7e-10;
    thousands.N1 = 2000;                 // thousands of terms of like size: their sums cancel
    thousands.N2 = 3;
    thousands.sigma0 = 1e-3;
    for (const SimParams& sp : {SimParams(), one, column, row, many, longG1, longG2, wide, narrow, fine, thousands}) {
        const KernelPoint points[] = {{-1, 160},    {0.25, 151.5}, {40, 299}, {77.7, 200}, {149, 250}, {150.2, 175},
                                      {222, 152},   {299.9, 230},  {301, 299}, {-40, 210}, {340, 280}};
        ExpectAgreesWithTheSlitBySlitSum(sp, points, KernelG2, SlitBySlitVelocityG2, 2e-15);
    }
}

TEST(VelocityKernels, MirrorImagePointsMoveOppositeAndTheCentreLineStands) {
    SimParams sp;
    for (double x : {10.5, 77.0, 120.25, 149.0}) {
        for (double z : {20.0, 140.0}) {
            double speed = VelocityG1(sp, x, z);
            EXPECT_NEAR(VelocityG1(sp, sp.nx - x, z), -speed, 1e-9 * std::fabs(speed));
        }
        for (double z : {170.0, 290.0}) {
            double speed = VelocityG2(sp, x, z);
            EXPECT_NEAR(VelocityG2(sp, sp.nx - x, z), -speed, 1e-9 * std::fabs(speed) + 1e-9);
        }
    }
    EXPECT_NEAR(VelocityG1(sp, 150, 80), 0, 1e-6);
    EXPECT_NEAR(VelocityG2(sp, 150, 220), 0, 1e-6);
}

TEST(VelocityKernels, NaNWhereTheWaveFunctionVanishes) {
    SimParams sp;
    EXPECT_TRUE(std::isnan(VelocityG1(sp, -1e6, 1)));    // every Gaussian underflows
    EXPECT_TRUE(std::isnan(VelocityG2(sp, -1e6, 200)));
    sp.izG2 = 0;                                          // no finite field behind G2
    EXPECT_TRUE(std::isnan(VelocityG2(sp, 120, 200)));
}

TEST(VelocityKernels, InSlitG2IncludesTheApertureEdges) {
    SimParams sp;
    sp.dx = 0.25;   // binary-exact positions: edges at (3 - j) * 4 +- 1 metres
    sp.d1 = 4;
    sp.w1 = 2;
    auto row = [&](double xm) { return sp.nx * 0.5 + xm / sp.dx; };
    for (int j = 0; j < 7; ++j) {
        double centre = (3 - j) * 4.0;
        for (double edge : {centre - 1, centre + 1}) {
            EXPECT_TRUE(InSlitG2(sp, row(edge)));
            double outward = edge < centre ? -1e-9 : 1e-9;
            EXPECT_TRUE(InSlitG2(sp, row(edge - outward)));
            EXPECT_FALSE(InSlitG2(sp, row(edge + outward)));
        }
    }
}

TEST(VelocityKernels, UnitWrappersReadTheUnitsVariables) {
    Unit5::Initialize();
    dz = 2 * d * d / lambda * nzt / nz;
    izG2 = 150;
    EXPECT_NEAR(VelocityG1(120, 50), -20195.945, 1e-3);
    EXPECT_NEAR(VelocityG2(140, 160), -4924.487, 1e-3);
    EXPECT_TRUE(InSlitG2(150));
    Unit5::Finalize();
}

// With millions of slits one velocity is minutes of terms: the sums ask the stop between
// blocks of terms and give up with NaN at its first yes, on every road through them (terms
// taken outward from the nearest slit, one exponential a slit where even the largest term
// underflows, behind G2 the search for the largest term and the terms summed after it). A
// stop that never answers yes leaves every bit.
TEST(VelocityKernels, LongSumsAskTheStopAndGiveUpAtItsYes) {
    SimParams many;
    many.N1 = std::numeric_limits<int>::max();
    many.sigma0 = 1e-3;   // far wider than the grating: no term fades out
    many.N2 = std::numeric_limits<int>::max();
    many.izG2 = 150;
    // 2025 terms: the search asks once, the walk after it twice.
    SimParams walked = many;
    walked.N1 = walked.N2 = 45;
    const struct {
        const char* Road;
        const SimParams& Sp;
        double (*Velocity)(const SimParams&, double, double, const std::function<bool()>&);
        double X, Z;
    } cases[] = {
        {"outward from the nearest slit", many, VelocityG1, 120, 50},
        {"slit by slit, the largest term underflowing", many, VelocityG1, -1e300, 1},
        {"behind G2, the search for the largest term", many, VelocityG2, 120, 200},
        {"behind G2, the terms summed after the search", walked, VelocityG2, 120, 200},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Road);
        int asked = 0;
        EXPECT_TRUE(std::isnan(c.Velocity(c.Sp, c.X, c.Z, [&] { return ++asked == 3; })));
        EXPECT_EQ(asked, 3);
    }

    SimParams some = many;
    some.N1 = 5000;
    some.N2 = 3;
    for (const SimParams& sp : {some, walked})
        for (double z : {50.0, 200.0}) {
            int asked = 0;
            const std::function<bool()> never = [&] { return ++asked < 0; };
            const double front = VelocityG1(sp, 120, z), behind = VelocityG2(sp, 120, z);
            const double frontAsked = VelocityG1(sp, 120, z, never), behindAsked = VelocityG2(sp, 120, z, never);
            EXPECT_EQ(std::memcmp(&front, &frontAsked, sizeof front), 0) << sp.N1 << " " << z;
            EXPECT_EQ(std::memcmp(&behind, &behindAsked, sizeof behind), 0) << sp.N1 << " " << z;
            EXPECT_GE(asked, 1) << sp.N1 << " " << z;
        }
}
