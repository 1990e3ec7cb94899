#pragma once
// Date-time label steps of the axes: the table of step lengths and the routines that find,
// round and advance dates by them. Dates are days since 1899-12-30 (platform/rtl/DateUtils.h).

#include <cstdint>

#include "platform/rtl/DateUtils.h"

enum TDateTimeStep : uint8_t {
    dtOneMicroSecond, dtOneMillisecond, dtOneSecond, dtFiveSeconds, dtTenSeconds, dtFifteenSeconds,
    dtThirtySeconds, dtOneMinute, dtFiveMinutes, dtTenMinutes, dtFifteenMinutes, dtThirtyMinutes,
    dtOneHour, dtTwoHours, dtSixHours, dtTwelveHours, dtOneDay, dtTwoDays, dtThreeDays, dtOneWeek,
    dtHalfMonth, dtOneMonth, dtTwoMonths, dtThreeMonths, dtFourMonths, dtSixMonths, dtOneYear, dtNone
};

// Length of each step in days; a half month is 15, a month 30, a year 365; dtNone is 1.
extern const double DateTimeStep[dtNone + 1];

unsigned short DaysInMonth(unsigned short year, unsigned short month);
// The locale's short date format for steps above one day, else its short time format.
String DateTimeDefaultFormat(double step);
// The length of the step after the largest one that step reaches (one year below a microsecond).
double NextDateTimeStep(double step);
// The step whose length is within a microsecond of step, dtNone when there is none.
TDateTimeStep FindDateTimeStep(double step);
// Date rounded to the step: whole days, even days, weeks from a Monday, the 1st or 15th,
// the 1st of the month or of the year. 0, and dates outside the calendar, stay as they are.
TDateTime TeeRoundDate(TDateTime date, TDateTimeStep step);
// Moves value by one label step forward (increment) or backward. Month-based steps go from
// value's own date to the next (or previous) 1st or 15th, or 1st of the month; a year step
// repeats until anIncrement is covered. Other steps, and values that are no date, move by
// anIncrement.
void TeeDateTimeIncrement(bool isDateTime, bool increment, double& value, double anIncrement, TDateTimeStep step);
