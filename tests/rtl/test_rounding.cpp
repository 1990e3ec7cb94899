/*
 * Checks, mostly from tables of inputs and expected results, the conversions from floating point
 * to integers and the integer arithmetic that stops at the ends of the range instead of
 * overflowing. The tables concentrate on ties, on the largest and smallest integers and on the
 * doubles next to a power of two, where a shortcut would first go wrong. The restricted rounding
 * forms have no expected numbers of their own: they are compared with the general ones, so they
 * rely on the first test.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

#include "platform/rtl/Rounding.h"

namespace {
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr int kMaxInt = std::numeric_limits<int>::max();
constexpr int kMinInt = std::numeric_limits<int>::min();
// True when both AddSat and SubSat can be called with these operand types. A refused combination
// makes it false instead of stopping the build, so the static_asserts below can test refusals too.
template <class A, class B> concept Saturates = requires(A a, B b) { AddSat(a, b); SubSat(a, b); };
}  // namespace

TEST(Rounding, NearestTiesToEvenSaturating) {
    struct Case { double x; int round; int trunc; };
    // Ties go to the even neighbour: 1.5 and 2.5 both round to 2, while truncation gives 1 and 2.
    // NaN becomes 0, and values beyond the int range, the infinities included, become the nearer
    // end.
    const Case cases[] = {
        {0.5, 0, 0},          {1.5, 2, 1},          {2.5, 2, 2},          {-0.5, 0, 0},
        {-1.5, -2, -1},       {-2.5, -2, -2},       {2.4999999, 2, 2},    {-2.6, -3, -2},
        {kNaN, 0, 0},         {3e9, kMaxInt, kMaxInt}, {-3e9, kMinInt, kMinInt},
        {kInf, kMaxInt, kMaxInt}, {-kInf, kMinInt, kMinInt},
        {2147483647.4, kMaxInt, kMaxInt}, {2147483647.5, kMaxInt, kMaxInt},
        {-2147483648.4, kMinInt, kMinInt}, {-2147483648.6, kMinInt, kMinInt},
        // Either side of 2^30, where the one-addition road ends.
        {1073741823.5, 1073741824, 1073741823}, {1073741824.5, 1073741824, 1073741824},
        {1073741825.5, 1073741826, 1073741825}, {-1073741824.5, -1073741824, -1073741824},
        {-1073741825.5, -1073741826, -1073741825}, {0.49999999999999994, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.x);
        EXPECT_EQ(RoundNearest(c.x), c.round);
        EXPECT_EQ(TruncSafe(c.x), c.trunc);
    }
}

TEST(Rounding, SmallSinglePrecisionForm) {
    // Nearly all of these are ties of either sign, up to 4194303.5, just below 2^22, where a float
    // still holds halves exactly.
    for (float x : {0.5f, 1.5f, 2.5f, -0.5f, -1.5f, -2.5f, 127.5f, -127.5f, 254.99f, -3.25f, 0.0f, 4194303.5f, -4194303.5f})
        EXPECT_EQ(RoundNearestSmall(x), RoundNearest(x)) << x;
}

TEST(Rounding, WithinRangeForm) {
    // 0.49999999999999994 is the largest double below one half; adding 0.5 to it rounds up to 1.0,
    // so a floor of that sum would give 1 instead of 0. The quotient at the end is the largest
    // double below 2^30 and must round up to 2^30.
    for (double x : {0.5, 1.5, 2.5, -0.5, -1.5, -2.5, 0.0, -0.0, 0.49999999999999994, -0.49999999999999994,
                     2.4999999, -2.6, 16777215.5, -16777215.5, 16777216.0, -16777216.0, 1073741823.5, -1073741824.0,
                     4503599627370495.5 / 4194304.0})
        EXPECT_EQ(RoundNearestWithin(x), rounding_detail::Saturate<int32_t>(rounding_detail::NearestEven(x))) << x;
}

TEST(Rounding, SixtyFourBitForm) {
    EXPECT_EQ(RoundNearest64(3e9 + 0.5), 3000000000LL);
    EXPECT_EQ(RoundNearest64(4.5), 4);
    EXPECT_EQ(RoundNearest64(kNaN), 0);
    // 1e19 lies above the largest 64-bit integer, about 9.22e18, so the result stops at the end of
    // the range.
    EXPECT_EQ(RoundNearest64(1e19), std::numeric_limits<int64_t>::max());
    EXPECT_EQ(RoundNearest64(-1e19), std::numeric_limits<int64_t>::min());
    // Near the last fractional bit, where adding one half first would go wrong.
    struct Case { double x; int64_t round; };
    // From 2^51 to 2^52 doubles are half a unit apart, so the last ties lie there:
    // 4503599627370495.5 is 2^52 - 0.5 and goes to the even 2^52. Above that every double is
    // whole. The literal 9007199254740993.0 is 2^53 + 1, which no double holds, so it is already
    // 2^53 before the call.
    const Case cases[] = {
        {0.49999999999999994, 0},  {-0.49999999999999994, 0},
        {2251799813685248.5, 2251799813685248},  {2251799813685249.5, 2251799813685250},
        {4503599627370494.5, 4503599627370494},  {4503599627370495.5, 4503599627370496},
        {-4503599627370495.5, -4503599627370496}, {4503599627370497.0, 4503599627370497},
        {9007199254740993.0, 9007199254740992},
    };
    for (const Case& c : cases) EXPECT_EQ(RoundNearest64(c.x), c.round) << c.x;
    EXPECT_EQ(ClampToInt(int64_t{1} << 40), kMaxInt);
    EXPECT_EQ(ClampToInt(-(int64_t{1} << 40)), kMinInt);
}

TEST(Rounding, SaturatingAddAndSubtract) {
    constexpr int64_t kMax64 = std::numeric_limits<int64_t>::max();
    constexpr int64_t kMin64 = std::numeric_limits<int64_t>::min();
    struct Case { int a; int64_t b; int sum; int difference; };
    // -1 minus kMinInt is exactly kMaxInt, so that row needs the right answer without saturation,
    // although negating kMinInt alone would overflow.
    const Case cases[] = {
        {3, 4, 7, -1},
        {kMaxInt, 1, kMaxInt, kMaxInt - 1},
        {kMinInt, -1, kMinInt, kMinInt + 1},
        {0, kMinInt, kMinInt, kMaxInt},          // -INT_MIN does not fit
        {-1, kMinInt, kMinInt, kMaxInt},
        {kMaxInt, kMaxInt, kMaxInt, 0},
    };
    for (const Case& c : cases) {
        // Every b in this table fits an int, so the cast loses nothing and both overloads can
        // share the expected results.
        const int b = int(c.b);
        EXPECT_EQ(AddSat(c.a, b), c.sum) << c.a << " + " << b;
        EXPECT_EQ(SubSat(c.a, b), c.difference) << c.a << " - " << b;
        // The 64-bit forms agree wherever b fits an int.
        EXPECT_EQ(AddSat(c.a, c.b), c.sum);
        EXPECT_EQ(SubSat(c.a, c.b), c.difference);
    }
    // A 64-bit b anywhere in its range, the ends included, saturates without overflow.
    struct Wide { int a; int64_t b; int sum; int difference; };
    // Cutting b to an int first would be wrong: in the first row kMinInt + kMaxInt gives -1, but
    // the true sum is far above kMaxInt. Plain 64-bit arithmetic fails too, since kMinInt - kMax64
    // lies below the smallest 64-bit integer.
    const Wide wide[] = {
        {kMinInt, kMax64, kMaxInt, kMinInt},
        {kMaxInt, kMin64, kMinInt, kMaxInt},
        {0, int64_t{1} << 40, kMaxInt, kMinInt},
        {-5, int64_t(kMaxInt) + 10, kMaxInt, kMinInt},
        {kMaxInt, -(int64_t(kMaxInt) + 1), -1, kMaxInt},
    };
    for (const Wide& c : wide) {
        EXPECT_EQ(AddSat(c.a, c.b), c.sum) << c.a << " + " << c.b;
        EXPECT_EQ(SubSat(c.a, c.b), c.difference) << c.a << " - " << c.b;
    }
    // An operand of another type would be cut before the sum: it is refused, not converted.
    static_assert(Saturates<int, int> && Saturates<int, int64_t>);
    // An unsigned 4000000000 converted to int would turn into -294967296, and a double would lose
    // its fraction.
    static_assert(!Saturates<int, double> && !Saturates<int64_t, int> && !Saturates<int, unsigned>);
}

TEST(Rounding, SaturatingProductAndMagnitude) {
    struct Case { int a, b, product; };
    // -2 * kMaxInt is -4294967294 and stops at kMinInt. kMinInt * -1 is 2147483648, one more than
    // an int holds, and stops at kMaxInt.
    const Case cases[] = {
        {6, -7, -42}, {2, kMaxInt, kMaxInt}, {-2, kMaxInt, kMinInt}, {kMinInt, -1, kMaxInt}, {kMinInt, 0, 0},
    };
    for (const Case& c : cases) EXPECT_EQ(MulSat(c.a, c.b), c.product) << c.a << " * " << c.b;
    EXPECT_EQ(AbsSat(-5), 5);
    EXPECT_EQ(AbsSat(kMaxInt), kMaxInt);
    EXPECT_EQ(AbsSat(kMinInt), kMaxInt);  // its magnitude does not fit
}

TEST(Rounding, MulDivHas64BitIntermediateAndDefinedZeroDivisor) {
    struct Case { int a, b, c, r; };
    // The product is kept whole until after the division: 10 * 3 / 4 is 7.5 and gives 8, whereas
    // dividing first would lose the fraction. A zero divisor gives -1 instead of a fault.
    const Case cases[] = {
        {100000, 100000, 1000, 10000000},  // a*b overflows 32 bits
        {10, 3, 4, 8},                      // 7.5: half away from zero
        {-10, 3, 4, -8},
        {10, 1, 3, 3},
        {5, 5, 0, -1},
        {kMaxInt, kMaxInt, 1, kMaxInt},     // saturates
        {kMinInt, -1, 1, kMaxInt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.a << '*' << c.b << '/' << c.c);
        EXPECT_EQ(MulDiv(c.a, c.b, c.c), c.r);
    }
}
