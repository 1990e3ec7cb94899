/*
 * Checks the conversion between calendar fields and a serial day number, a double that counts days
 * from 30 December 1899 and holds the time of day as its fraction, and the rendering of that
 * number through format pictures. The picture tests add a date serial and a time serial, then
 * format the sum under fixed settings. Range limits, rounding at midnight and the clock calls have
 * tests of their own.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "platform/rtl/DateUtils.h"

namespace {
// Fixed formats keep the expected text independent of the machine's locale. Pictures such as "c",
// "ddddd", "t" and "tt" expand to these strings.
TFormatSettings englishSettings() {
    TFormatSettings fs;
    fs.ShortDateFormat = String("dd/mm/yyyy");
    fs.LongTimeFormat = String("hh:nn:ss");
    fs.ShortTimeFormat = String("hh:nn");
    fs.DateSeparator = '/';
    fs.TimeSeparator = ':';
    return fs;
}
}  // namespace

TEST(Dates, EncodeAndDecodeRoundTripAroundTheEpoch) {
    struct Case { int y, m, d; double serial; };
    // Years 1 and 9999 are the ends of the range; the next test refuses the serials one day
    // outside, -693594 and 2958466.
    const Case cases[] = {
        {1899, 12, 30, 0},   {1899, 12, 31, 1},     {1900, 1, 1, 2},       {1899, 12, 29, -1},
        {2000, 2, 29, 36585}, {2024, 3, 1, 45352},  {1, 1, 1, -693593},    {9999, 12, 31, 2958465},
        {1970, 1, 1, 25569},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.y << '-' << c.m << '-' << c.d);
        EXPECT_EQ(EncodeDate(c.y, c.m, c.d), c.serial);
        int y, m, d;
        DecodeDate(c.serial, y, m, d);
        EXPECT_EQ(y, c.y);
        EXPECT_EQ(m, c.m);
        EXPECT_EQ(d, c.d);
    }
}

TEST(Dates, InvalidDatesAndTimesRaise) {
    struct Case { int y, m, d; };
    // 1900 divides by 100 but not by 400, so it has no 29 February, while 2000 in the table above
    // does.
    const Case dates[] = {{1900, 2, 29}, {2023, 2, 29}, {2024, 4, 31}, {0, 1, 1}, {10000, 1, 1}, {2024, 13, 1}, {2024, 1, 0}};
    for (const Case& c : dates) {
        SCOPED_TRACE(::testing::Message() << c.y << '-' << c.m << '-' << c.d);
        EXPECT_THROW(EncodeDate(c.y, c.m, c.d), EConvertError);
    }
    EXPECT_THROW(EncodeTime(24, 0, 0, 0), EConvertError);
    EXPECT_THROW(EncodeTime(0, 60, 0, 0), EConvertError);
    EXPECT_THROW(EncodeTime(0, 0, 0, 1000), EConvertError);
    EXPECT_THROW(EncodeTime(-1, 0, 0, 0), EConvertError);
    int y, m, d;
    // NaN compares false with everything, so a check for "below the minimum or above the maximum"
    // would let it through.
    for (double bad : {std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity(), -693594.0,
                       2958466.0, 1e300}) {
        SCOPED_TRACE(bad);
        EXPECT_THROW(DecodeDate(bad, y, m, d), EConvertError);
        EXPECT_THROW(FormatDateTime("yyyy", bad), EConvertError);
    }
}

TEST(Dates, TimeOfDayIsRoundedToTheMillisecondAndCarried) {
    int h, n, s, z;
    DecodeTime(EncodeTime(13, 45, 30, 250), h, n, s, z);
    // Gives the four fields their own decimal places, 134530250 here, so one comparison covers
    // them all.
    EXPECT_EQ(h * 10000000 + n * 100000 + s * 1000 + z, 13 * 10000000 + 45 * 100000 + 30 * 1000 + 250);

    // Before the epoch the time still counts forward from midnight.
    int y, m, d;
    // The whole part, -1, is 29 December, and the fraction's size, 0.25, is 06:00. Rounding down
    // instead would give 28 December at 18:00.
    DecodeDateTime(-1.25, y, m, d, h, n, s, z);
    EXPECT_EQ(d, 29);
    EXPECT_EQ(h, 6);

    // A hair below midnight is the next day at 00:00:00.000.
    DecodeDateTime(1.0 - 1e-12, y, m, d, h, n, s, z);
    // 1e-12 of a day is about 86 nanoseconds, far less than half a millisecond, so the time rounds
    // up to 24:00 and the day moves on.
    EXPECT_EQ(d, 31);
    EXPECT_EQ(h + n + s + z, 0);
    // This is just short of -2. The carry follows the serial number away from zero, to 28
    // December, and not forward to the 30th.
    DecodeDateTime(-1.0 - (1.0 - 1e-12), y, m, d, h, n, s, z);
    EXPECT_EQ(d, 28);
    EXPECT_EQ(h + n + s + z, 0);
}

TEST(Dates, DayOfWeekAndMonthLengths) {
    EXPECT_EQ(DayOfWeek(EncodeDate(1899, 12, 30)), 7);  // Saturday
    EXPECT_EQ(DayOfWeek(EncodeDate(2024, 6, 2)), 1);    // Sunday
    // The serial is -5, and the C++ remainder of a negative number is negative, so the weekday
    // needs an adjustment before the epoch.
    EXPECT_EQ(DayOfWeek(EncodeDate(1899, 12, 25)), 2);  // Monday, before the epoch
    EXPECT_EQ(DaysInAMonth(2024, 2), 29);
    EXPECT_EQ(DaysInAMonth(2100, 2), 28);
    EXPECT_EQ(DaysInAMonth(2000, 2), 29);
    // A month outside 1 to 12 gives 0 instead of raising as EncodeDate does.
    EXPECT_EQ(DaysInAMonth(2023, 13), 0);
}

TEST(Dates, FormatPictures) {
    const TFormatSettings fs = englishSettings();
    // A plain sum works because this date is not before the epoch; with a negative serial the time
    // would have to be subtracted.
    const TDateTime dt = EncodeDate(2024, 3, 5) + EncodeTime(14, 7, 9, 45);
    const TDateTime midnight = EncodeDate(2024, 3, 5);
    struct Case { const char* picture; TDateTime value; const char* text; };
    // An am/pm mark later in the picture turns the hour before it into the 12-hour form, so 14
    // prints as 02 and midnight as 12. The mark's letter case follows the picture. "c" leaves the
    // time out at exactly midnight.
    const Case cases[] = {
        {"d/m/yy", dt, "5/3/24"},
        {"dd-mm-yyyy", dt, "05-03-2024"},
        {"mm-dd-yy", dt, "03-05-24"},
        {"mm-yyyy", dt, "03-2024"},
        {"ddd dddd", dt, "Tue Tuesday"},
        {"mmm mmmm", dt, "Mar March"},
        {"h:n:s.z", dt, "14:7:9.45"},
        {"hh:nn:ss.zzz", dt, "14:07:09.045"},
        {"hh:mm", dt, "14:07"},            // m right after an hour is minutes
        {"h 'h' mm", dt, "14 h 07"},
        {"hh:mm am/pm", dt, "02:07 pm"},
        {"h:nn AM/PM", midnight, "12:00 AM"},
        {"h a/p", dt, "2 p"},
        {"h ampm", dt, "2 PM"},
        {"c", dt, "05/03/2024 14:07:09"},
        {"c", midnight, "05/03/2024"},
        {"", midnight, "05/03/2024"},
        {"ddddd", dt, "05/03/2024"},
        {"t", dt, "14:07"},
        {"tt", dt, "14:07:09"},
        {"YYYY-MM-DD", dt, "2024-03-05"},
        {"\"day\" d 'of' mmmm", dt, "day 5 of March"},
        {"yyyy", EncodeDate(1, 1, 1), "0001"},
        {"dd/mm/yyyy hh:nn", -1.25, "29/12/1899 06:00"},
        {"x!", dt, "x!"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.picture);
        EXPECT_EQ(FormatDateTime(c.picture, c.value, fs), c.text);
    }
}

TEST(Dates, SeparatorsComeFromTheSettings) {
    TFormatSettings fs = englishSettings();
    // The '/' and ':' of a picture stand for these two characters, while quoted text is copied as
    // it is.
    fs.DateSeparator = '.';
    fs.TimeSeparator = '-';
    fs.ShortDateFormat = String("dd/mm/yyyy");
    const TDateTime dt = EncodeDate(2024, 3, 5) + EncodeTime(8, 30, 0, 0);
    EXPECT_EQ(FormatDateTime("ddddd hh:nn", dt, fs), "05.03.2024 08-30");
    EXPECT_EQ(FormatDateTime("'dd/mm'", dt, fs), "dd/mm");
}

TEST(Dates, PicturesThatNameThemselvesEnd) {
    TFormatSettings fs = englishSettings();
    fs.ShortDateFormat = String("c");
    fs.LongTimeFormat = String("tt");
    // "c" expands to the date and time formats, which here name themselves, so unlimited expansion
    // would never end. The added half day matters: at midnight "c" would skip the time format.
    EXPECT_NO_THROW(FormatDateTime("c", EncodeDate(2024, 3, 5) + 0.5, fs));
}

TEST(Dates, NowIsToday) {
    TDateTime before = Date();
    TDateTime now = Now();
    EXPECT_GE(now, before);
    // Midnight may pass between the two calls, so the difference can reach a full day; a bound of
    // 1.0 could fail then.
    EXPECT_LT(now - before, 2.0);
    EXPECT_GE(Time(), 0.0);
    EXPECT_LT(Time(), 1.0);
}
