/*
 * Runs the conversion, scaling, dot, axpy and rotation kernels on small arrays of integer, single,
 * double and extended elements, with inputs picked so that a wrong rounding, an early narrowing or
 * an overflow changes the result. The rounding mode is state shared by the whole thread: a
 * RoundingMode guard changes it for one scope, and the checks outside such a scope count on
 * round-to-nearest. Matrix columns are passed as a table of row pointers and a column index. The
 * last test passes counts of zero and below and compares the operands with untouched copies.
 */
#include <gtest/gtest.h>

#include <cfenv>
#include <cmath>
#include <cstring>
#include <limits>

#include "app/core/VectorKernels.h"

namespace {
// The expectation tables below are indexed by position in this array, so its order and the order
// of their rows must change together.
const int kModes[] = {FE_TONEAREST, FE_UPWARD, FE_DOWNWARD, FE_TOWARDZERO};

// The destructor goes back to nearest, not to the mode found on entry, so an inner guard would end
// an outer one's mode early.
struct RoundingMode {
    explicit RoundingMode(int mode) { std::fesetround(mode); }
    ~RoundingMode() { std::fesetround(FE_TONEAREST); }
};

// Compares bytes, not values: a NaN equals itself and −0.0 differs from 0.0. It does not suit long
// double, whose padding bytes would be compared too.
template <class T, int N>
bool Same(const T (&a)[N], const T (&b)[N]) { return std::memcmp(a, b, sizeof a) == 0; }
}  // namespace

TEST(VecConvert, TiesToInt32FollowTheRoundingModeForEverySourceType) {
    // Each of these is exact in single, double and extended, so filling the other arrays rounds
    // nothing and the tie reaches the kernel intact.
    const double ties[6] = {0.5, 1.5, 2.5, -0.5, -1.5, -2.5};
    const int want[4][6] = {
        {0, 2, 2, 0, -2, -2},    // nearest, ties to even
        {1, 2, 3, 0, -1, -2},    // upward
        {0, 1, 2, -1, -2, -3},   // downward
        {0, 1, 2, 0, -1, -2}};   // toward zero
    float f[6];
    Extended80 p[6];
    long double x[6];
    for (int i = 0; i < 6; ++i) f[i] = static_cast<float>(ties[i]), p[i] = ties[i], x[i] = ties[i];
    for (int m = 0; m < 4; ++m) {
        // Lives for one pass of the loop, so nearest is back before the next mode is set.
        RoundingMode mode(kModes[m]);
        int32_t fromD[6], fromF[6], fromP[6], fromX[6];
        VecConvert(fromD, ties, 6);
        VecConvert(fromF, f, 6);
        VecConvert(fromP, p, 6);
        VecConvert(fromX, x, 6);
        for (int i = 0; i < 6; ++i) {
            EXPECT_EQ(fromD[i], want[m][i]) << "f64 " << ties[i] << " mode " << m;
            EXPECT_EQ(fromF[i], want[m][i]) << "f32 " << ties[i] << " mode " << m;
            EXPECT_EQ(fromP[i], want[m][i]) << "x80 " << ties[i] << " mode " << m;
            EXPECT_EQ(fromX[i], want[m][i]) << "x80/16 " << ties[i] << " mode " << m;
            // The scalar helper has to agree with the array kernels on the same ties, in the same
            // mode.
            EXPECT_EQ(RoundToIntInCurrentMode(ties[i]), want[m][i]) << ties[i] << " mode " << m;
        }
    }
}

TEST(VecConvert, NarrowingTiesFollowTheRoundingMode) {
    // Exactly half-way between two neighbours of the narrower type.
    const double tieF = 1 + 0x1p-24;
    // The L suffix matters: summed in double, 1 + 2^-53 would round to 1 and there would be no tie
    // left to test.
    const long double tieD = 1 + 0x1p-53L;
    const double src[2] = {tieF, -tieF};
    const long double srcX[2] = {tieD, -tieD};
    const Extended80 srcP[2] = {tieD, -tieD};
    const int32_t big[2] = {16777217, -16777217};  // 2^24 + 1: a tie in single
    // Results for the positive inputs. Only upward leaves the lower neighbour; nearest takes it
    // too, because its last bit is even.
    struct Want { float f; double d; float i; } want[4] = {
        {1.0f, 1.0, 16777216.0f},
        {1 + 0x1p-23f, 1 + 0x1p-52, 16777218.0f},
        {1.0f, 1.0, 16777216.0f},
        {1.0f, 1.0, 16777216.0f}};
    for (int m = 0; m < 4; ++m) {
        RoundingMode mode(kModes[m]);
        float f[2], fx[2], fi[2];
        double d[2], dp[2];
        VecConvert(f, src, 2);
        VecConvert(fx, srcP, 2);
        VecConvert(d, srcX, 2);
        VecConvert(dp, srcP, 2);
        VecConvert(fi, big, 2);
        EXPECT_EQ(f[0], want[m].f) << "mode " << m;
        // For single this source is no tie but lies just above 1. Upward must still go to 1 +
        // 2^-23 and the other modes to 1, so the same column of the table serves.
        EXPECT_EQ(fx[0], want[m].f) << "mode " << m;
        EXPECT_EQ(d[0], want[m].d) << "mode " << m;
        EXPECT_EQ(dp[0], want[m].d) << "mode " << m;
        EXPECT_EQ(fi[0], want[m].i) << "mode " << m;
        // Negative ties: upward and downward swap roles.
        const int mirror[4] = {0, 2, 1, 3};
        // Example for m = 1, upward: −(1 + 2^-24) rises to −1, which is minus the downward entry,
        // want[2].f = 1.
        EXPECT_EQ(f[1], -want[mirror[m]].f) << "mode " << m;
        EXPECT_EQ(d[1], -want[mirror[m]].d) << "mode " << m;
        EXPECT_EQ(fi[1], -want[mirror[m]].i) << "mode " << m;
    }
}

TEST(VecConvert, SaturatesWidensAndCopies) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // Two values far out of range, two that nearest brings back to the int32 limits by dropping
    // the .4, and a NaN, which has to become 0.
    const double src[5] = {3e9, -3e9, 2147483647.4, nan, -2147483648.4};
    int32_t out[5];
    VecConvert(out, src, 5);
    const int32_t want[5] = {2147483647, -2147483647 - 1, 2147483647, 0, -2147483647 - 1};
    EXPECT_TRUE(Same(out, want));
    // Beyond the 64-bit range as well, so going through a 64-bit integer would not be enough to
    // saturate correctly.
    const long double hugeX[2] = {1e30L, -1e30L};
    VecConvert(out, hugeX, 2);
    EXPECT_EQ(out[0], 2147483647);
    EXPECT_EQ(out[1], -2147483647 - 1);

    const int32_t ints[2] = {2147483647, -7};
    Extended80 packed[2];
    long double wide[2];
    VecConvert(packed, ints, 2);
    VecConvert(wide, ints, 2);
    EXPECT_EQ(static_cast<long double>(packed[0]), 2147483647.0L);
    EXPECT_EQ(wide[1], -7.0L);
    const double third[1] = {1.0 / 3};
    VecConvert(packed, third, 1);
    // The expected value is the double 1.0 / 3 widened, not 1 / 3.0L: widening must keep the
    // source value and add no digits.
    EXPECT_EQ(static_cast<long double>(packed[0]), static_cast<long double>(1.0 / 3));

    double copy[2] = {0, 0};
    double bits[2];
    // A quiet NaN with extra low bits set. Converting to the same type must keep those bits and
    // the sign of −0.0, which a comparison by value could not show.
    const uint64_t payload = 0x7ff8000000012345ull;
    std::memcpy(&bits[0], &payload, 8);
    bits[1] = -0.0;
    VecConvert(copy, bits, 2);
    EXPECT_TRUE(Same(copy, bits));
}

TEST(VecScale, EveryElementType) {
    int32_t i32[4] = {3, -3, 2000000000, -5};
    // 1.5 and −1.5 go to 2 and −2, and −2.5 goes to −2: ties to even, not away from zero.
    VecScale(i32, 4, 0.5);
    EXPECT_EQ(i32[0], 2);
    EXPECT_EQ(i32[1], -2);
    EXPECT_EQ(i32[2], 1000000000);
    EXPECT_EQ(i32[3], -2);
    VecScale(i32, 3, 4.0);  // 4e9 saturates
    EXPECT_EQ(i32[2], 2147483647);
    {
        RoundingMode up(FE_UPWARD);
        int32_t r[2] = {3, -3};
        VecScale(r, 2, 0.5);
        EXPECT_EQ(r[0], 2);
        // Upward means towards plus infinity, so −1.5 becomes −1 while 1.5 becomes 2.
        EXPECT_EQ(r[1], -1);
    }
    int16_t i16[3] = {5, -5, 20000};
    // 12.5 and −12.5 are ties that go to the even 12 and −12; 50000 is past the int16 range and
    // stops at 32767.
    VecScale(i16, 3, 2.5);
    EXPECT_EQ(i16[0], 12);
    EXPECT_EQ(i16[1], -12);
    EXPECT_EQ(i16[2], 32767);
    float f[2] = {1.5f, 16777215.0f};
    VecScale(f, 2, 1 + 0x1p-30);  // rounded once to single: the tiny factor part is lost
    EXPECT_EQ(f[0], 1.5f);
    EXPECT_EQ(f[1], 16777215.0f);
    long double x[1] = {3};
    Extended80 p[1] = {3.0L};
    // Shows that the factor keeps extended precision: 3 times the extended third rounds to 1,
    // whereas a third cut to double would give 1 − 2^-54.
    VecScale(x, 1, 1 / 3.0L);
    VecScale(p, 1, 1 / 3.0L);
    EXPECT_EQ(x[0], 3 * (1 / 3.0L));
    EXPECT_EQ(static_cast<long double>(p[0]), 3 * (1 / 3.0L));
}

TEST(VecDot, IntegerSumsAreExactBeyondSixtyFourBits) {
    const int32_t mn = -2147483647 - 1;
    const int32_t x[3] = {mn, mn, 3};
    const int32_t y[3] = {mn, mn, -1};
    // 2^62 + 2^62 − 3 overflows int64 and is not a double.
    EXPECT_EQ(VecDot(x, y, 3), 9223372036854775805.0L);
    // Each row is one element wide, so column 0 of this table is x itself and the column forms
    // must give the same sums.
    const int32_t* rows[3] = {&x[0], &x[1], &x[2]};
    EXPECT_EQ(ColDot(rows, 0, y, 3), 9223372036854775805.0L);
    // 2^62 + 2^62 + 9 = 2^63 + 9 is past the largest int64 even as a final result, yet fits the
    // 64-bit significand of an extended.
    EXPECT_EQ(ColDot(rows, 0, rows, 0, 3), 9223372036854775817.0L);
    const int16_t a[3] = {-32768, 32767, 1};
    const int16_t b[3] = {-32768, -32767, 1};
    // The terms are 2^30, −32767² and 1, which leave 65536: the products must be formed wider than
    // int16.
    EXPECT_EQ(VecDot(a, b, 3), 1073741824.0L - 1073676289.0L + 1);
}

TEST(VecDot, FloatingSumsAreRoundedOnceAtTheEnd) {
    // In double, 1e16 + 1 is lost; in the extended register it survives the cancellation.
    const double x[3] = {1e16, 1, -1e16};
    const double ones[3] = {1, 1, 1};
    const float onesF[3] = {1, 1, 1};
    const long double onesX[3] = {1, 1, 1};
    const Extended80 onesP[3] = {1.0L, 1.0L, 1.0L};
    const int32_t onesI[3] = {1, 1, 1};
    // A sum kept in double would come out as 0. The calls below repeat the check for mixed element
    // types, where the narrower operand must not decide the precision of the sum.
    EXPECT_EQ(VecDot(x, ones, 3), 1.0L);
    EXPECT_EQ(VecDot(onesF, x, 3), 1.0L);
    EXPECT_EQ(VecDot(onesI, x, 3), 1.0L);
    EXPECT_EQ(VecDot(x, onesX, 3), 1.0L);
    EXPECT_EQ(VecDot(x, onesP, 3), 1.0L);
    const double* rows[3] = {&x[0], &x[1], &x[2]};
    EXPECT_EQ(ColDot(rows, 0, ones, 3), 1.0L);
    EXPECT_EQ(WeightedDot(x, ones, ones, 3), 1.0L);
    EXPECT_EQ(WeightedDot(rows, 0, ones, ones, 3), 1.0L);
    const double* oneRows[3] = {&ones[0], &ones[1], &ones[2]};
    EXPECT_EQ(WeightedDot(rows, 0, oneRows, 0, ones, 3), 1.0L);
    const double w[3] = {2, 3, 0.5};
    // The terms are 2e32, 3 and 0.5e32. Extended values near 2e32 are 2^44 apart, so the 3
    // vanishes and the check rests on the weights of the two large terms.
    EXPECT_EQ(WeightedDot(x, x, w, 3), 2e32L + 3 + 0.5e32L);
    const long double third[2] = {1 / 3.0L, 1 / 3.0L};
    EXPECT_EQ(VecDot(third, onesX, 2), 2 / 3.0L);  // extended operands are not cut to double
}

TEST(VecAxpyRotate, VectorsAndColumns) {
    double y[3] = {1, 2, 3}, x[3] = {1e16, 1, -1};
    // y += 2x, with the factor last: 2 + 2·1 = 4 and 3 + 2·(−1) = 1.
    VecAxpy(y, x, 3, 2);
    EXPECT_EQ(y[0], 1 + 2e16);
    EXPECT_EQ(y[1], 4);
    EXPECT_EQ(y[2], 1);

    double m[3][2] = {{1, 10}, {2, 20}, {3, 30}};
    double* rows[3] = {m[0], m[1], m[2]};
    const double v[3] = {1, 1, 1};
    VecAxpy(rows, 1, v, 3, -10);
    EXPECT_EQ(m[2][1], 20);
    // Reads column 1 as the call above left it: in row 1 that is 20 − 10 = 10, so column 0 becomes
    // 2 + 10 = 12.
    VecAxpy(rows, 0, rows, 1, 3, 1);  // column 0 += column 1
    EXPECT_EQ(m[1][0], 12);
    EXPECT_EQ(m[1][1], 10);

    double a[2] = {1, 0}, b[2] = {0, 1};
    // With c = 0 and s = 1, a becomes c·a − s·b and b becomes s·a + c·b. Both need the old pair,
    // so neither may be overwritten before the other is computed.
    VecRotate(a, b, 2, 0, 1);  // a quarter turn
    EXPECT_EQ(a[0], 0);
    EXPECT_EQ(b[0], 1);
    EXPECT_EQ(a[1], -1);
    EXPECT_EQ(b[1], 0);
    double c[3][2] = {{3, 4}, {0, 1}, {5, 5}};
    double* crow[3] = {c[0], c[1], c[2]};
    VecRotate(crow, 0, crow, 1, 3, 0.6, 0.8);
    // 0.6 and 0.8 are not exact in binary, hence a tolerance here where the quarter turn is
    // compared exactly.
    EXPECT_NEAR(c[0][0], 0.6 * 3 - 0.8 * 4, 1e-15);
    EXPECT_NEAR(c[0][1], 0.8 * 3 + 0.6 * 4, 1e-15);
    double vec[3] = {1, 2, 3};
    // The count is 1: only row 0 and vec[0] turn, and vec[1] must stay 2.
    VecRotate(crow, 1, vec, 1, -1, 0);  // c = −1: both negated
    EXPECT_NEAR(c[0][1], -(0.8 * 3 + 0.6 * 4), 1e-15);
    EXPECT_EQ(vec[0], -1);
    EXPECT_EQ(vec[1], 2);
}

TEST(VectorKernels, CountZeroTouchesNothing) {
    int16_t s16[2] = {1, 2};
    int32_t s32[2] = {3, 4};
    float f32[2] = {5, 6};
    double f64[2] = {7, 8}, g64[2] = {9, 10}, w64[2] = {11, 12};
    Extended80 p80[2] = {13.0L, 14.0L};
    long double x80[2] = {15, 16};
    const int16_t k16[2] = {1, 2};
    const int32_t k32[2] = {3, 4};
    const float kf32[2] = {5, 6};
    const double kf64[2] = {7, 8}, kg64[2] = {9, 10};
    const long double kx80[2] = {15, 16};
    double* rows[2] = {f64, g64};
    // A negative count has to act like zero; taken as unsigned or counted down to zero, −3 would
    // run far past these arrays.
    for (int n : {0, -3}) {
        // The factors here and below are neither 0 nor 1, so a stray write would change the data
        // instead of going unnoticed.
        VecScale(s16, n, 2);
        VecScale(s32, n, 2);
        VecScale(f32, n, 2);
        VecScale(f64, n, 2);
        VecScale(p80, n, 2);
        VecScale(x80, n, 2);
        VecConvert(s32, f64, n);
        VecConvert(s32, p80, n);
        VecConvert(s32, x80, n);
        VecConvert(s32, f32, n);
        VecConvert(f32, s32, n);
        VecConvert(f32, f64, n);
        VecConvert(f32, p80, n);
        VecConvert(f32, x80, n);
        VecConvert(f64, s32, n);
        VecConvert(f64, f32, n);
        VecConvert(f64, p80, n);
        VecConvert(f64, x80, n);
        VecConvert(p80, s32, n);
        VecConvert(x80, s32, n);
        VecConvert(p80, f32, n);
        VecConvert(x80, f32, n);
        VecConvert(p80, g64, n);
        VecConvert(x80, g64, n);
        VecConvert(f64, g64, n);
        VecAxpy(f64, g64, n, 2);
        VecAxpy(rows, 0, g64, n, 2);
        VecAxpy(rows, 0, rows, 1, n, 2);
        VecRotate(f64, g64, n, 0, 1);
        VecRotate(rows, 0, w64, n, 0, 1);
        VecRotate(rows, 0, rows, 1, n, 0, 1);
        // An empty sum is zero, although the operands hold non-zero values that a single stray
        // term would bring in.
        EXPECT_EQ(VecDot(s16, s16, n), 0.0L);
        EXPECT_EQ(VecDot(s32, s32, n), 0.0L);
        EXPECT_EQ(VecDot(s32, f32, n), 0.0L);
        EXPECT_EQ(VecDot(s32, f64, n), 0.0L);
        EXPECT_EQ(VecDot(s32, p80, n), 0.0L);
        EXPECT_EQ(VecDot(s32, x80, n), 0.0L);
        EXPECT_EQ(VecDot(f32, f32, n), 0.0L);
        EXPECT_EQ(VecDot(f32, f64, n), 0.0L);
        EXPECT_EQ(VecDot(f32, p80, n), 0.0L);
        EXPECT_EQ(VecDot(f32, x80, n), 0.0L);
        EXPECT_EQ(VecDot(f64, f64, n), 0.0L);
        EXPECT_EQ(VecDot(f64, p80, n), 0.0L);
        EXPECT_EQ(VecDot(f64, x80, n), 0.0L);
        EXPECT_EQ(VecDot(p80, p80, n), 0.0L);
        EXPECT_EQ(VecDot(x80, x80, n), 0.0L);
        EXPECT_EQ(ColDot(rows, 0, f64, n), 0.0L);
        EXPECT_EQ(ColDot(rows, 0, rows, 1, n), 0.0L);
        EXPECT_EQ(WeightedDot(f64, g64, w64, n), 0.0L);
        EXPECT_EQ(WeightedDot(rows, 0, g64, w64, n), 0.0L);
        EXPECT_EQ(WeightedDot(rows, 0, rows, 1, w64, n), 0.0L);
    }
    EXPECT_TRUE(Same(s16, k16));
    EXPECT_TRUE(Same(s32, k32));
    EXPECT_TRUE(Same(f32, kf32));
    EXPECT_TRUE(Same(f64, kf64));
    EXPECT_TRUE(Same(g64, kg64));
    EXPECT_EQ(w64[0], 11);
    EXPECT_EQ(static_cast<long double>(p80[0]), 13.0L);
    EXPECT_EQ(static_cast<long double>(p80[1]), 14.0L);
    // Compared by value, element by element, because the padding bytes of a long double need not
    // match.
    EXPECT_EQ(x80[0], kx80[0]);
    EXPECT_EQ(x80[1], kx80[1]);
    // Null operands are fine when nothing is read.
    EXPECT_EQ(VecDot(static_cast<const double*>(nullptr), static_cast<const double*>(nullptr), 0), 0.0L);
    VecConvert(static_cast<double*>(nullptr), static_cast<const double*>(nullptr), 0);
}
