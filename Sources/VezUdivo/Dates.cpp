// Date-time label steps.
#include <cmath>

#include "Sources/VezUdivo/Dates.h"
#include "platform/rtl/Rounding.h"

// Step lengths in days, indexed by TDateTimeStep. They must stay in ascending order up to
// dtOneYear, because the searches below rely on it; the last entry belongs to dtNone.
const double DateTimeStep[dtNone + 1] = {
    1.0 / 86400000000.0, 1.0 / 86400000.0, 1.0 / 86400.0, 5.0 / 86400.0, 10.0 / 86400.0, 15.0 / 86400.0,
    30.0 / 86400.0, 1.0 / 1440.0, 5.0 / 1440.0, 10.0 / 1440.0, 15.0 / 1440.0, 30.0 / 1440.0,
    1.0 / 24.0, 2.0 / 24.0, 0.25, 0.5, 1, 2, 3, 7,
    15, 30, 60, 90, 120, 182, 365, 1.0};

unsigned short DaysInMonth(unsigned short year, unsigned short month) {
    return static_cast<unsigned short>(DaysInAMonth(year, month));
}

String DateTimeDefaultFormat(double step) {
    return step > 1 ? FormatSettings().ShortDateFormat : FormatSettings().ShortTimeFormat;
}

double NextDateTimeStep(double step) {
    // Finds the longest step that is not above the given one and returns its successor: 6 days
    // matches three days and gives 7. Starting at dtSixMonths keeps t + 1 within dtOneYear.
    for (int t = dtSixMonths; t >= dtOneMicroSecond; --t)
        if (step >= DateTimeStep[t]) return DateTimeStep[t + 1];
    return DateTimeStep[dtOneYear];
}

TDateTimeStep FindDateTimeStep(double step) {
    // Steps made by arithmetic are rarely exact, so a difference below one microsecond counts as
    // equal.
    for (int t = dtOneYear; t >= dtOneMicroSecond; --t)
        if (std::fabs(DateTimeStep[t] - step) < DateTimeStep[dtOneMicroSecond]) return TDateTimeStep(t);
    return dtNone;
}

namespace {

// The calendar covers 0001-01-01 .. 9999-12-31; outside it a date cannot be split.
bool Decode(double value, int& year, int& month, int& day) {
    if (!std::isfinite(value) || value < -693593.0 || value >= 2958466.0) return false;
    DecodeDate(value, year, month, day);
    return true;
}

double RoundMultiple(double date, double step, double offset) {
    // Nearest multiple of step, counted from offset. For weeks, 45000 gives 44998 / 7 = 6428.3,
    // rounded to 6428, and 6428 * 7 + 2 = 44998.
    return step * double(RoundNearest64((date - offset) / step)) + offset;
}

}  // namespace

TDateTime TeeRoundDate(TDateTime date, TDateTimeStep step) {
    if (date == 0 || !std::isfinite(date)) return date;
    switch (step) {
        case dtOneDay: return RoundMultiple(date, 1, 0);
        case dtTwoDays: return RoundMultiple(date, 2, 0);
        case dtThreeDays: return RoundMultiple(date, 3, 0);
        // Day 2 of this calendar is a Monday, so weeks are rounded to the nearest Monday.
        case dtOneWeek: return RoundMultiple(date, 7, 2);
        default: break;
    }
    // Shorter steps leave the date as it is. From here on dates are only cut back, never rounded
    // up, and lose their time of day.
    if (step < dtHalfMonth || step == dtNone) return date;
    int year = 0, month = 0, day = 0;
    if (!Decode(date, year, month, day)) return date;
    switch (step) {
        // The 20th becomes the 15th and the 14th becomes the 1st.
        case dtHalfMonth: day = day >= 15 ? 15 : 1; break;
        case dtOneYear: day = 1; month = 1; break;
        default: day = 1; break;
    }
    return EncodeDate(year, month, day);
}

namespace {

// Carries over one year at most, so months must not exceed 12. Month 11 plus 3 gives 14, which is
// month 2 of the next year; month 2 minus 3 gives 12 - 1 = 11 of the year before.
void MoveMonths(int& year, int& month, int months, bool forward) {
    if (forward) {
        month += months;
        if (month > 12) { month -= 12; ++year; }
    } else if (months >= month) {
        --year;
        month = 12 - (months - month);
    } else {
        month -= months;
    }
}

int StepMonths(TDateTimeStep step) {
    switch (step) {
        case dtTwoMonths: return 2;
        case dtThreeMonths: return 3;
        case dtFourMonths: return 4;
        case dtSixMonths: return 6;
        default: return 1;
    }
}

// One label step from value's own date; false when the result leaves the calendar.
bool StepOnce(double& value, bool forward, TDateTimeStep step) {
    int year = 0, month = 0, day = 0;
    if (!Decode(value, year, month, day)) return false;
    // Half months stop at the 1st and the 15th: forward, the 10th goes to the 15th and the 20th to
    // the 1st of the next month; backward, the 1st goes to the 15th of the month before.
    if (step == dtHalfMonth) {
        if (forward) {
            if (day < 15) day = 15;
            else { day = 1; MoveMonths(year, month, 1, true); }
        } else if (day > 15) {
            day = 15;
        } else if (day > 1) {
            day = 1;
        } else {
            day = 15;
            MoveMonths(year, month, 1, false);
        }
    } else if (step == dtOneYear) {
        year += forward ? 1 : -1;
        // 29 February becomes 28 February when the new year is not a leap year.
        if (day > DaysInAMonth(year, month)) day = DaysInAMonth(year, month);
    } else {
        day = 1;
        MoveMonths(year, month, StepMonths(step), forward);
    }
    TDateTime result = 0;
    // The value is written only on success, so after a failure the caller still has the old one.
    if (!TryEncodeDate(year, month, day, result)) return false;
    value = result;
    return true;
}

}  // namespace

void TeeDateTimeIncrement(bool isDateTime, bool increment, double& value, double anIncrement, TDateTimeStep step) {
    // Plain arithmetic, used for steps without calendar rules and as the fallback when the
    // calendar step fails.
    const double target = increment ? value + anIncrement : value - anIncrement;
    if (!isDateTime || step < dtHalfMonth || step > dtOneYear) {
        value = target;
        return;
    }
    if (!StepOnce(value, increment, step)) {
        value = target;
        return;
    }
    // Other steps move once, whatever the increment. For years, 730 days from 1 January 2021 takes
    // two steps, to 1 January 2023.
    if (step != dtOneYear) return;
    // Years repeat until the increment is covered; the calendar's end stops them.
    while (increment ? value < target : value > target)
        if (!StepOnce(value, increment, step)) return;
}
