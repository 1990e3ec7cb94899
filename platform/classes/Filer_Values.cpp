/*
 * Converts between the 8-byte IEEE double and the 10-byte x87 extended format, low byte first.
 * Both directions work on the raw fields: 64 mantissa bits with an explicit leading 1 in bytes 0
 * to 7, then the sign and a 15-bit exponent in bytes 8 and 9. A finite double survives the round
 * trip, since the wider format holds it exactly.
 */
#include "platform/classes/Filer.h"

#include <cmath>
#include <cstring>

void DoubleToExtended(double v, uint8_t out[10]) {
    uint64_t bits;
    std::memcpy(&bits, &v, sizeof bits);
    const uint16_t sign = static_cast<uint16_t>((bits >> 63) << 15);
    const int exp = static_cast<int>((bits >> 52) & 0x7FF);
    const uint64_t frac = bits & ((uint64_t{1} << 52) - 1);
    uint64_t mant = 0;
    int e = 0;
    if (exp == 0x7FF) {
        e = 0x7FFF;
        mant = (uint64_t{1} << 63) | (frac << 11);
    } else if (exp == 0 && frac == 0) {
        e = 0;
        mant = 0;
    } else if (exp == 0) {
        int top = 63 - __builtin_clzll(frac);  // leading bit of a subnormal
        mant = frac << (63 - top);
        // A subnormal becomes a normal number here: frac = 1 gives top 0 and e = 15309, which is
        // 2^-1074.
        e = top - 1074 + 16383;
    } else {
        mant = (uint64_t{1} << 63) | (frac << 11);
        e = exp - 1023 + 16383;
    }
    for (int i = 0; i < 8; ++i) out[i] = static_cast<uint8_t>(mant >> (8 * i));
    const uint16_t se = static_cast<uint16_t>(sign | e);
    out[8] = static_cast<uint8_t>(se);
    out[9] = static_cast<uint8_t>(se >> 8);
}

double ExtendedToDouble(const uint8_t in[10]) {
    uint64_t mant = 0;
    for (int i = 0; i < 8; ++i) mant |= static_cast<uint64_t>(in[i]) << (8 * i);
    const uint16_t se = static_cast<uint16_t>(in[8] | (in[9] << 8));
    const bool neg = (se & 0x8000) != 0;
    const int exp = se & 0x7FFF;
    double v;
    if (exp == 0x7FFF) {
        if ((mant << 1) == 0) {
            v = HUGE_VAL;
        } else {
            uint64_t frac = (mant >> 11) & ((uint64_t{1} << 52) - 1);
            // A NaN whose payload sat only in the 11 dropped bits would otherwise turn into
            // infinity.
            if (frac == 0) frac = uint64_t{1} << 51;
            uint64_t bits = (uint64_t{0x7FF} << 52) | frac;
            std::memcpy(&v, &bits, sizeof v);
        }
    } else if (mant == 0) {
        v = 0.0;
    } else {
        // 1.0 arrives as mant 2^63 with exp 16383, so the scale is 2^-63.
        v = std::ldexp(static_cast<double>(mant), (exp == 0 ? 1 : exp) - 16383 - 63);
    }
    return neg ? -v : v;
}
