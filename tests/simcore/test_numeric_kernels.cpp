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

TEST(VecScale, ScalesInPlaceAndIgnoresEmptyCounts) {
    double a[3] = {1, -2, 4};
    VecScale(a, 0, 10);
    EXPECT_EQ(a[0], 1);
    VecScale(a, 2, 0.5);
    EXPECT_EQ(a[0], 0.5);
    EXPECT_EQ(a[1], -1);
    EXPECT_EQ(a[2], 4);
}

TEST(ComplexExp, DoubleAndExtendedVariants) {
    const double pi = 3.141592653589793;
    auto z = ComplexExp(0.0, pi);
    EXPECT_NEAR(z.real(), -1, 1e-15);
    EXPECT_NEAR(z.imag(), 0, 1e-15);
    auto r = ComplexExp(1.25, 0.0);
    EXPECT_EQ(r.real(), std::exp(1.25));
    EXPECT_EQ(r.imag(), 0);
    auto x = ComplexExp(-0.5L, 1.0L);
    EXPECT_NEAR(static_cast<double>(std::abs(x.real() - std::exp(-0.5L) * std::cos(1.0L))), 0, 1e-19);
    EXPECT_NEAR(static_cast<double>(std::abs(x.imag() - std::exp(-0.5L) * std::sin(1.0L))), 0, 1e-19);
    EXPECT_EQ(ExpX87(0.0), 1.0);
    EXPECT_EQ(ExpX87(-1000.0), 0.0);
    EXPECT_TRUE(std::isinf(ExpX87(1000.0)));
}
