/*
 * Converts a display scale to and from its ratio text and steps it one notch up or down. Scales
 * below 1 are handled through their reciprocal, so steps run over whole numbers on both sides of
 * 1. Adding 0.1 before cutting off the fraction absorbs rounding errors, as when 1 / (1 / 3.0)
 * falls just short of 3. Parsing writes its result only after every check has passed.
 */
#include "app/ScaleText.h"

#include <cctype>
#include <cmath>
#include <cstdint>
#include <limits>

#include "platform/rtl/Rounding.h"

namespace {
constexpr double kLargest = std::numeric_limits<int32_t>::max();

// One "%d" of scanf: blanks, an optional sign, digits. pos moves past what was read.
bool ScanInt(const String& s, size_t& pos, int64_t& out) {
    size_t i = pos;
    while (i < s.size() && std::isspace(static_cast<unsigned char>(s[i]))) ++i;
    bool negative = false;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) negative = s[i++] == '-';
    const size_t digits = i;
    int64_t v = 0;
    while (i < s.size() && std::isdigit(static_cast<unsigned char>(s[i]))) {
        // Further digits are still consumed but no longer added, so a very long number cannot
        // overflow; the value is by then far outside the integer range and is refused by the
        // caller.
        if (v <= int64_t{1} << 40) v = v * 10 + (s[i] - '0');
        ++i;
    }
    if (i == digits) return false;
    out = negative ? -v : v;
    pos = i;
    return true;
}

bool InIntRange(int64_t v) {
    return v >= std::numeric_limits<int32_t>::min() && v <= std::numeric_limits<int32_t>::max();
}
}  // namespace

String ScaleToText(double scale) {
    if (scale >= 1) return IntToStr(TruncSafe(scale + 0.1)) + ":1";
    return "1:" + IntToStr(TruncSafe(1 / scale + 0.1));
}

bool ParseScaleText(const String& text, double& scale) {
    size_t pos = 0;
    int64_t a = 0, b = 0;
    if (!ScanInt(text, pos, a) || !InIntRange(a)) return false;
    double s = static_cast<double>(a);
    if (pos < text.size() && text[pos] == ':') {
        ++pos;
        if (ScanInt(text, pos, b)) {
            if (!InIntRange(b)) return false;
            // "6:2" gives 6, "1:4" gives 0.25 and "2:2" gives 0.5. "0:0" divides by zero, and the
            // infinity is refused below.
            s = a > b ? static_cast<double>(a) : 1.0 / static_cast<double>(b);
        }
    }
    if (!std::isfinite(s) || s <= 0) return false;
    scale = s;
    return true;
}

double ScaleUp(double scale) {
    if (scale < 1) {
        const double n = std::floor(1 / scale - 1 + 0.1);
        return n >= 1 ? 1 / n : 1.0;
    }
    return scale + 1 > kLargest ? kLargest : scale + 1;
}

double ScaleDown(double scale) {
    if (scale <= 1) {
        const double n = std::floor(1 / scale + 1 + 0.1);
        return 1 / (n > kLargest ? kLargest : n);
    }
    return scale - 1;
}
