/*
 * Produces the decimal digits of a double by letting snprintf convert it and then reducing the
 * text to digits and a point position. normalise drops the outer zeros, so that equal values have
 * equal digits and zero has none.
 */
#include "platform/rtl/FloatDigits.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace {
constexpr int kShownPrecision = 15;

void normalise(TFloatDigits& d) {
    size_t lead = d.Digits.find_first_not_of('0');
    if (lead == String::npos) {
        d = TFloatDigits{};
        return;
    }
    // Each leading zero dropped moves the point: "0012" with Point 1 becomes "12" with Point -1,
    // still 0.012.
    d.Digits.erase(0, lead);
    d.Point -= static_cast<int>(lead);
    d.Digits.erase(d.Digits.find_last_not_of('0') + 1);
}
}  // namespace

TFloatDigits SignificantDigits(double a, int precision) {
    precision = std::clamp(precision, 1, 17);
    if (a == 0) return {};
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.*e", precision - 1, a);
    // "d.ddde+XX"
    TFloatDigits d;
    const char* p = buf;
    for (; *p && *p != 'e'; ++p)
        if (*p >= '0' && *p <= '9') d.Digits += *p;
    d.Point = (*p == 'e' ? std::atoi(p + 1) : 0) + 1;
    normalise(d);
    return d;
}

TFloatDigits RoundDigits(TFloatDigits d, int decimals) {
    int keep = d.Point + decimals;
    if (keep >= static_cast<int>(d.Digits.size())) return d;
    if (keep < 0) return {};
    String kept = d.Digits.substr(0, keep);
    String rest = d.Digits.substr(keep);
    // Digits has no trailing zeros, so a lone "5" is an exact half: "25" cut to one digit gives 2,
    // "35" gives 4.
    bool up = rest[0] > '5' || (rest[0] == '5' && rest.size() > 1);
    if (rest == "5") up = !kept.empty() && ((kept.back() - '0') % 2 == 1);
    if (up) {
        int i = static_cast<int>(kept.size()) - 1;
        while (i >= 0 && kept[i] == '9') kept[i--] = '0';
        if (i >= 0) {
            ++kept[i];
        } else {
            // All nines carried over: "996" cut to two digits becomes "100", one place larger.
            kept.insert(kept.begin(), '1');
            ++d.Point;
        }
    }
    d.Digits = kept;
    normalise(d);
    return d;
}

TFloatDigits FixedDigits(double a, int decimals) {
    if (a == 0) return {};
    decimals = std::max(decimals, 0);
    TFloatDigits shown = SignificantDigits(a, kShownPrecision);
    if (shown.Point + decimals > kShownPrecision) return RoundDigits(shown, decimals);
    // Few enough digits: round the exact binary value.
    char buf[400];
    // 1.005 is stored slightly below its decimal form, so two decimals give 1.00.
    std::snprintf(buf, sizeof buf, "%.*f", decimals, a);
    TFloatDigits d;
    const char* p = buf;
    for (; *p && *p != '.'; ++p) d.Digits += *p;
    d.Point = static_cast<int>(d.Digits.size());
    if (*p == '.')
        for (++p; *p; ++p) d.Digits += *p;
    normalise(d);
    return d;
}
