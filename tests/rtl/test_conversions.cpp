/*
 * Pins down how integers and doubles become text and how text becomes numbers again, through the
 * raising calls and the Try and Def forms. Most cases are table rows run in a loop, with the row's
 * text as the trace so that a failing row names itself. The float tables pass settings built by
 * two local helpers, which keeps them apart from the process-wide settings. The fixture test at
 * the end overwrites those shared settings and relies on the fixture to put them back.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "platform/rtl/SysUtils.h"

namespace {
TFormatSettings pointLocale() {
    TFormatSettings fs;
    fs.DecimalSeparator = '.';
    fs.ThousandSeparator = String(",");
    return fs;
}

// Comma and point swap roles compared with pointLocale, so "0,5" parses here and is refused there.
TFormatSettings commaLocale() {
    TFormatSettings fs;
    fs.DecimalSeparator = ',';
    fs.ThousandSeparator = String(".");
    return fs;
}

// Restores the process-wide settings a test changes.
class GlobalSettings : public ::testing::Test {
protected:
    void SetUp() override { saved_ = FormatSettings(); }
    void TearDown() override { FormatSettings() = saved_; }
    // Held by value: FormatSettings() hands out the live object, and a reference would change
    // along with it.
    TFormatSettings saved_;
};
}  // namespace

TEST(IntConversion, TextOfIntegers) {
    EXPECT_EQ(IntToStr(0), "0");
    EXPECT_EQ(IntToStr(-42), "-42");
    // The magnitude of this value does not fit in int64_t, so negating first and printing the
    // digits afterwards would overflow.
    EXPECT_EQ(IntToStr(std::numeric_limits<int64_t>::min()), "-9223372036854775808");
}

TEST(IntConversion, AcceptedForms) {
    struct Case { const char* text; int64_t value; };
    // The sign comes before the hex prefix, so "-$10" is -(16). Leading blanks are skipped. The
    // last two rows are the 32-bit limits, and the next test refuses the numbers one step beyond
    // them.
    const Case cases[] = {
        {"7", 7}, {"-7", -7}, {"+7", 7}, {"  300", 300}, {"$1F", 31}, {"0x1f", 31}, {"-$10", -16},
        {"2147483647", 2147483647}, {"-2147483648", -2147483648LL},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(StrToInt(c.text), c.value);
    }
    EXPECT_EQ(StrToInt64("-9223372036854775808"), std::numeric_limits<int64_t>::min());
}

TEST(IntConversion, RejectedFormsRaiseWithThePlatformMessage) {
    // A trailing blank fails although a leading one is accepted, and a hex prefix needs at least
    // one digit after it.
    const char* bad[] = {"", " ", "7 ", "7a", "1.5", "--1", "$", "0x", "2147483648", "-2147483649", "1e3"};
    for (const char* text : bad) {
        SCOPED_TRACE(text);
        try {
            StrToInt(text);
            // This records a failure without throwing, so the handler below is not entered and the
            // remaining rows still run.
            ADD_FAILURE() << "no exception";
        } catch (const EConvertError& e) {
            EXPECT_EQ(e.Message, Format("'%s' is not a valid integer value", text));
        }
    }
    int64_t v = 0;
    EXPECT_FALSE(TryStrToInt64("9223372036854775808", v));
    EXPECT_EQ(StrToIntDef("x", -3), -3);
}

TEST(FloatConversion, ParsesWithTheLocaleSeparator) {
    struct Case { const char* text; bool comma; double value; };
    // Here blanks are trimmed on both sides, unlike for integers. An exponent too small for a
    // double gives 0, while one too large is refused in the next test.
    const Case cases[] = {
        {"0.5", false, 0.5},       {"0,5", true, 0.5},        {"9.1095E-31", false, 9.1095e-31},
        {"1e-8", false, 1e-8},     {"2,65E-8", true, 2.65e-8}, {" 12.5 ", false, 12.5},
        {"-.5", false, -0.5},      {"5.", false, 5.0},        {"+3", false, 3.0},
        {"1E+308", false, 1e308},  {"1e-400", false, 0.0},    {"00042", false, 42.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_DOUBLE_EQ(StrToFloat(c.text, c.comma ? commaLocale() : pointLocale()), c.value);
    }
}

TEST(FloatConversion, RejectedFormsRaiseWithThePlatformMessage) {
    struct Case { const char* text; bool comma; };
    // The C library's own parser takes "nan", "inf" and "0x10", so those rows need a stricter
    // check than strtod. "1,000.5" fails even though the comma is the thousands separator:
    // grouping is for output. A tab is not trimmed as a space is.
    const Case cases[] = {
        {"", false},     {"abc", false},   {".", false},     {"1e", false},   {"1e+", false},
        {"0,5", false},  {"0.5", true},    {"1,000.5", false}, {"1 2", false}, {"nan", false},
        {"inf", false},  {"1e999", false}, {"0x10", false},  {"\t1", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        try {
            StrToFloat(c.text, c.comma ? commaLocale() : pointLocale());
            ADD_FAILURE() << "no exception";
        } catch (const EConvertError& e) {
            EXPECT_EQ(e.Message, Format("'%s' is not a valid floating point value", c.text));
        }
    }
}

TEST(FloatConversion, GeneralFormShortestWith15Digits) {
    struct Case { double value; const char* text; };
    // Rounding to 15 significant digits turns 0.30000000000000004 into 0.3 and carries
    // 999999999999999.9 up to 1E15. The plain form holds up to 15 integer digits and down to
    // 0.00001; beyond that the exponent form takes over. Negative zero loses its sign.
    const Case cases[] = {
        {9.1095e-31, "9.1095E-31"},  {1.674927e-27, "1.674927E-27"}, {1.204e-24, "1.204E-24"},
        {1e-8, "1E-8"},              {5e-12, "5E-12"},               {2.65e-8, "2.65E-8"},
        {2e-9, "2E-9"},              {0.5, "0.5"},                   {1, "1"},
        {0, "0"},                    {-0.0, "0"},                    {-2.5, "-2.5"},
        {0.1 + 0.2, "0.3"},          {1.0 / 3, "0.333333333333333"}, {123456789012345.0, "123456789012345"},
        {1e15, "1E15"},              {1e14, "100000000000000"},      {999999999999999.9, "1E15"},
        {1e-5, "0.00001"},           {1.5e-5, "0.000015"},           {1e-6, "1E-6"},
        {-1.25e20, "-1.25E20"},      {1e300, "1E300"},               {5e-324, "4.94065645841247E-324"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(FloatToStr(c.value, pointLocale()), c.text);
    }
}

TEST(FloatConversion, SpecialValuesHaveNames) {
    EXPECT_EQ(FloatToStr(std::numeric_limits<double>::quiet_NaN()), "NAN");
    EXPECT_EQ(FloatToStr(std::numeric_limits<double>::infinity()), "INF");
    EXPECT_EQ(FloatToStr(-std::numeric_limits<double>::infinity()), "-INF");
}

TEST(FloatConversion, CommaLocaleRoundTrips) {
    const TFormatSettings fs = commaLocale();
    EXPECT_EQ(FloatToStr(0.5, fs), "0,5");
    EXPECT_EQ(FloatToStr(2.65e-8, fs), "2,65E-8");
    for (double v : {0.5, 9.1095e-31, 1e-8, 123.456, -7.25e17, 1.0 / 7}) {
        SCOPED_TRACE(v);
        // 1.0 / 7 does not survive 15 digits, so the result is compared with the same shortened
        // text read by std::stod, not with v.
        EXPECT_EQ(StrToFloat(FloatToStr(v, fs), fs), std::stod(FloatToStr(v, pointLocale())));
    }
}

TEST_F(GlobalSettings, OneArgumentFormsUseTheProcessSettings) {
    FormatSettings() = commaLocale();
    EXPECT_EQ(FloatToStr(1.5), "1,5");
    EXPECT_DOUBLE_EQ(StrToFloat("1,5"), 1.5);
    double v = 0;
    EXPECT_FALSE(TryStrToFloat("1.5", v));
    EXPECT_EQ(StrToFloatDef("1.5", -1), -1);
    // 2.25 is exact in binary, a true tie, so it goes to the even digit: 2,2 and not 2,3.
    EXPECT_EQ(FormatFloat("0.0", 2.25), "2,2");
}
