#include "app/core/NumericKernels.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>

#include "platform/rtl/Rounding.h"

void VecScale(double* a, int n, double factor) noexcept {
    for (int i = 0; i < n; ++i) a[i] *= factor;
}

int RoundToInt(double x) noexcept {
    // Beyond the int32 range (and NaN) only the saturation rule applies.
    if (!(std::fabs(x) < 2147483648.0)) return RoundNearest(x);
    // Truncation and the exact fraction ignore the rounding mode; ties go to the even neighbour.
    const int64_t t = static_cast<int64_t>(x);
    const double f = x - static_cast<double>(t);
    int64_t r = t;
    if (f > 0.5 || (f == 0.5 && (t & 1) != 0)) ++r;
    else if (f < -0.5 || (f == -0.5 && (t & 1) != 0)) --r;
    return static_cast<int>(std::min<int64_t>(r, INT32_MAX));
}

int RoundToIntInCurrentMode(double x) noexcept {
    if (std::isnan(x)) return 0;
    double r = std::nearbyint(x);
    if (r >= 2147483648.0) return 2147483647;
    if (r < -2147483648.0) return -2147483647 - 1;
    return static_cast<int>(r);
}

double ExpX87(double x) noexcept { return std::exp(x); }
namespace {
// 2^(j/32), j = 0..31, each rounded to the 64 bits of the extended format.
constexpr long double kExp2Thirtyseconds[32] = {
    0x8000000000000000p-63L, 0x82cd8698ac2ba1d7p-63L, 0x85aac367cc487b15p-63L, 0x88980e8092da8527p-63L,
    0x8b95c1e3ea8bd6e7p-63L, 0x8ea4398b45cd53c0p-63L, 0x91c3d373ab11c336p-63L, 0x94f4efa8fef70961p-63L,
    0x9837f0518db8a96fp-63L, 0x9b8d39b9d54e5539p-63L, 0x9ef5326091a111aep-63L, 0xa27043030c496819p-63L,
    0xa5fed6a9b15138eap-63L, 0xa9a15ab4ea7c0ef8p-63L, 0xad583eea42a14ac6p-63L, 0xb123f581d2ac2590p-63L,
    0xb504f333f9de6484p-63L, 0xb8fbaf4762fb9ee9p-63L, 0xbd08a39f580c36bfp-63L, 0xc12c4cca66709456p-63L,
    0xc5672a115506daddp-63L, 0xc9b9bd866e2f27a3p-63L, 0xce248c151f8480e4p-63L, 0xd2a81d91f12ae45ap-63L,
    0xd744fccad69d6af4p-63L, 0xdbfbb797daf23755p-63L, 0xe0ccdeec2a94e111p-63L, 0xe5b906e77c8348a8p-63L,
    0xeac0c6e7dd24392fp-63L, 0xefe4b99bdcdaf5cbp-63L, 0xf5257d152486cc2cp-63L, 0xfa83b2db722a033ap-63L,
};
}  // namespace

// The library's extended exponential steps through the x87 unit's slowest instructions; the
// trajectories ask for two a step. x = (32 m + j) ln2/32 + r with |r| <= ln2/64: 2^m 2^(j/32)
// e^r, e^r by its series to r^8 (the next term lies below 2^-76). ln2/32 is cut in two, its
// first 40 bits times n (below 2^20) exact. Within two ulps of the library; results beyond
// the normal range (and NaN) go the library's way.
static_assert(std::numeric_limits<long double>::digits == 64, "the x87 extended format");
long double ExpX87(long double x) noexcept {
    constexpr long double kThirtyTwoOverLn2 = 0xb8aa3b295c17f0bcp-58L;
    constexpr long double kLn2Over32Hi = 0xb17217f7d1p-45L;
    constexpr long double kLn2Over32Lo = 0xcf79abc9e3b39804p-109L;
    if (!(std::fabs(x) < 11350)) return std::exp(x);
    // Any whole number next to x 32/ln2 does, as for the sine's quarter turns.
    const int n = RoundNearest(static_cast<double>(x * kThirtyTwoOverLn2));
    const long double r = (x - n * kLn2Over32Hi) - n * kLn2Over32Lo;
    const long double p =
        r * (1 + r * (1.0L / 2 + r * (1.0L / 6 + r * (1.0L / 24 + r * (1.0L / 120 + r * (1.0L / 720 +
             r * (1.0L / 5040 + r * (1.0L / 40320))))))));
    const long double table = kExp2Thirtyseconds[n & 31];
    const long double scaled = table + table * p;
    // 2^m, m = floor(n / 32), made in the format's exponent field (|m| < 16380 here): the
    // library's scaling costs a call.
    const int m = n >> 5;
    unsigned char bytes[sizeof(long double)] = {};
    const uint64_t one = uint64_t{1} << 63;
    const uint16_t exponent = static_cast<uint16_t>(m + 16383);
    std::memcpy(bytes, &one, 8);
    std::memcpy(bytes + 8, &exponent, 2);
    long double twoToM = 0;
    std::memcpy(&twoToM, bytes, sizeof twoToM);
    return scaled * twoToM;
}

std::complex<double> ComplexExp(double a, double b) noexcept {
    double e = ExpX87(a);
    double s = 0, c = 0;
    ::sincos(b, &s, &c);
    return {e * c, e * s};
}

namespace {
// Sine and cosine for |r| up to a little beyond pi/4 by their series to r^21 and r^22, whose
// next terms lie below 2^-70 there: within an ulp, at a third of the library's cost.
void SinCosNearZero(long double r, long double& s, long double& c) noexcept {
    const long double z = r * r;
    long double ps = 1.0L / 51090942171709440000.0L, pc = -1.0L / 1124000727777607680000.0L;
    ps = ps * z - 1.0L / 121645100408832000.0L, pc = pc * z + 1.0L / 2432902008176640000.0L;
    ps = ps * z + 1.0L / 355687428096000.0L, pc = pc * z - 1.0L / 6402373705728000.0L;
    ps = ps * z - 1.0L / 1307674368000.0L, pc = pc * z + 1.0L / 20922789888000.0L;
    ps = ps * z + 1.0L / 6227020800.0L, pc = pc * z - 1.0L / 87178291200.0L;
    ps = ps * z - 1.0L / 39916800.0L, pc = pc * z + 1.0L / 479001600.0L;
    ps = ps * z + 1.0L / 362880.0L, pc = pc * z - 1.0L / 3628800.0L;
    ps = ps * z - 1.0L / 5040.0L, pc = pc * z + 1.0L / 40320.0L;
    ps = ps * z + 1.0L / 120.0L, pc = pc * z - 1.0L / 720.0L;
    ps = ps * z - 1.0L / 6.0L, pc = pc * z + 1.0L / 24.0L;
    s = r + r * (z * ps);
    // 1 - z/2 with its rounding error carried into the rest.
    const long double h = 0.5L * z, w = 1.0L - h;
    c = w + (((1.0L - w) - h) + z * (z * pc));
}

// The library reduces every extended argument beyond pi/4 by the long, exact method, which
// then costs more than the sine itself. Up to 2^30 quarter turns, pi/2 cut in three parts
// whose first two multiply by the quarter count exactly leaves a remainder good to the last
// bit; only larger arguments go the library's way.
void SinCosExtended(long double x, long double& s, long double& c) noexcept {
    constexpr long double kTwoOverPi = 0xa2f9836e4e44152ap-64L;
    constexpr long double kHalfPi1 = 0xc90fdaa200000000p-63L;   // 32 bits
    constexpr long double kHalfPi2 = 0x85a308d300000000p-97L;   // the next 32
    constexpr long double kHalfPi3 = 0x98cc51701b839a25p-132L;  // the rest, rounded
    const long double turns = x * kTwoOverPi;
    if (!(std::fabs(turns) < 0x1p30L)) {
        ::sincosl(x, &s, &c);
        return;
    }
    // Any whole number next to turns does; a remainder a little beyond pi/4 stays exact.
    const int n = RoundNearest(static_cast<double>(turns));
    const long double quarters = n;
    const long double r = ((x - quarters * kHalfPi1) - quarters * kHalfPi2) - quarters * kHalfPi3;
    long double sr = 0, cr = 0;
    SinCosNearZero(r, sr, cr);
    switch (n & 3) {
        case 0: s = sr, c = cr; break;
        case 1: s = cr, c = -sr; break;
        case 2: s = -sr, c = -cr; break;
        default: s = -cr, c = sr; break;
    }
}
}  // namespace

std::complex<long double> ComplexExp(long double a, long double b) noexcept {
    long double e = ExpX87(a);
    long double s = 0, c = 0;
    SinCosExtended(b, s, c);
    return {e * c, e * s};
}
