/*
 * Converts between doubles and text for a given decimal separator. Parsing runs through
 * parseFloat, which checks the grammar itself and respells the number with '.' before the C
 * library sees it; the public parsers differ in how they report failure: false, an exception or a
 * default. Writing takes up to 15 significant digits and lays them out in plain or E notation. The
 * overloads without settings read the shared FormatSettings() at the moment of the call.
 */
#include "platform/rtl/SysUtils.h"

#include <cmath>
#include <cstdlib>
#include <locale.h>

#include "platform/rtl/FloatDigits.h"

namespace {
constexpr int kGeneralPrecision = 15;

String specialText(double v) {
    if (std::isnan(v)) return "NAN";
    return v < 0 ? "-INF" : "INF";
}

// A private "C" locale, so that parsing never depends on what C's global locale holds.
locale_t cLocale() {
    // Made on the first call and kept for the life of the process; null if newlocale fails, which
    // parseFloat tests for.
    static locale_t loc = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(0));
    return loc;
}

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// [blanks] [sign] digits [sep digits] [(E|e) [sign] digits] [blanks], at least one mantissa digit.
bool parseFloat(const String& s, char separator, double& out) {
    size_t i = 0, n = s.size();
    while (i < n && s[i] == ' ') ++i;
    String c;  // the same number spelled for the C parser
    if (i < n && (s[i] == '+' || s[i] == '-')) c += s[i++];
    int mantissaDigits = 0;
    while (i < n && isDigit(s[i])) c += s[i++], ++mantissaDigits;
    // With ',' as separator "1,5" reaches the C parser as "1.5", while "1.5" stops at the '.' and
    // fails the end check below.
    if (i < n && s[i] == separator) {
        c += '.';
        ++i;
        while (i < n && isDigit(s[i])) c += s[i++], ++mantissaDigits;
    }
    // One side of the separator may be empty, so "5." and ".5" pass, but a lone sign or separator
    // does not.
    if (mantissaDigits == 0) return false;
    if (i < n && (s[i] == 'E' || s[i] == 'e')) {
        c += 'e';
        ++i;
        if (i < n && (s[i] == '+' || s[i] == '-')) c += s[i++];
        int exponentDigits = 0;
        while (i < n && isDigit(s[i])) c += s[i++], ++exponentDigits;
        if (exponentDigits == 0) return false;
    }
    while (i < n && s[i] == ' ') ++i;
    if (i != n) return false;
    double v = cLocale() ? strtod_l(c.c_str(), nullptr, cLocale()) : std::strtod(c.c_str(), nullptr);
    if (std::isinf(v)) return false;  // beyond the double range
    out = v;
    return true;
}
}  // namespace

bool TryStrToFloat(const String& s, double& out, const TFormatSettings& fs) {
    return parseFloat(s, fs.DecimalSeparator, out);
}

bool TryStrToFloat(const String& s, double& out) { return TryStrToFloat(s, out, FormatSettings()); }

double StrToFloat(const String& s, const TFormatSettings& fs) {
    double v = 0;
    if (!parseFloat(s, fs.DecimalSeparator, v))
        throw EConvertError(Format("'%s' is not a valid floating point value", s));
    return v;
}

double StrToFloat(const String& s) { return StrToFloat(s, FormatSettings()); }

double StrToFloatDef(const String& s, double def) {
    double v = 0;
    return TryStrToFloat(s, v) ? v : def;
}

String FloatToStr(double v, const TFormatSettings& fs) {
    if (!std::isfinite(v)) return specialText(v);
    TFloatDigits d = SignificantDigits(std::fabs(v), kGeneralPrecision);
    if (d.IsZero()) return "0";
    String r = v < 0 ? "-" : "";
    const int digits = static_cast<int>(d.Digits.size());
    // Point counts the digits before the decimal point: 1234.5 has Point 4 and exponent 3. 0.00001
    // has Point -4 and exponent -5, the smallest still written without E.
    const int exponent = d.Point - 1;
    if (exponent < -5 || exponent >= kGeneralPrecision) {
        r += d.Digits[0];
        if (digits > 1) {
            r += fs.DecimalSeparator;
            r.append(d.Digits, 1);
        }
        r += 'E';
        r += IntToStr(exponent);
        return r;
    }
    if (d.Point <= 0) {
        r += '0';
        r += fs.DecimalSeparator;
        r.append(static_cast<size_t>(-d.Point), '0');
        r += d.Digits;
    } else if (d.Point >= digits) {
        r += d.Digits;
        r.append(static_cast<size_t>(d.Point - digits), '0');
    } else {
        r += d.Digits.substr(0, d.Point);
        r += fs.DecimalSeparator;
        r += d.Digits.substr(d.Point);
    }
    return r;
}

String FloatToStr(double v) { return FloatToStr(v, FormatSettings()); }
