/*
 * Divides a + bi by c + di over operands from denormal to near the overflow limit, and checks the
 * refusal of a zero divisor. Results come back through two references, with the return value
 * telling whether they were written.
 */
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>

#include "app/core/ComplexDivide.h"

TEST(ComplexDivide, QuotientsFromSmallToHugeOperands) {
    struct Case { double a, b, c, d, re, im; } cases[] = {
        {1, 0, 0, 1, 0, -1},                       // 1/i
        {3, 4, 1, 2, 2.2, -0.4},                   // |c| < |d|
        {10, 5, 2, 1, 5, 0},                       // |c| > |d|
        {1e308, 1e308, 1e308, 1e308, 1, 0},        // c·c + d·d would overflow, and c + d too
        {1e-308, 1e-308, 1e-308, -1e-308, 0, 1},   // products would underflow
        {DBL_MAX, 0, 0.5, 0.5, DBL_MAX, -DBL_MAX},
        {0x1p-1074, 0, 0x1p-1074, 0x1p-1074, 0.5, -0.5},
        {1, 1, 1e300, 1e-300, 1e-300, 1e-300},
    };
    for (auto k : cases) {
        double re = 7, im = 7;
        ASSERT_TRUE(ComplexDivide(k.a, k.b, k.c, k.d, re, im));
        // The tolerance is relative, so an expected 0 must be met exactly.
        EXPECT_NEAR(re, k.re, std::fabs(k.re) * 1e-15) << k.a << " " << k.c << " " << k.d;
        EXPECT_NEAR(im, k.im, std::fabs(k.im) * 1e-15) << k.a << " " << k.c << " " << k.d;
    }
}

TEST(ComplexDivide, ZeroDivisorIsRefusedAndLeavesTheResultAlone) {
    double re = 7, im = 8;
    // Negative zero counts as zero, so both parts of this divisor are zero.
    EXPECT_FALSE(ComplexDivide(1, 2, 0, -0.0, re, im));
    EXPECT_EQ(re, 7);
    EXPECT_EQ(im, 8);
    // An infinite divisor is not refused; a finite number over it gives 0.
    EXPECT_TRUE(ComplexDivide(1, 0, INFINITY, 0, re, im));
    EXPECT_EQ(re, 0);
}
