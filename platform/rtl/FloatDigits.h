#pragma once
// Decimal digit strings of a non-negative finite double, shared by FloatToStr and FormatFloat.
// The value is 0.<Digits> x 10^Point; Digits has no leading or trailing zeros, and is empty for 0.

#include "platform/rtl/SysUtils.h"

struct TFloatDigits {
    String Digits;
    int Point = 0;
    bool IsZero() const { return Digits.empty(); }
    char DigitAt(int i) const { return (i >= 0 && i < static_cast<int>(Digits.size())) ? Digits[i] : '0'; }
};

// Rounded to `precision` significant digits (1..17), ties to even.
TFloatDigits SignificantDigits(double a, int precision);
// Rounded to `decimals` places after the point, ties to even. Beyond 15 significant digits the
// binary noise of a double is not shown: the value is first rounded to 15 significant digits.
TFloatDigits FixedDigits(double a, int decimals);
// Rounds digits already held to `decimals` places after the point, ties to even.
TFloatDigits RoundDigits(TFloatDigits d, int decimals);
