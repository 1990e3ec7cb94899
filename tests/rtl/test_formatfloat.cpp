/*
 * Checks how FormatFloat lays out a number by a picture: digit placeholders, grouping, rounding,
 * exponents, sections, quoted text and separators. Rows of picture, value and expected text go
 * through expectAll, which formats a whole table under one set of separators. The final test calls
 * FormatFloat directly for values that are too large, too small or not finite.
 */
#include <gtest/gtest.h>

#include <limits>

#include "platform/rtl/SysUtils.h"

namespace {
// The thousands separator is text and not a char, because it may take several bytes in UTF-8 or be
// empty.
TFormatSettings settings(char decimal, const char* thousands) {
    TFormatSettings fs;
    fs.DecimalSeparator = decimal;
    fs.ThousandSeparator = String(thousands);
    return fs;
}

struct Case {
    const char* picture;
    double value;
    const char* text;
};

void expectAll(const std::vector<Case>& cases, const TFormatSettings& fs) {
    for (const Case& c : cases) {
        // The trace lives until the end of the loop body, so a failure shows the picture and value
        // of its own row.
        SCOPED_TRACE(::testing::Message() << '"' << c.picture << "\" " << c.value);
        EXPECT_EQ(FormatFloat(c.picture, c.value, fs), c.text);
    }
}
}  // namespace

TEST(FormatFloat, DigitPlaceholdersAndGrouping) {
    // '0' prints a digit even when there is none and '#' leaves it out, so "#,###" turns 0 into
    // nothing. Rounding comes before grouping and before the sign: 999.9996 becomes 1,000 and
    // -0.0004 becomes a plain 0. Digits fill the places from the right, and the first place takes
    // the surplus, so "0-00" splits 12345 into 123-45.
    expectAll({
                  {"#,##0.###", 1234567.891, "1,234,567.891"},
                  {"#,##0.###", 0, "0"},
                  {"#,##0.###", 0.5, "0.5"},
                  {"#,##0.###", -1234.5, "-1,234.5"},
                  {"#,##0.###", 0.0004, "0"},
                  {"#,##0.###", -0.0004, "0"},
                  {"#,##0.###", 999.9996, "1,000"},
                  {"#,##0.###", 123, "123"},
                  {"#,##0.###", 1e17, "100,000,000,000,000,000"},
                  {"#,##0.00", 1234.5, "1,234.50"},
                  {"#,###", 0, ""},
                  {"0", 7.6, "8"},
                  {"0", -7.6, "-8"},
                  {"0.0", 0.05, "0.1"},
                  {"0.#", 2, "2"},
                  {"#.#", 0.5, ".5"},
                  {"#.##", 1, "1"},
                  {"000.00", 1.5, "001.50"},
                  {"#0.0#", 3.14159, "3.14"},
                  {"0", 123456, "123456"},
                  {"0-00", 12345, "123-45"},
                  {"0-00", 5, "0-05"},
                  {"##0.## %", 12.345, "12.35 %"},
              },
              settings('.', ","));
}

TEST(FormatFloat, TiesRoundToEvenOnTheExactValue) {
    // 0.5, 0.125 and 0.375 are exact in binary and so are real ties: the last digit kept becomes
    // even, giving 0.12 but 0.38.
    expectAll({
                  {"0", 0.5, "0"},
                  {"0", 1.5, "2"},
                  {"0", 2.5, "2"},
                  {"0.00", 0.125, "0.12"},
                  {"0.00", 0.375, "0.38"},
                  {"0.00", 2.675, "2.67"},  // 2.67499999... in binary
                  {"0.0", 0.15, "0.1"},     // 0.1499999... in binary
              },
              settings('.', ","));
}

TEST(FormatFloat, ExponentForms) {
    // The places before the point fix the scale: "00e-0" shows 12345 as 12e3. "E+" prints either
    // sign, "E-" just the minus. 9.96 rounds to 10.0 and must be scaled again to 1.0E+1. In "#.#
    // x10E-#" the 0 of x10 is a second decimal place, so 1000 has to show the zero before it too,
    // and 0.025 spreads its digits 2, 5, 0 over the picture.
    expectAll({
                  {"0.00E+00", 12345, "1.23E+04"},
                  {"0.00E+00", 0.000123, "1.23E-04"},
                  {"0.00E+00", 0, "0.00E+00"},
                  {"0.00E+00", -5, "-5.00E+00"},
                  {"0.00E-00", 12345, "1.23E04"},
                  {"0.00E-00", 0.0123, "1.23E-02"},
                  {"00e-0", 12345, "12e3"},
                  {"0.###E+0", 1.5e-31, "1.5E-31"},
                  {"0.0E+0", 9.96, "1.0E+1"},
                  {"#.0 \"x10\" E+0", 1000, "1.0 x10 E+3"},
                  {"#.# x10E-#", 1000, "1.0 x10E3"},  // the 0 of x10 is a placeholder
                  {"#.# x10E-#", 0.025, "2.5 x10E-2"},
              },
              settings('.', ","));
}

TEST(FormatFloat, SectionsAndLiterals) {
    // The sections serve positive, negative and zero values in that order, and zero uses the first
    // when there is no third. The choice follows rounding, so 0.01 under "0.0" counts as zero. A
    // negative section gets the bare magnitude and must bring its own minus or brackets. A
    // semicolon inside quotes does not split.
    expectAll({
                  {"#,##0.00;(#,##0.00)", 1234.5, "1,234.50"},
                  {"#,##0.00;(#,##0.00)", -1234.5, "(1,234.50)"},
                  {"#,##0.00;(#,##0.00)", 0, "0.00"},
                  {"0.0;-0.0;'zero'", 0, "zero"},
                  {"0.0;-0.0;'zero'", 0.01, "zero"},     // rounds to zero: the zero section
                  {"0.0;-0.0;'zero'", -0.01, "zero"},
                  {"0.0;-0.0;'zero'", -2, "-2.0"},
                  {"0.0;;'zero'", -2, "-2.0"},           // empty negative section: the first, signed
                  {"'#'0", 5, "#5"},
                  {"\"a;b\" 0", 5, "a;b 5"},
                  {"0 'units'", 3, "3 units"},
                  {"", 0.5, "0.5"},                       // empty picture: general format
                  {"", 1e-8, "1E-8"},
              },
              settings('.', ","));
}

TEST(FormatFloat, LocaleSeparators) {
    // ',' and '.' in a picture are fixed symbols; the settings decide what is printed for them.
    // Further down, the expected string is cut after each separator because a hex escape would
    // swallow the digits that follow it.
    expectAll({
                  {"#,##0.###", 1234567.891, "1.234.567,891"},
                  {"0.00E+00", 12345, "1,23E+04"},
              },
              settings(',', "."));
    // A multi-byte separator, and an empty one, which means no grouping at all.
    expectAll({{"#,##0.###", 1234567.5, "1\xE2\x80\xAF" "234\xE2\x80\xAF" "567,5"}}, settings(',', "\xE2\x80\xAF"));
    expectAll({{"#,##0.###", 1234567.5, "1234567.5"}}, settings('.', ""));
}

TEST(FormatFloat, ValuesBeyondTheFixedFormStayBounded) {
    const TFormatSettings fs = settings('.', ",");
    // A fixed layout would need 301 digits here. 1e17 still gets one in the first table, while
    // -1e20 below does not.
    EXPECT_EQ(FormatFloat("#,##0.###", 1e300, fs), "1E300");
    EXPECT_EQ(FormatFloat("#,##0.###", -1e20, fs), "-1E20");
    // 0.1 is stored as 0.1000000000000000055..., yet the places past the digits kept are filled
    // with zeros.
    EXPECT_EQ(FormatFloat("0.000000000000000000000000", 0.1, fs), "0.100000000000000000000000");
    EXPECT_EQ(FormatFloat("0.###", std::numeric_limits<double>::quiet_NaN(), fs), "NAN");
    EXPECT_EQ(FormatFloat("0.###", -std::numeric_limits<double>::infinity(), fs), "-INF");
    // Scaling by a power of ten would fail here, since 10 to the 324th is above the largest
    // double.
    EXPECT_EQ(FormatFloat("0.00E+00", std::numeric_limits<double>::denorm_min(), fs), "4.94E-324");
    EXPECT_EQ(FormatFloat("0.00E+00", std::numeric_limits<double>::max(), fs), "1.80E+308");
}
