/*
 * Renders a double through a picture string. FormatFloat cuts the picture at ';' into sections for
 * positive, negative and zero values and picks one; parseSection turns it into tokens and digit
 * counts; render rounds the magnitude to those counts, then walks the tokens in order, putting out
 * digits and literals. The digits are settled before any text is written, so the zero test, the
 * sign and the padding work on the rounded value. NaN, infinities and an empty picture bypass the
 * sections.
 */
#include "platform/rtl/SysUtils.h"

#include <cmath>
#include <cstdlib>
#include <vector>

#include "platform/rtl/FloatDigits.h"

namespace {
// Beyond this the fixed form would print digits a double does not hold.
constexpr int kMaxFixedIntegerDigits = 18;
constexpr int kMaxScientificPrecision = 15;

enum class TokenKind { Literal, IntDigit, Point, FracDigit, Exponent };

struct Token {
    TokenKind Kind = TokenKind::Literal;
    String Text;  // literal text, or the exponent letter
};

// One ';' section of a picture, taken apart.
struct Section {
    std::vector<Token> Tokens;
    int IntPlaces = 0;
    int MinIntDigits = 0;   // from the first '0' before the point
    int FracPlaces = 0;
    int MinFracDigits = 0;  // up to the last '0' after the point
    bool Grouping = false;
    bool Scientific = false;
    bool ExponentPlus = false;
    int ExponentMinDigits = 0;
};

// Cuts at each ';' outside quotes. The quotes stay in the text because parseSection needs them to
// tell literals from placeholders. The result has at least one section, possibly an empty one.
std::vector<String> splitSections(const String& picture) {
    std::vector<String> sections(1);
    for (size_t i = 0; i < picture.size(); ++i) {
        char c = picture[i];
        if (c == '"' || c == '\'') {
            size_t end = picture.find(c, i + 1);
            // An unclosed quote runs to the end of the picture; stopping at the last character
            // lets the loop's ++i finish cleanly.
            if (end == String::npos) end = picture.size() - 1;
            sections.back() += picture.substr(i, end - i + 1);
            i = end;
        } else if (c == ';') {
            sections.emplace_back();
        } else {
            sections.back() += c;
        }
    }
    return sections;
}

Section parseSection(const String& text) {
    Section s;
    bool afterPoint = false;
    int firstZero = -1;
    auto literal = [&s](const String& t) {
        if (!s.Tokens.empty() && s.Tokens.back().Kind == TokenKind::Literal) s.Tokens.back().Text += t;
        else s.Tokens.push_back({TokenKind::Literal, t});
    };
    for (size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (c == '"' || c == '\'') {
            size_t end = text.find(c, i + 1);
            if (end == String::npos) end = text.size();
            literal(text.substr(i + 1, end - i - 1));
            i = end;
        } else if (c == '0' || c == '#') {
            if (afterPoint) {
                ++s.FracPlaces;
                // A '0' also forces the '#' places before it: "0.0#0#" ends with FracPlaces 4 and
                // MinFracDigits 3.
                if (c == '0') s.MinFracDigits = s.FracPlaces;
                s.Tokens.push_back({TokenKind::FracDigit, ""});
            } else {
                if (c == '0' && firstZero < 0) firstZero = s.IntPlaces;
                ++s.IntPlaces;
                s.Tokens.push_back({TokenKind::IntDigit, ""});
            }
        } else if (c == '.') {
            if (!afterPoint) s.Tokens.push_back({TokenKind::Point, ""});
            afterPoint = true;
        } else if (c == ',') {
            // The place of the comma does not matter; one anywhere unquoted in the section turns
            // grouping on.
            s.Grouping = true;
        } else if ((c == 'E' || c == 'e') && !s.Scientific && i + 1 < text.size() &&
                   (text[i + 1] == '+' || text[i + 1] == '-')) {
            // An 'E' without a sign after it, or a second exponent, is taken as literal text
            // instead.
            s.Scientific = true;
            s.ExponentPlus = text[i + 1] == '+';
            i += 2;
            for (; i < text.size() && (text[i] == '0' || text[i] == '#'); ++i)
                if (text[i] == '0') ++s.ExponentMinDigits;
            // The scan ends one past the exponent's places, so step back for the outer ++i.
            --i;
            s.Tokens.push_back({TokenKind::Exponent, String(1, c)});
        } else {
            literal(String(1, c));
        }
    }
    // Places from the first '0' rightwards are forced: "#,##0" has 4 places with the first '0' at
    // index 3, giving 1, while "0###" gives 4.
    s.MinIntDigits = firstZero < 0 ? 0 : s.IntPlaces - firstZero;
    return s;
}

struct Rendered {
    String Text;
    bool IsZero = false;
};

Rendered render(const Section& s, double a, bool minus, const TFormatSettings& fs) {
    String intDigits, fracDigits;
    int exponent = 0;
    if (s.Scientific) {
        int intPlaces = s.IntPlaces + s.FracPlaces == 0 ? 1 : s.IntPlaces;
        TFloatDigits d = SignificantDigits(a, std::min(intPlaces + s.FracPlaces, kMaxScientificPrecision));
        if (!d.IsZero()) {
            // The exponent makes up for the integer places: 12345 under "00.0E+0" is rounded to
            // the digits 123 with Point 5, so the exponent is 3 and the text "12.3E+3".
            exponent = d.Point - intPlaces;
            for (int i = 0; i < intPlaces; ++i) intDigits += d.DigitAt(i);
        }
        for (int i = 0; i < s.FracPlaces; ++i) fracDigits += d.DigitAt(intPlaces + i);
    } else {
        TFloatDigits d = FixedDigits(a, s.FracPlaces);
        // From 1e18 on the picture is given up, literals included, for the general form.
        if (d.Point > kMaxFixedIntegerDigits) {
            String general = FloatToStr(a, fs);
            return {minus ? "-" + general : general, false};
        }
        // For 0.05 Point is -1: no integer digit comes out and the fraction is read from index -1,
        // so DigitAt must yield '0' for places outside the stored digits.
        for (int i = 0; i < d.Point; ++i) intDigits += d.DigitAt(i);
        for (int i = 0; i < s.FracPlaces; ++i) fracDigits += d.DigitAt(d.Point + i);
    }
    // 0.5 under "0.00" has no integer digit until one is padded in here. The fraction then loses
    // its optional zeros: 1.50 under "0.0#" becomes 1.5.
    if (static_cast<int>(intDigits.size()) < s.MinIntDigits)
        intDigits.insert(0, s.MinIntDigits - intDigits.size(), '0');
    while (static_cast<int>(fracDigits.size()) > s.MinFracDigits && fracDigits.back() == '0') fracDigits.pop_back();

    Rendered r;
    // Judged on the rounded digits, so -0.001 under "0.00" loses its minus.
    r.IsZero = intDigits.find_first_not_of('0') == String::npos && fracDigits.find_first_not_of('0') == String::npos;
    if (minus && !r.IsZero) r.Text += '-';

    const int n = static_cast<int>(intDigits.size());
    const bool grouping = s.Grouping && !s.Scientific && !fs.ThousandSeparator.empty();
    auto putIntDigits = [&](int from, int to) {  // [from, to)
        for (int i = std::max(from, 0); i < to; ++i) {
            // n - i is the number of digits still to come, this one included: 1234567 gets
            // separators before indices 1 and 4.
            if (grouping && i > 0 && (n - i) % 3 == 0) r.Text += fs.ThousandSeparator;
            r.Text += intDigits[i];
        }
    };
    int intToken = 0, fracToken = 0;
    bool intDigitsOut = s.IntPlaces > 0;
    for (const Token& t : s.Tokens) {
        switch (t.Kind) {
        case TokenKind::Literal: r.Text += t.Text; break;
        // Placeholders line up with the digits from the right. 12345678 under "000-0000" has one
        // digit too many, so the first placeholder puts out "12" and the result is "1234-5678".
        // With too few digits, at is negative and the placeholder prints nothing.
        case TokenKind::IntDigit: {
            // The first placeholder takes every digit the picture has no place for.
            int at = n - s.IntPlaces + intToken++;
            putIntDigits(intToken == 1 ? 0 : at, at + 1);
            break;
        }
        case TokenKind::Point:
            // A picture such as ".00" has no integer places, so the integer digits go out here:
            // 12.5 gives "12.50".
            if (!intDigitsOut) {
                putIntDigits(0, n);
                intDigitsOut = true;
            }
            // A fraction trimmed to nothing takes its separator along: 3 under "0.##" is "3".
            if (!fracDigits.empty()) r.Text += fs.DecimalSeparator;
            break;
        case TokenKind::FracDigit:
            if (fracToken < static_cast<int>(fracDigits.size())) r.Text += fracDigits[fracToken];
            ++fracToken;
            break;
        case TokenKind::Exponent: {
            String digits = IntToStr(std::abs(exponent));
            if (static_cast<int>(digits.size()) < s.ExponentMinDigits)
                digits.insert(0, s.ExponentMinDigits - digits.size(), '0');
            r.Text += t.Text;
            if (exponent < 0) r.Text += '-';
            else if (s.ExponentPlus) r.Text += '+';
            r.Text += digits;
            break;
        }
        }
    }
    return r;
}
}  // namespace

String FormatFloat(const String& picture, double v, const TFormatSettings& fs) {
    if (std::isnan(v)) return "NAN";
    if (std::isinf(v)) return v < 0 ? "-INF" : "INF";
    if (picture.empty()) return FloatToStr(v, fs);
    std::vector<String> sections = splitSections(picture);
    // An empty section counts as absent, so in "0.0;;none" negative values use the first section.
    auto present = [&sections](size_t i) { return i < sections.size() && !sections[i].empty(); };
    const double a = std::fabs(v);
    Rendered r;
    // The negative section gets no minus of its own; its literals have to show the sign. Under the
    // first section a minus is added.
    if (v < 0 && present(1)) r = render(parseSection(sections[1]), a, false, fs);
    else if (v == 0 && present(2)) return render(parseSection(sections[2]), 0, false, fs).Text;
    else r = render(parseSection(sections[0]), a, v < 0, fs);
    // A value that rounds to zero is shown by the zero section when there is one.
    if (r.IsZero && v != 0 && present(2)) return render(parseSection(sections[2]), 0, false, fs).Text;
    return r.Text;
}

String FormatFloat(const String& picture, double v) { return FormatFloat(picture, v, FormatSettings()); }
