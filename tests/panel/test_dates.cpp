/*
 * Pins down how date steps are recognised, how a date is rounded to a step and how a value is
 * moved forward or back. Dates are doubles counted in days, so one minute is 1.0 / 1440.
 * TeeDateTimeIncrement changes its value argument in place, which lets the tests chain calls and
 * compare after each move. Month steps follow the calendar, while a one-day step applies the
 * increment as given.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "Sources/VezUdivo.h"

namespace {
TDateTime D(int y, int m, int d) { return EncodeDate(y, m, d); }
}  // namespace

TEST(DateSteps, FindAndNext) {
    EXPECT_EQ(FindDateTimeStep(1), dtOneDay);
    EXPECT_EQ(FindDateTimeStep(1.5), dtNone);
    EXPECT_EQ(FindDateTimeStep(365), dtOneYear);
    EXPECT_EQ(FindDateTimeStep(1.0 / 1440), dtOneMinute);
    EXPECT_EQ(FindDateTimeStep(std::numeric_limits<double>::quiet_NaN()), dtNone);
    // Gives the next larger step, so 1 day leads to 2. Values below or above the known steps end
    // at 365, the same answer as for 182.
    EXPECT_EQ(NextDateTimeStep(1), 2);
    EXPECT_EQ(NextDateTimeStep(182), 365);
    EXPECT_EQ(NextDateTimeStep(1e-12), 365);  // below one microsecond
    EXPECT_EQ(NextDateTimeStep(1e9), 365);
}

TEST(DateSteps, RoundDate) {
    // 0.6 of a day is 14:24, past noon, so rounding to days goes up to the 21st. Month steps go
    // back to the first of the date's own month, even for six months, and hours leave the value
    // alone.
    const TDateTime mid = D(2024, 3, 20) + 0.6;
    struct Case { TDateTimeStep step; TDateTime expected; };
    const Case cases[] = {
        {dtOneDay, D(2024, 3, 21)},
        {dtHalfMonth, D(2024, 3, 15)},
        {dtOneMonth, D(2024, 3, 1)},
        {dtSixMonths, D(2024, 3, 1)},
        {dtOneYear, D(2024, 1, 1)},
        {dtOneHour, mid},
        {dtNone, mid},
    };
    for (const Case& c : cases) EXPECT_DOUBLE_EQ(TeeRoundDate(mid, c.step), c.expected) << int(c.step);
    EXPECT_DOUBLE_EQ(TeeRoundDate(D(2024, 3, 10), dtHalfMonth), D(2024, 3, 1));
    // Weeks are counted from day 2 (a Monday).
    EXPECT_EQ(std::fmod(TeeRoundDate(D(2024, 3, 20), dtOneWeek) - 2, 7.0), 0.0);
    // DayOfWeek numbers Sunday as 1, so 2 confirms a Monday.
    EXPECT_EQ(DayOfWeek(TeeRoundDate(D(2024, 3, 20), dtOneWeek)), 2);
    for (int s = dtOneMicroSecond; s <= dtNone; ++s) EXPECT_EQ(TeeRoundDate(0, TDateTimeStep(s)), 0);
    // Outside the calendar the date stays as it is instead of failing.
    EXPECT_DOUBLE_EQ(TeeRoundDate(1e12, dtOneMonth), 1e12);
}

TEST(DateSteps, HalfMonthsWalkFirstAndFifteenth) {
    double v = D(2024, 11, 1);
    const TDateTime forward[] = {D(2024, 11, 15), D(2024, 12, 1), D(2024, 12, 15), D(2025, 1, 1), D(2025, 1, 15)};
    for (TDateTime expected : forward) {
        // The real gaps run from 14 to 17 days, so the 15 passed here cannot simply be added: 15
        // November to 1 December is 16.
        TeeDateTimeIncrement(true, true, v, 15, dtHalfMonth);
        EXPECT_DOUBLE_EQ(v, expected);
    }
    const TDateTime backward[] = {D(2025, 1, 1), D(2024, 12, 15), D(2024, 12, 1), D(2024, 11, 15)};
    for (TDateTime expected : backward) {
        TeeDateTimeIncrement(true, false, v, 15, dtHalfMonth);
        EXPECT_DOUBLE_EQ(v, expected);
    }
}

TEST(DateSteps, MonthStepsCountFromValueAndCrossDecember) {
    struct Case { TDateTime from; bool forward; TDateTimeStep step; TDateTime expected; };
    // A start inside a month lands on a first: 20 November goes forward to 1 December, and 10
    // February goes back six months to 1 August. The yearly step keeps day and month instead, cut
    // to 28 February when the target year has no 29th.
    const Case cases[] = {
        {D(2024, 11, 20), true, dtOneMonth, D(2024, 12, 1)},
        {D(2024, 12, 1), true, dtOneMonth, D(2025, 1, 1)},
        {D(2024, 11, 1), true, dtThreeMonths, D(2025, 2, 1)},
        {D(2024, 1, 1), false, dtOneMonth, D(2023, 12, 1)},
        {D(2024, 2, 10), false, dtSixMonths, D(2023, 8, 1)},
        {D(2024, 6, 1), false, dtSixMonths, D(2023, 12, 1)},
        {D(2024, 2, 29), true, dtOneYear, D(2025, 2, 28)},
    };
    for (const Case& c : cases) {
        double v = c.from;
        TeeDateTimeIncrement(true, c.forward, v, DateTimeStep[c.step], c.step);
        EXPECT_DOUBLE_EQ(v, c.expected) << int(c.step);
    }
}

// Repeated steps always move on: a loop over labels never stalls.
TEST(DateSteps, EveryStepMovesValue) {
    for (TDateTimeStep step : {dtHalfMonth, dtOneMonth, dtTwoMonths, dtFourMonths, dtOneYear}) {
        for (bool forward : {true, false}) {
            double v = D(2023, 12, 31) + 0.25;
            for (int i = 0; i < 40; ++i) {
                const double before = v;
                TeeDateTimeIncrement(true, forward, v, DateTimeStep[step], step);
                ASSERT_TRUE(forward ? v > before : v < before) << int(step) << " " << i;
            }
        }
    }
}

TEST(DateSteps, YearsRepeatUntilTheIncrementIsCovered) {
    double v = D(2020, 5, 1);
    TeeDateTimeIncrement(true, true, v, 3 * 365, dtOneYear);
    EXPECT_DOUBLE_EQ(v, D(2023, 5, 1));
    TeeDateTimeIncrement(true, false, v, 2 * 365, dtOneYear);
    EXPECT_DOUBLE_EQ(v, D(2021, 5, 1));
    // An endless increment stops at the calendar's end.
    v = D(2020, 5, 1);
    TeeDateTimeIncrement(true, true, v, std::numeric_limits<double>::infinity(), dtOneYear);
    EXPECT_DOUBLE_EQ(v, D(9999, 5, 1));
}

TEST(DateSteps, PlainIncrements) {
    double v = 10;
    // With the first argument false the month step is ignored and 2.5 is just added to 10.
    TeeDateTimeIncrement(false, true, v, 2.5, dtOneMonth);
    EXPECT_EQ(v, 12.5);
    TeeDateTimeIncrement(true, false, v, 0.5, dtOneDay);
    EXPECT_EQ(v, 12);
    v = std::numeric_limits<double>::quiet_NaN();
    TeeDateTimeIncrement(true, true, v, 1, dtOneMonth);
    EXPECT_TRUE(std::isnan(v));
}

TEST(DateSteps, DefaultFormatAndMonthLength) {
    // A step of exactly one day still gets the time format; the date format needs more than that.
    EXPECT_EQ(DateTimeDefaultFormat(2), FormatSettings().ShortDateFormat);
    EXPECT_EQ(DateTimeDefaultFormat(1), FormatSettings().ShortTimeFormat);
    EXPECT_EQ(DaysInMonth(2024, 2), 29);
    EXPECT_EQ(DaysInMonth(2023, 2), 28);
}
