#include <gtest/gtest.h>

#include <cfenv>
#include <cmath>
#include <limits>

#include "app/core/NumericKernels.h"

TEST(RoundToInt, NearestTiesToEvenSaturatingInEveryRoundingMode) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case { double x; int want; } cases[] = {
        {0.5, 0}, {1.5, 2}, {-0.5, 0}, {2.5, 2}, {3.5, 4}, {-2.5, -2}, {2.4999, 2}, {-3.6, -4},
        {nan, 0}, {3e9, 2147483647}, {-3e9, -2147483647 - 1}, {2147483647.6, 2147483647},
        {INFINITY, 2147483647}, {-INFINITY, -2147483647 - 1}};
    for (int mode : {FE_TONEAREST, FE_UPWARD, FE_DOWNWARD, FE_TOWARDZERO}) {
        std::fesetround(mode);
        for (auto c : cases) EXPECT_EQ(RoundToInt(c.x), c.want) << c.x << " mode " << mode;
    }
    std::fesetround(FE_TONEAREST);
}

TEST(RoundToInt, PlainVariantFollowsTheModeAndSaturatesAtTheEdges) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case { int mode; double x; int want; } cases[] = {
        {FE_UPWARD, 2147483646.2, 2147483647}, {FE_UPWARD, 2147483647.2, 2147483647},
        {FE_DOWNWARD, 2147483647.9, 2147483647}, {FE_DOWNWARD, -2147483647.5, -2147483647 - 1},
        {FE_DOWNWARD, -2147483648.5, -2147483647 - 1}, {FE_UPWARD, -2147483648.5, -2147483647 - 1},
        {FE_TOWARDZERO, -2147483648.9, -2147483647 - 1}, {FE_TOWARDZERO, 1073741824.9, 1073741824},
        {FE_TONEAREST, 3e9, 2147483647}, {FE_TONEAREST, -3e9, -2147483647 - 1},
        {FE_UPWARD, INFINITY, 2147483647}, {FE_UPWARD, -INFINITY, -2147483647 - 1}, {FE_UPWARD, nan, 0}};
    for (auto c : cases) {
        std::fesetround(c.mode);
        const int got = RoundToIntInCurrentMode(c.x);
        std::fesetround(FE_TONEAREST);
        EXPECT_EQ(got, c.want) << c.x << " mode " << c.mode;
    }
}

TEST(VecScale, ScalesInPlaceAndIgnoresEmptyCounts) {
    double a[3] = {1, -2, 4};
    VecScale(a, 0, 10);
    EXPECT_EQ(a[0], 1);
    VecScale(a, 2, 0.5);
    EXPECT_EQ(a[0], 0.5);
    EXPECT_EQ(a[1], -1);
    EXPECT_EQ(a[2], 4);
}

namespace {
// Distance in units of the last place of want.
template <class T>
double Ulps(T got, T want) {
    return static_cast<double>(std::fabs(got - want) / (std::nextafter(std::fabs(want), T(INFINITY)) - std::fabs(want)));
}
}  // namespace

TEST(ComplexExp, DoubleVariantAgainstKnownValues) {
    // e^a to 32 digits, independent of any library exponential.
    struct Case { double a; long double ea; } cases[] = {
        {1.0, 2.7182818284590452353602874713527L},
        {-0.5, 0.60653065971263342360379953499118L},
        {10.0, 22026.465794806716516957900645284L},
        {-20.0, 2.0611536224385578279659403801558e-9L},
        {0.693147180559945309417232121458L, 2.0L},  // the double nearest ln 2
        {700.0, 1.0142320547350045094553295952313e304L},
    };
    for (auto c : cases) {
        const double want = static_cast<double>(c.ea);
        auto z = ComplexExp(c.a, 0.0);
        EXPECT_LE(Ulps(z.real(), want), 1.0) << c.a;
        EXPECT_EQ(z.imag(), 0.0) << c.a;
        EXPECT_LE(Ulps(ExpX87(c.a), want), 1.0) << c.a;
    }
    const double pi = 3.141592653589793;
    auto z = ComplexExp(0.0, pi);
    EXPECT_NEAR(z.real(), -1, 1e-15);
    EXPECT_NEAR(z.imag(), 0, 1e-15);
    auto q = ComplexExp(std::log(2.0), pi / 2);  // 2i
    EXPECT_NEAR(q.real(), 0, 1e-15);
    EXPECT_NEAR(q.imag(), 2, 4e-16);
    // e^(u) e^(v) = e^(u + v) and |e^(a + ib)| = e^a
    auto u = ComplexExp(0.25, 1.0), v = ComplexExp(-1.5, 2.5), uv = ComplexExp(-1.25, 3.5);
    EXPECT_NEAR(std::abs(u * v - uv), 0, 4e-16);
    EXPECT_LE(Ulps(std::abs(uv), static_cast<double>(0.28650479686019010032488542664784L)), 2.0);
    EXPECT_EQ(ExpX87(0.0), 1.0);
    EXPECT_EQ(ExpX87(-1000.0), 0.0);
    EXPECT_TRUE(std::isinf(ExpX87(1000.0)));
}

TEST(ComplexExp, ExtendedVariantKeepsEverySixtyFourBits) {
    // A route through double would be some 2000 extended ulps off.
    struct Case { long double a, ea; } cases[] = {
        {1.0L, 2.7182818284590452353602874713527L},
        {-0.5L, 0.60653065971263342360379953499118L},
        {10.0L, 22026.465794806716516957900645284L},
    };
    for (auto c : cases) {
        auto z = ComplexExp(c.a, 0.0L);
        EXPECT_LE(Ulps(z.real(), c.ea), 1.0) << static_cast<double>(c.a);
        EXPECT_EQ(z.imag(), 0.0L);
    }
    // cos 1 and sin 1 to 32 digits
    auto w = ComplexExp(0.0L, 1.0L);
    EXPECT_LE(Ulps(w.real(), 0.54030230586813971740093660744298L), 1.0);
    EXPECT_LE(Ulps(w.imag(), 0.84147098480789650665250232163030L), 1.0);
}

TEST(ComplexExp, ExtendedPhaseInEveryQuarterAndAtEverySize) {
    // The phase is brought near 0 by whole quarter turns before the sine and cosine: every
    // quarter and sizes up to where the library's own reduction takes over again, against the
    // library's sine and cosine of the same argument. The other rounding modes cost a few
    // ulps more, but never a quarter.
    const long double phases[] = {0.7L,    -0.7L,    0.8L,     2.3L,   -2.4L,  3.9L,   -3.9L, 5.5L,
                                  100.25L, -1234.5L, 3.0e5L,   -7.7e7L, 1.5e9L, -2e9L,  1e20L};
    for (int mode : {FE_TONEAREST, FE_UPWARD, FE_DOWNWARD, FE_TOWARDZERO}) {
        for (long double b : phases) {
            std::fesetround(mode);
            const auto z = ComplexExp(0.0L, b);
            std::fesetround(FE_TONEAREST);
            long double s = 0, c = 0;
            ::sincosl(b, &s, &c);
            const double tolerance = mode == FE_TONEAREST ? 4 : 64;
            EXPECT_LE(Ulps(z.real(), c), tolerance) << static_cast<double>(b) << " mode " << mode;
            EXPECT_LE(Ulps(z.imag(), s), tolerance) << static_cast<double>(b) << " mode " << mode;
        }
    }
    std::fesetround(FE_TONEAREST);
    const auto n = ComplexExp(0.0L, std::numeric_limits<long double>::quiet_NaN());
    EXPECT_TRUE(std::isnan(n.real()) && std::isnan(n.imag()));
    const auto inf = ComplexExp(0.0L, std::numeric_limits<long double>::infinity());
    EXPECT_TRUE(std::isnan(inf.real()) && std::isnan(inf.imag()));
}

TEST(ComplexExp, ExtendedPhaseSweepAgainstTheLibrary) {
    // The sine and cosine after the reduction come from their own series: across several turns
    // in fine steps, every remainder up to a little beyond pi/4 either way.
    for (int i = -4000; i <= 4000; ++i) {
        const long double b = i * 0.0015L + 1e-7L;
        const auto z = ComplexExp(0.0L, b);
        long double s = 0, c = 0;
        ::sincosl(b, &s, &c);
        EXPECT_LE(Ulps(z.real(), c), 2) << static_cast<double>(b);
        EXPECT_LE(Ulps(z.imag(), s), 2) << static_cast<double>(b);
    }
}

TEST(ComplexExp, ExtendedMagnitudeSweepAgainstTheLibrary) {
    // The extended exponential goes its own way up to |a| = 11350: every table entry and
    // remainder in fine steps near 0, then across the whole range; beyond it, and at NaN and
    // the infinities, the library's own results.
    const auto near = [](long double a) {
        EXPECT_LE(Ulps(ComplexExp(a, 0.0L).real(), std::exp(a)), 2) << static_cast<double>(a);
    };
    for (int i = -3000; i <= 3000; ++i) near(i * 0.00071L + 1e-9L);
    for (int i = -2000; i <= 2000; ++i) near(i * 5.6749L);
    for (long double a : {11349.99L, -11349.99L, 11350.0L, -11354.0L, -11400.0L, 11356.0L}) near(a);
    EXPECT_EQ(ComplexExp(0.0L, 0.0L).real(), 1.0L);
    EXPECT_EQ(ComplexExp(-1e308L, 0.0L).real(), 0.0L);
    EXPECT_TRUE(std::isinf(ComplexExp(1e308L, 0.0L).real()));
    EXPECT_TRUE(std::isnan(ComplexExp(std::numeric_limits<long double>::quiet_NaN(), 0.0L).real()));
    EXPECT_EQ(ComplexExp(-std::numeric_limits<long double>::infinity(), 0.0L).real(), 0.0L);
    // The other rounding modes cost a few ulps, never more.
    for (int mode : {FE_UPWARD, FE_DOWNWARD, FE_TOWARDZERO}) {
        for (long double a : {-0.3L, 2.9L, -745.5L, 4321.123L}) {
            std::fesetround(mode);
            const long double got = ComplexExp(a, 0.0L).real();
            std::fesetround(FE_TONEAREST);
            EXPECT_LE(Ulps(got, std::exp(a)), 16) << static_cast<double>(a) << " mode " << mode;
        }
    }
}
