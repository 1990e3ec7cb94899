/*
 * Integer conversion and plain string helpers. The integer parsers share parseInt64; the int
 * versions narrow its result with a range check, and failure comes back as false, an exception or
 * a default. Trimming, case change and comparison go byte by byte and know ASCII letters only, so
 * the bytes of multibyte UTF-8 characters pass through unchanged.
 */
#include "platform/rtl/SysUtils.h"

#include <limits>

namespace {
// Control characters such as tab and newline count as blank. Without the cast, UTF-8 bytes would
// be negative where char is signed and would be trimmed too.
bool isBlank(char c) { return static_cast<unsigned char>(c) <= ' '; }
char upperAscii(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }
char lowerAscii(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Leading blanks, an optional sign, then decimal digits or "$"/"0x" and hexadecimal digits.
// Nothing may follow the digits.
bool parseInt64(const String& s, int64_t& out) {
    size_t i = 0;
    while (i < s.size() && s[i] == ' ') ++i;
    bool negative = false;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) negative = s[i++] == '-';
    int base = 10;
    if (i < s.size() && s[i] == '$') {
        base = 16;
        ++i;
    } else if (i + 1 < s.size() && s[i] == '0' && (s[i + 1] == 'x' || s[i + 1] == 'X')) {
        base = 16;
        i += 2;
    }
    // Refuses empty text, a lone sign and a bare "$" or "0x".
    if (i == s.size()) return false;
    // Accumulate as a negative number so that the int64 minimum is reachable.
    int64_t acc = 0;
    constexpr int64_t lo = std::numeric_limits<int64_t>::min();
    for (; i < s.size(); ++i) {
        int d = base == 16 ? hexDigit(s[i]) : ((s[i] >= '0' && s[i] <= '9') ? s[i] - '0' : -1);
        if (d < 0) return false;
        // Tests before multiplying, as signed overflow is undefined. In base 10 with d = 8 the
        // limit is -922337203685477580, so the minimum, ending in 8, is reached exactly; with d =
        // 9 the limit is one higher and the same prefix is refused.
        if (acc < (lo + d) / base) return false;
        acc = acc * base - d;
    }
    if (!negative) {
        // The minimum has no positive counterpart, so "9223372036854775808" and
        // "$8000000000000000" fail without a minus.
        if (acc == lo) return false;
        acc = -acc;
    }
    out = acc;
    return true;
}
}  // namespace

String IntToStr(int64_t v) { return std::to_string(v); }

bool TryStrToInt64(const String& s, int64_t& out) { return parseInt64(s, out); }

int64_t StrToInt64(const String& s) {
    int64_t v = 0;
    if (!parseInt64(s, v)) throw EConvertError(Format("'%s' is not a valid integer value", s));
    return v;
}

bool TryStrToInt(const String& s, int& out) {
    int64_t v = 0;
    if (!parseInt64(s, v) || v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max())
        return false;
    out = static_cast<int>(v);
    return true;
}

int StrToInt(const String& s) {
    int v = 0;
    if (!TryStrToInt(s, v)) throw EConvertError(Format("'%s' is not a valid integer value", s));
    return v;
}

int StrToIntDef(const String& s, int def) {
    int v = 0;
    return TryStrToInt(s, v) ? v : def;
}

String TrimLeft(const String& s) {
    size_t b = 0;
    while (b < s.size() && isBlank(s[b])) ++b;
    return s.substr(b);
}

String TrimRight(const String& s) {
    size_t e = s.size();
    while (e > 0 && isBlank(s[e - 1])) --e;
    return s.substr(0, e);
}

String Trim(const String& s) { return TrimLeft(TrimRight(s)); }

String UpperCase(const String& s) {
    String r = s;
    for (char& c : r) c = upperAscii(c);
    return r;
}

String LowerCase(const String& s) {
    String r = s;
    for (char& c : r) c = lowerAscii(c);
    return r;
}

int CompareText(const String& a, const String& b) {
    size_t n = a.size() < b.size() ? a.size() : b.size();
    for (size_t i = 0; i < n; ++i) {
        // Unsigned, so that bytes from 0x80 up sort after ASCII whatever the sign of char.
        int ca = static_cast<unsigned char>(upperAscii(a[i]));
        int cb = static_cast<unsigned char>(upperAscii(b[i]));
        if (ca != cb) return ca - cb;
    }
    if (a.size() == b.size()) return 0;
    return a.size() < b.size() ? -1 : 1;
}

bool SameText(const String& a, const String& b) { return a.size() == b.size() && CompareText(a, b) == 0; }

String StringReplaceAll(const String& s, const String& from, const String& to) {
    // An empty pattern would match at pos without moving it, and the loop below would never end.
    if (from.empty()) return s;
    String r;
    size_t pos = 0;
    // The search goes on behind the match in s, so inserted text is not searched again and
    // replacing "a" by "aa" ends.
    for (size_t hit; (hit = s.find(from, pos)) != String::npos; pos = hit + from.size()) {
        r.append(s, pos, hit - pos);
        r += to;
    }
    r.append(s, pos, String::npos);
    return r;
}
